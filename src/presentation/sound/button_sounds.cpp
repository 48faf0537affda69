// One component for each screen, which gives its buttons their sounds. Only scenes name them.

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "presentation/sound/sound_hooks.h"

namespace vorrak::VorrakSounds {

// Awake hands the button and its sound to PlayOnClick, with this component as the owner that the
// click handler is tied to. A scene may leave the button or the sound empty: PlayOnClick then adds
// no handler.
class CardDetailsController : public Component {
 public:
  static void Describe(Type<CardDetailsController>& type) {
    type.Field("selectBtn", &CardDetailsController::selectBtn)
        .Field("select", &CardDetailsController::select);
  }

 private:
  void Awake() override { PlayOnClick(*this, selectBtn, select); }

  Handle<Button> selectBtn;
  Sound select;
};

// Gives one sound to a whole list of buttons.
class GameModeController : public Component {
 public:
  static void Describe(Type<GameModeController>& type) {
    type.Field("gameModeButtons", &GameModeController::gameModeButtons)
        .Field("gameMode", &GameModeController::gameMode);
  }

 private:
  void Awake() override {
    // The list is read once, here. A button put into it after Awake stays silent, and an empty
    // list wires nothing.
    for (const Handle<Button>& button : gameModeButtons) PlayOnClick(*this, button, gameMode);
  }

  std::vector<Handle<Button>> gameModeButtons;
  Sound gameMode;
};

// Four buttons with a sound for each, wired one by one, so a scene that lacks one of them still
// gets the sounds of the others.
class LoginController : public Component {
 public:
  static void Describe(Type<LoginController>& type) {
    // The scene's field is called "register" while the member is `registration`, because
    // `register` is a reserved word in C++ and can't name a member.
    type.Field("loginBtn", &LoginController::loginBtn)
        .Field("registerBtn", &LoginController::registerBtn)
        .Field("guestBtn", &LoginController::guestBtn)
        .Field("fbBtn", &LoginController::fbBtn)
        .Field("login", &LoginController::login)
        .Field("register", &LoginController::registration)
        .Field("guest", &LoginController::guest)
        .Field("facebook", &LoginController::facebook);
  }

 private:
  // The login and guest buttons play each other's sound, and scenes are authored for that.
  void Awake() override {
    PlayOnClick(*this, loginBtn, guest);
    PlayOnClick(*this, registerBtn, registration);
    PlayOnClick(*this, guestBtn, login);
    PlayOnClick(*this, fbBtn, facebook);
  }

  Handle<Button> loginBtn, registerBtn, guestBtn, fbBtn;
  Sound login, registration, guest, facebook;
};

// A single pair, wired in the same way as in CardDetailsController.
class MatchLoadingController : public Component {
 public:
  static void Describe(Type<MatchLoadingController>& type) {
    type.Field("cancelBtn", &MatchLoadingController::cancelBtn)
        .Field("cancel", &MatchLoadingController::cancel);
  }

 private:
  void Awake() override { PlayOnClick(*this, cancelBtn, cancel); }

  Handle<Button> cancelBtn;
  Sound cancel;
};

// Mixes both forms: one button with its own sound, and a list of return buttons that share
// another.
class MatchLoadoutController : public Component {
 public:
  static void Describe(Type<MatchLoadoutController>& type) {
    type.Field("startGameBtn", &MatchLoadoutController::startGameBtn)
        .Field("returnToSelectionBtns", &MatchLoadoutController::returnToSelectionBtns)
        .Field("startGame", &MatchLoadoutController::startGame)
        .Field("returnToSelection", &MatchLoadoutController::returnToSelection);
  }

 private:
  void Awake() override {
    PlayOnClick(*this, startGameBtn, startGame);
    // Handlers are added button by button, so an empty handle in the list is skipped and the rest
    // are still wired.
    for (const Handle<Button>& button : returnToSelectionBtns) PlayOnClick(*this, button, returnToSelection);
  }

  Handle<Button> startGameBtn;
  std::vector<Handle<Button>> returnToSelectionBtns;
  Sound startGame, returnToSelection;
};

// As in LoginController, the field "register" is bound to a member of another name.
class UserRegistrationController : public Component {
 public:
  static void Describe(Type<UserRegistrationController>& type) {
    type.Field("back", &UserRegistrationController::back)
        .Field("register", &UserRegistrationController::registration)
        .Field("backBtn", &UserRegistrationController::backBtn)
        .Field("registerBtn", &UserRegistrationController::registerBtn);
  }

 private:
  void Awake() override {
    PlayOnClick(*this, backBtn, back);
    PlayOnClick(*this, registerBtn, registration);
  }

  Sound back, registration;
  Handle<Button> backBtn, registerBtn;
};

// The types are registered under these strings and not under their bare C++ names. A class can be
// renamed freely as long as its string stays, but a changed string no longer matches the scenes
// that use it.
VORRAK_TYPE_AS(CardDetailsController, "VorrakSounds.CardDetailsController");
VORRAK_TYPE_AS(GameModeController, "VorrakSounds.GameModeController");
VORRAK_TYPE_AS(LoginController, "VorrakSounds.LoginController");
VORRAK_TYPE_AS(MatchLoadingController, "VorrakSounds.MatchLoadingController");
VORRAK_TYPE_AS(MatchLoadoutController, "VorrakSounds.MatchLoadoutController");
VORRAK_TYPE_AS(UserRegistrationController, "VorrakSounds.UserRegistrationController");

}  // namespace vorrak::VorrakSounds
