#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/scene_event.h"
#include "ui/social_account/account/user_registration_view.h"

namespace vorrak {

class InputField;
class InputValidator;

// The form that adds an e-mail and a password to an account that has none.
class UpdateEmailandPasswordView : public Component {
 public:
  static void Describe(Type<UpdateEmailandPasswordView>& type);

  void OnAddUsernameClicked();
  void ShowUpdateEmailView() { showViewEvents.Raise(); }
  void HideUpdateEmailView() { hideViewEvents.Raise(); }

  // With a term.
  SceneEventOf<std::string> validationErrorOcurred;
  SceneEvent showViewEvents;
  SceneEvent hideViewEvents;
  // Without a user name.
  Event<UserRegistrationInfo> InputFieldsValidated;

 private:
  Handle<InputField> emailInput;
  Handle<InputField> passwordInput;
  Handle<InputField> confirmPassowrdInput;
  std::vector<Handle<InputValidator>> validators;
};

}  // namespace vorrak
