/*
 * Registers a player by e-mail or through Facebook, then fetches the data and loads the lobby.
 * When an e-mail registration is refused, it tries the same address and password as a login: an
 * account without a proper name gets the typed one and counts as registered, while an established
 * one is left again and the refusal is shown. The typed fields and the refusal are kept as members
 * because these later callbacks need them. Successful routes meet in HandleRegistrationCompletion.
 */
#include "ui/social_account/account/user_registration_controller.h"

#include "core/loc.h"
#include "engine/engine.h"
#include "services/analytics/analytics.h"
#include "services/data/cloud_data_store.h"
#include "services/loading/loading_screen.h"
#include "services/service.h"
#include "services/social/social_service.h"
#include "ui/social_account/account/login_controller.h"
#include "ui/social_account/account/user_registration_view.h"
#include "ui/social_account/account/username_change_view.h"

namespace vorrak {
namespace {

constexpr auto kEmailTaken = "DialogMessages/email_already_exists";
// The backend's refusal of an address that an account has, which the registration words as its own.
constexpr auto kEmailNotAvailable = "BackendErrors/EmailNotAvailable";

// May be null, so each caller tests it first.
Analytics* Tracker() {
  return Service::Analytics().Get();
}

}  // namespace

// The account service is looked up once, here, so it must exist before this controller is made;
// the other services are looked up at each use.
UserRegistrationController::UserRegistrationController(IUserRegistrationView& view,
                                                       UsernameChangeView& nameChangeView)
    : view(view), account(Service::Account()), nameChangeView(nameChangeView) {
  view.RegisterClicked.Add(*this, &UserRegistrationController::OnRegisterClicked);
  view.RegisterWithFacebookClicked.Add(*this, &UserRegistrationController::OnRegisterWithFacebookClicked);
}

void UserRegistrationController::OnRegisterClicked(const UserRegistrationInfo& info) {
  // Kept beyond this call because OnRegisterFailed logs in with the e-mail and password, and
  // OnFallbackLogin sets the user name.
  fields = {.email = info.email, .username = info.username, .password = info.password};
  // Clears what an abandoned Facebook attempt may have left, which would report this registration
  // as a social one.
  bySocialLogin = false;
  view.UpdateStatus(Loc::Get("StatusMessages/registering_account"));
  account->Register(fields, {*this, &UserRegistrationController::HandleRegistrationCompletion},
                    {*this, &UserRegistrationController::OnRegisterFailed});
}

// The address may belong to an account that this player began and never named: the password finishes it.
void UserRegistrationController::OnRegisterFailed(const std::string& error) {
  if (Tracker()) Tracker()->LoginFailed("Email address not available: Email address already exists.");
  // Saved because the login below may fail with an error of its own, which would mean little to a
  // player who asked to register. ShowRegistrationFailure tells this one instead.
  registrationError = error;
  loginRequestTime = Time::UtcNow();
  account->LoginWithEmail(fields.email, fields.password,
                          {*this, &UserRegistrationController::OnFallbackLogin},
                          {*this, [this] { ShowRegistrationFailure(); }});
}

void UserRegistrationController::OnFallbackLogin() {
  // An empty name or one with "Guest" in it is enough to count as unfinished, by the same test as
  // in the login scene.
  if (!LoginController::IsNew(loginRequestTime, account->CreatedDate(), account->DisplayName())) {
    return RestorePreviousLogin();
  }
  // The name typed in the form is used, so the name page is not opened on this route.
  account->UpdateUserName(fields.username, {*this, &UserRegistrationController::OnNameChangedSuccessfully},
                          {*this, &UserRegistrationController::ShowNameError});
}

// The password opened an established account, which a refused registration must not leave the player in:
// the device opens its own account again, as the login scene had it.
void UserRegistrationController::RestorePreviousLogin() {
  // Both outcomes log out and show the refusal; a failure here is not told to the player
  // separately.
  account->LoginWithDeviceID(true,
                             {*this,
                              [this] {
                                account->Logout();
                                ShowRegistrationFailure();
                              }},
                             {*this, [this](const std::string&) {
                                account->Logout();
                                ShowRegistrationFailure();
                              }});
}

void UserRegistrationController::ShowRegistrationFailure() {
  // The refusal is compared as translated text, so the match holds only while the error arrives in
  // the words of that same term. A match or an empty error gives the term for a taken address; any
  // other error is shown unchanged.
  view.ShowRegistrationError(registrationError == Loc::Get(kEmailNotAvailable) || registrationError.empty()
                                 ? std::string(kEmailTaken)
                                 : registrationError);
}

void UserRegistrationController::OnRegisterWithFacebookClicked() {
  // Set before the Facebook login because this method runs again when that login succeeds; setting
  // it twice does no harm.
  bySocialLogin = true;
  view.UpdateStatus(Loc::Get("StatusMessages/registering_account"));
  IFacebook& social = *Service::FacebookService();
  if (!social.IsLoggedIn()) {
    social.Login({*this, &UserRegistrationController::OnRegisterWithFacebookClicked},
                 {*this, &UserRegistrationController::OnErrorOccured});
    return;
  }
  account->RegisterWithFacebook(social.AccessToken(),
                                {*this, &UserRegistrationController::OnFacebookRegistered},
                                {*this, &UserRegistrationController::OnErrorOccured});
}

void UserRegistrationController::OnFacebookRegistered() {
  view.ShowUsernameSelectView();
  // Listened to only from this point, when a name is awaited; OnUsernameSelected takes the handler
  // off again.
  nameChangeView.ConfirmClicked.Add(*this, &UserRegistrationController::OnUsernameSelected);
}

void UserRegistrationController::OnUsernameSelected(const std::string& name) {
  // Off while the request runs, so that a second press does not send another name.
  nameChangeView.ConfirmClicked.Remove(*this, &UserRegistrationController::OnUsernameSelected);
  account->UpdateUserName(name, {*this, &UserRegistrationController::OnNameChangedSuccessfully},
                          {*this, [this](const std::string& error) {
                             ShowNameError(error);
                             // The page stays, so the player may try another name.
                             nameChangeView.ConfirmClicked.Add(
                                 *this, &UserRegistrationController::OnUsernameSelected);
                           }});
}

void UserRegistrationController::ShowNameError(const std::string& error) {
  nameChangeView.ShowChangeError(error);
}

// Reached from the name page and from the fallback login. A plain e-mail registration goes to
// HandleRegistrationCompletion directly, since its name went along with the other fields.
void UserRegistrationController::OnNameChangedSuccessfully() {
  nameChangeView.ShowChangeSuccessView();
  HandleRegistrationCompletion();
}

void UserRegistrationController::HandleRegistrationCompletion() {
  // The account stands by now, so success is shown before the data arrives; a failed fetch can
  // still bring up an error afterwards.
  view.ShowSuccessView();
  CloudDataStore& cache = *Service::CloudData();
  cache.CombinedDataUpdated.Add(*this, &UserRegistrationController::OnUserDataUpdated);
  cache.UpdateCombinedData();
}

void UserRegistrationController::OnUserDataUpdated(bool succeeded) {
  if (Tracker()) {
    // Does not depend on the fetch: the Facebook account has been made even if the data failed to
    // come.
    if (bySocialLogin) Tracker()->SocialConnect(AnalyticsHelper::GetUserStats(), "Facebook", {});
    if (succeeded) {
      Tracker()->LoginSuccess(AnalyticsHelper::GetUserStats(), 0, 0);
    } else {
      Tracker()->LoginFailed("Error Updating Data");
    }
  }
  if (succeeded) {
    // The short delay leaves the success view up for half a second.
    Service::LoadingScreen()->LoadNextScene(kLobbyScene, kSecondsBeforeLobby);
  } else {
    view.ShowRegistrationError(Loc::Get("DialogMessages/issues_fetching_data"));
  }
  // Pairs with the Add in HandleRegistrationCompletion on both outcomes, so that a later update is
  // not taken for another registration.
  Service::CloudData()->CombinedDataUpdated.Remove(*this, &UserRegistrationController::OnUserDataUpdated);
}

// Serves both the Facebook login and the registration with it. The e-mail route has
// OnRegisterFailed instead, which tries to log in first.
void UserRegistrationController::OnErrorOccured(const std::string& message) {
  if (Tracker()) Tracker()->LoginFailed(message);
  view.ShowRegistrationError(message);
}

}  // namespace vorrak
