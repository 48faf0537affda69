#pragma once

#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

class DialogWindow;
class InputField;
class InputValidator;
class StatusWindow;

// What a form has taken from the player. No form asks for the birthday or the sex.
struct UserRegistrationInfo {
  std::string username;
  std::string password;
  std::string email;
  DateTime birthday = kEarliestDate;
  bool isMale = false;
};

// What the registration controller asks of its form, and hears from it.
class IUserRegistrationView {
 public:
  virtual ~IUserRegistrationView() = default;

  virtual void ShowUsernameSelectView() = 0;
  // With a term or a ready text.
  virtual void ShowRegistrationError(const std::string& error) = 0;
  virtual void ShowSuccessView() = 0;
  virtual void UpdateStatus(const std::string& message) = 0;

  Event<UserRegistrationInfo> RegisterClicked;
  Event<> RegisterWithFacebookClicked;
};

// The login scene's form for a new account, by e-mail or by the social login.
class UserRegistrationView : public Component, public IUserRegistrationView {
 public:
  struct GameEvents {
    static void Describe(Type<GameEvents>& type);

    // With a term.
    SceneEventOf<std::string> ValidationErrorOccurred;
    SceneEvent ValidatedSuccessfully;
    // With a term or a ready text.
    SceneEventOf<std::string> ServerErrorOccurred;
    SceneEvent RegisteredSuccessfully;
    SceneEventOf<std::string> RegistrationFailed;
    SceneEventOf<std::string> StatusUpdated;
    SceneEvent ShowUsernameSelect;
  };

  static void Describe(Type<UserRegistrationView>& type);

  // Checks the form, then asks the age question, whose yes the scene wires to RegistrationValidated, unless
  // it was answered since the form was opened.
  void OnRegisterClick();
  void RegistrationValidated();
  void OnRegisterFacebookClicked() { RegisterWithFacebookClicked.Raise(); }
  // Fills in a test account of the developers.
  void AutoFill();

  void ShowUsernameSelectView() override { gameEvents.ShowUsernameSelect.Raise(); }
  void ShowRegistrationError(const std::string& error) override {
    gameEvents.ServerErrorOccurred.Raise(error);
  }
  void ShowSuccessView() override { gameEvents.RegisteredSuccessfully.Raise(); }
  void UpdateStatus(const std::string& message) override { gameEvents.StatusUpdated.Raise(message); }

 private:
  void OnEnable() override;

  Handle<InputField> usernameInput;
  Handle<InputField> emailInput;
  Handle<InputField> passwordInput;
  Handle<InputField> confirmPasswordInput;
  GameEvents gameEvents;
  std::vector<Handle<InputValidator>> validators;
  SceneEvent under13;
  Handle<DialogWindow> dialogWindow;
  Handle<StatusWindow> statusWindow;
  // The developers' test account, from the settings.
  std::string testEmail;
  std::string testPassword;
  bool isAgeConfirmed = false;
};

}  // namespace vorrak
