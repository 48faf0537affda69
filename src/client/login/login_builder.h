#pragma once

#include <memory>

#include "engine/component.h"

namespace vorrak {

class LoginController;
class LoginView;
class UserRegistrationController;
class UserRegistrationView;
class UsernameChangeView;

// Composes the login scene. Whoever arrives here starts logged out, whatever the last player left behind.
class LoginBuilder : public Component {
 public:
  static void Describe(Type<LoginBuilder>& type);

  LoginBuilder();
  ~LoginBuilder() override;

  // Forgets the social login, the player's data, loadout, lobby link and friends, and makes the account a
  // guest again.
  static void ClearLoggedInState();
  void Destroy();

 private:
  void Awake() override;

  Handle<LoginView> loginView;
  Handle<UserRegistrationView> registrationView;
  Handle<UsernameChangeView> usernameChangeView;
  std::unique_ptr<LoginController> loginCtrl;
  std::unique_ptr<UserRegistrationController> registrationCtrl;
};

}  // namespace vorrak
