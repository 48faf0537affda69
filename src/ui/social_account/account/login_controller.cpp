/*
 * Turns the login form's clicks into account service calls, each with a success and a failure
 * callback, so that a login runs as a chain of callbacks. The e-mail route may first free the
 * device, then logs in, may keep the device and link Facebook, and then asks whether the player is
 * new. Facebook login joins at that question; a new player picks a name before the data is fetched
 * and the lobby loads. The guest takes a shorter route with a fetch of its own. A few flags carry
 * the choices made at the click to the later steps.
 */
#include "ui/social_account/account/login_controller.h"

#include "core/loc.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "services/account/account.h"
#include "services/analytics/analytics.h"
#include "services/data/cloud_data_store.h"
#include "services/loading/loading_screen.h"
#include "services/service.h"
#include "services/social/social_service.h"
#include "ui/social_account/account/login_view.h"
#include "ui/social_account/account/username_change_view.h"

namespace vorrak {
namespace {

// The term of a failed e-mail login names the web status. A status without a text of its own is told as
// the server failing to do it just now.
std::string BackendErrorTerm(int code) {
  // Code 404 looks for "DialogMessages/backend_error_404" and, if there is no such text, gives
  // "BackendErrors/Other". The result is a term, not a translated text.
  std::string term = "DialogMessages/backend_error_" + std::to_string(code);
  return Localization::Find(term) ? term : std::string("BackendErrors/Other");
}

// Analytics may be absent; the failure then goes unreported and the login flow carries on.
void ReportLoginFailed(const std::string& error) {
  if (Service::Analytics()) Service::Analytics()->LoginFailed(error);
}

}  // namespace

LoginController::LoginController(ILoginView& view, UsernameChangeView& usernameChangeView)
    : view(view), usernameChangeview(usernameChangeView) {
  // The form is listened to from here on. The name page is not: its ConfirmClicked gets a handler
  // only while a name is awaited, in CheckIfNew.
  view.AnonLoginClicked.Add(*this, &LoginController::OnAnonLoginClicked);
  view.LoginClicked.Add(*this, &LoginController::OnLoginClicked);
  view.RecoverPasswordClicked.Add(*this, &LoginController::OnRecoverPasswordClicked);
  view.FacebookLoginClicked.Add(*this, &LoginController::OnFacebookLoginClicked);
  view.LoginAndLinkClicked.Add(*this, &LoginController::LoginAndLinkClicked);
}

bool LoginController::IsNew(DateTime requested, DateTime created, const std::string& displayName) {
  const double minutes = std::chrono::duration<double, std::ratio<60>>(requested - created).count();
  // The name tests hold whatever the times say: an empty name or "Guest42" counts as new. The
  // search minds the case, so "guest42" does not match.
  return (minutes > 0 && minutes < 1) || displayName.empty() ||
         displayName.find("Guest") != std::string::npos;
}

// The login scene has let go of the last player, whose backend session may still stand: the device opens
// its own account again, as at start-up, and the guest's cards and decks come with it.
void LoginController::OnAnonLoginClicked() {
  // The form stays under the status line meanwhile, and a second press would sign in twice.
  if (guestLoginPending) return;
  // Stays set through the sign-in and the data fetch after it. Any new way out of this route must
  // clear it, or the guest button stops answering.
  guestLoginPending = true;
  view.ShowLoginProgress(Loc::Get("StatusMessages/connecting"));
  Service::Account()->LoginWithDeviceID(true,
                                        {*this,
                                         [this] {
                                           Service::Account()->SetGuestName();
                                           GetGuestData();
                                         }},
                                        {*this, [this](const std::string& error) {
                                           // The sign-in failed, so no data fetch will follow to
                                           // clear the flag. The error comes as a text without a
                                           // code and is shown as it is.
                                           guestLoginPending = false;
                                           ReportLoginFailed(error);
                                           view.ShowLoginErrorView(error);
                                         }});
}

void LoginController::GetGuestData() {
  view.ShowLoginProgress(Loc::Get("StatusMessages/synching_data"));
  CloudDataStore& cache = *Service::CloudData();
  // The handler goes on before the request, so that an update finishing at once is still heard.
  cache.CombinedDataUpdated.Add(*this, &LoginController::OnGuestDataUpdated);
  cache.UpdateCombinedData();
}

void LoginController::OnGuestDataUpdated(bool succeeded) {
  // Each fetch adds the handler anew, so it comes off here whatever the result; left on, it would
  // also answer later updates.
  Service::CloudData()->CombinedDataUpdated.Remove(*this, &LoginController::OnGuestDataUpdated);
  guestLoginPending = false;
  if (!succeeded) return view.ShowLoginErrorView(Loc::Get("DialogMessages/issues_fetching_data"));
  view.HideStatusWindow();
  Service::LoadingScreen()->LoadNextScene(kLobbyScene);
}

void LoginController::OnLoginClicked(const std::string& email, const std::string& password, bool remember) {
  // Kept for OnLoginSuccesful, which decides by it whether to link the device.
  syncDeviceID = remember;
  if (!remember) return LoginWithEmail(email, password);
  // The device may open only one account: the one logged in by it at the start lets it go first.
  Service::Account()->UnlinkDeviceID({*this,
                                      [this, email, password] {
                                        // Tells OnLoginFailed that there is a link to put back.
                                        deviceUnlinked = true;
                                        loginRequestTime = Time::UtcNow();
                                        LoginWithEmail(email, password);
                                      }},
                                     {*this, [this, email, password] {
                                        // The device is still held by its earlier account, so the
                                        // login goes ahead without linking it and ends as if the
                                        // player had not asked to be remembered.
                                        syncDeviceID = false;
                                        LoginWithEmail(email, password);
                                      }});
}

void LoginController::LoginAndLinkClicked(const std::string& email, const std::string& password,
                                          bool remember) {
  OnLoginClicked(email, password, remember);
  linkFacebook = true;
}

void LoginController::LoginWithEmail(const std::string& email, const std::string& password) {
  Service::Account()->LoginWithEmail(email, password, {*this, &LoginController::OnLoginSuccesful},
                                     {*this, &LoginController::OnLoginFailed});
}

void LoginController::OnLoginSuccesful() {
  // Cleared before the Facebook link, whose failure also ends in OnLoginFailed and would otherwise
  // link the device a second time.
  deviceUnlinked = false;
  // Reached with the flag down in two cases: the player did not ask to be remembered, or the
  // device could not be unlinked.
  if (!syncDeviceID) {
    Service::Account()->ToggleAutoLogin(false);
    return FollowUpLogin();
  }
  view.ShowLoginProgress(Loc::Get("StatusMessages/saving_device"));
  // A device that cannot be kept only means logging in by hand next time.
  Service::Account()->LinkWithDeviceID({*this, &LoginController::FollowUpLogin},
                                       {*this, &LoginController::FollowUpLogin});
  syncDeviceID = false;
}

void LoginController::OnLoginFailed(const BackendError& error) {
  // A later login links the social login only when it asks to again.
  linkFacebook = false;
  if (deviceUnlinked) {
    // The device goes back to the account that it opened, which a mistyped password would orphan.
    deviceUnlinked = false;
    // The callbacks are empty: whether or not the link comes back, the player is told only of the
    // failed login.
    Service::Account()->LinkWithDeviceID({}, {});
  }
  // Analytics gets the raw message, while the player gets a term chosen by the code.
  ReportLoginFailed(error.msg);
  view.ShowLoginErrorView(BackendErrorTerm(error.code));
}

void LoginController::FollowUpLogin() {
  if (!linkFacebook) return CheckIfNew();
  view.ShowLoginProgress(Loc::Get("StatusMessages/linking_facebook"));
  // A failed link brings only a text, so it is passed on with code 0, which BackendErrorTerm looks
  // up like any other.
  Service::Account()->LinkWithFacebook(
      Service::FacebookService()->AccessToken(), {*this, &LoginController::CheckIfNew},
      {*this, [this](const std::string& error) { OnLoginFailed({.code = 0, .msg = error}); }});
}

void LoginController::OnFacebookLoginClicked() {
  IFacebook& social = *Service::FacebookService();
  if (!social.IsLoggedIn()) {
    // Success calls this same method again, which then finds the player logged in to Facebook and
    // goes on to the account login below.
    social.Login({*this, &LoginController::OnFacebookLoginClicked},
                 {*this, &LoginController::OnFBLoginFailed});
    return;
  }
  loginRequestTime = Time::UtcNow();
  Service::Account()->LoginWithFacebook(social.AccessToken(), {*this, &LoginController::OnFBLoggedIn},
                                        {*this, &LoginController::OnFBLoginFailed});
}

void LoginController::OnFBLoggedIn() {
  // This route skips FollowUpLogin, so a link asked for earlier is dropped here rather than left
  // for a later e-mail login.
  linkFacebook = false;
  CheckIfNew();
}

void LoginController::OnFBLoginFailed(const std::string& error) {
  // A Facebook login without an account is not shown as an error: the pop-up lets the player log
  // in by e-mail and link the two.
  if (error == IAccount::kAccountNotFound) return view.ShowFBWindow();
  view.ShowLoginErrorView("StatusMessages/fb_login_failed");
}

void LoginController::CheckIfNew() {
  IAccount& account = *Service::Account();
  // A player who is not new goes straight to the data; a new one gets there through
  // OnUsernameSelected.
  if (!IsNew(loginRequestTime, account.CreatedDate(), account.DisplayName())) return GetUserData();
  account.SetIsNew(true);
  view.HideStatusWindow();
  view.ShowUsernameSelectView();
  usernameChangeview.ConfirmClicked.Add(*this, &LoginController::OnUsernameSelected);
}

void LoginController::OnUsernameSelected(const std::string& name) {
  // Removed before the request, so that a second press during it does not send another name; a
  // failure puts it back.
  usernameChangeview.ConfirmClicked.Remove(*this, &LoginController::OnUsernameSelected);
  Service::Account()->UpdateUserName(name, {*this, &LoginController::GetUserData},
                                     {*this, [this](const std::string& error) {
                                        view.ShowLoginErrorView(error);
                                        // The page stays, so the player may try another name.
                                        usernameChangeview.ConfirmClicked.Add(
                                            *this, &LoginController::OnUsernameSelected);
                                      }});
}

void LoginController::GetUserData() {
  view.ShowLoginProgress(Loc::Get("StatusMessages/synching_data"));
  CloudDataStore& cache = *Service::CloudData();
  cache.CombinedDataUpdated.Add(*this, &LoginController::OnUserDataUpdated);
  cache.UpdateCombinedData();
}

void LoginController::OnUserDataUpdated(bool succeeded) {
  if (succeeded && Service::Analytics()) {
    Service::Analytics()->LoginSuccess(AnalyticsHelper::GetUserStats(), 0, 0);
  }
  Service::CloudData()->CombinedDataUpdated.Remove(*this, &LoginController::OnUserDataUpdated);
  if (!succeeded) return view.ShowLoginErrorView(Loc::Get("DialogMessages/issues_fetching_data"));
  view.ShowLoginSuccessfullView();
  // The delay leaves the success message up for a second before the scene changes.
  Service::LoadingScreen()->LoadNextScene(kLobbyScene, kSecondsBeforeLobby);
}

void LoginController::OnRecoverPasswordClicked(const std::string& email) {
  Service::Account()->SendRecoveryEmail(
      email, {*this, [this] { view.ShowPasswordEmailSentView(); }},
      {*this, [this](const std::string& error) { view.ShowPasswordEmailErrorView(error); }});
}

}  // namespace vorrak
