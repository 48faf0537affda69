#pragma once

#include <string>

#include "engine/clock.h"
#include "engine/object.h"
#include "services/account/account.h"

namespace vorrak {

class IUserRegistrationView;
class UsernameChangeView;
struct UserRegistrationInfo;

// Makes an account from the registration form, or finishes one that a player began and left, then fetches
// the player's data and goes on to the lobby.
class UserRegistrationController : public Object {
 public:
  static constexpr auto kLobbyScene = "UI_Lobby";
  static constexpr float kSecondsBeforeLobby = 0.5f;

  UserRegistrationController(IUserRegistrationView& view, UsernameChangeView& nameChangeView);

  void Destroy() {}

 private:
  void OnRegisterClicked(const UserRegistrationInfo& info);
  void OnRegisterFailed(const std::string& error);
  void OnFallbackLogin();
  void ShowRegistrationFailure();
  void RestorePreviousLogin();
  void OnRegisterWithFacebookClicked();
  void OnFacebookRegistered();
  void OnUsernameSelected(const std::string& name);
  void OnNameChangedSuccessfully();
  void HandleRegistrationCompletion();
  void OnUserDataUpdated(bool succeeded);
  void OnErrorOccured(const std::string& message);
  void ShowNameError(const std::string& error);

  IUserRegistrationView& view;
  Handle<IAccount> account;
  UsernameChangeView& nameChangeView;
  Fields fields;
  DateTime loginRequestTime = kEarliestDate;
  // Why the last registration was refused.
  std::string registrationError;
  // The registration in progress goes by the social login.
  bool bySocialLogin = false;
};

}  // namespace vorrak
