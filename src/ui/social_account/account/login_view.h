#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

class DialogWindow;
class EventHookComponent;
class InputField;
class InputValidator;
class StatusWindow;
class Toggle;

// What the login controller asks of its form, and hears from it.
class ILoginView {
 public:
  virtual ~ILoginView() = default;

  virtual void ShowLoginSuccessfullView() = 0;
  virtual void ShowPasswordEmailSentView() = 0;
  virtual void ShowPasswordEmailErrorView(const std::string& error) = 0;
  virtual void ShowLoginProgress(const std::string& progress) = 0;
  // With a term or a ready text.
  virtual void ShowLoginErrorView(const std::string& error) = 0;
  virtual void ShowFBWindow() = 0;
  virtual void HideStatusWindow() = 0;
  virtual void ShowUsernameSelectView() = 0;

  // E-mail, password and whether to remember this device.
  Event<std::string, std::string, bool> LoginClicked;
  Event<> AnonLoginClicked;
  Event<std::string> RecoverPasswordClicked;
  Event<> FacebookLoginClicked;
  // The same as a login, from the social pop-up, which then links the social login to the account.
  Event<std::string, std::string, bool> LoginAndLinkClicked;
};

// The login scene's form: guest, e-mail and social logins and the password reminder. Each designer event
// brings in a panel of the scene.
class LoginView : public Component, public ILoginView {
 public:
  struct GameEvents {
    static void Describe(Type<GameEvents>& type);

    // With a term.
    SceneEventOf<std::string> ValidationErrorOccurred;
    SceneEvent ValidatedSuccessfully;
    // With a term or a ready text.
    SceneEventOf<std::string> ServerErrorOccurred;
    SceneEvent LoggedInSuccessfully;
    SceneEventOf<std::string> ProgressUpdated;
    SceneEvent PasswordEmailSent;
    SceneEventOf<std::string> PasswordEmailErrorOccurred;
    SceneEvent OpenFacebookView;
    SceneEvent ShowUsernameSelectView;
    SceneEvent HideStatusWindow;
  };

  // The preference whose presence says that the player is old enough to play as a guest.
  static constexpr auto kAgeVerifiedKey = "isOver13";

  static void Describe(Type<LoginView>& type);

  void OnLoginClick();
  void OnLoginAndLinkClicked();
  void OnLoginWithFacebook();
  // Asks the age question first, once for each device.
  void OnGuestLoginClick();
  void SaveAgeVerif();
  void OnRecoverPassword();
  static bool AgeCheck();
  // Fills in the developers' test account.
  void Autofill();

  void ShowLoginSuccessfullView() override;
  void ShowPasswordEmailSentView() override;
  void ShowPasswordEmailErrorView(const std::string& error) override;
  void ShowLoginProgress(const std::string& progress) override;
  void ShowLoginErrorView(const std::string& error) override;
  void ShowFBWindow() override;
  void HideStatusWindow() override;
  void ShowUsernameSelectView() override;

 private:
  // Raises the first failure, or that all passed.
  bool Validate(const std::vector<Handle<InputValidator>>& form);
  bool RemembersUser() const;

  Handle<InputField> emailInput;
  Handle<InputField> passwordInput;
  Handle<InputField> emailPasswordResetInput;
  GameEvents gameEvents;
  Handle<Toggle> remeberUserToggle;
  Handle<EventHookComponent> forgotPasswordEvents;
  Handle<EventHookComponent> ageVerification;
  std::vector<Handle<InputValidator>> validators;
  Handle<InputValidator> forgotEmailValidator;
  Handle<InputField> popUpPasswordInput;
  Handle<InputField> popUpEmailInput;
  std::vector<Handle<InputValidator>> popValidators;
  Handle<GameObject> fbPopUp;
  Handle<DialogWindow> dialogWindow;
  Handle<StatusWindow> statusWindow;
  // The developers' test account, from the settings.
  std::string testEmail;
  std::string testPassword;
};

}  // namespace vorrak
