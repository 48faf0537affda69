#pragma once

#include <string>

#include "engine/clock.h"
#include "engine/object.h"

namespace vorrak {

class ILoginView;
class UsernameChangeView;
struct BackendError;

// Leads the login scene's form through the account service to the lobby: as a guest, by e-mail (and then,
// when asked, keeping this device and the social login on the account) or by the social login, with a name
// chosen first by a player who has none.
class LoginController : public Object {
 public:
  // Scenes that a login leads to.
  static constexpr auto kLobbyScene = "UI_Lobby";
  static constexpr float kSecondsBeforeLobby = 1;

  LoginController(ILoginView& view, UsernameChangeView& usernameChangeView);

  // Whether the account was made by the login of `requested`, or still lacks a name of its own.
  static bool IsNew(DateTime requested, DateTime created, const std::string& displayName);

 private:
  void OnAnonLoginClicked();
  void OnLoginClicked(const std::string& email, const std::string& password, bool remember);
  void LoginAndLinkClicked(const std::string& email, const std::string& password, bool remember);
  void OnRecoverPasswordClicked(const std::string& email);
  void OnFacebookLoginClicked();

  void LoginWithEmail(const std::string& email, const std::string& password);
  void OnLoginSuccesful();
  void OnLoginFailed(const BackendError& error);
  void FollowUpLogin();
  void OnFBLoggedIn();
  void OnFBLoginFailed(const std::string& error);
  void CheckIfNew();
  void OnUsernameSelected(const std::string& name);
  void GetUserData();
  void OnUserDataUpdated(bool succeeded);
  void GetGuestData();
  void OnGuestDataUpdated(bool succeeded);

  bool syncDeviceID = false;
  bool linkFacebook = false;
  ILoginView& view;
  DateTime loginRequestTime = kEarliestDate;
  UsernameChangeView& usernameChangeview;
  // The device was let go by the account that it opened, for the e-mail login in progress.
  bool deviceUnlinked = false;
  // The guest's sign-in and data are on their way.
  bool guestLoginPending = false;
};

}  // namespace vorrak
