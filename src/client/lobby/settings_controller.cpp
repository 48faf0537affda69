/*
 * Connects the settings panel's events to the account, the social login, the audio model, the
 * lobby connection and the language. Awake does all the wiring and sets the buttons from what is
 * known at once, then corrects them when the account's data arrives. Account requests answer
 * through callbacks, with failures going to ShowError. A change of region or language drops the
 * lobby connection and then loads the lobby loader scene, while logging out drops it and loads the
 * login scene.
 */
#include "client/lobby/settings_controller.h"

#include "client/start_up/first_play_pickers.h"
#include "content/content_manager.h"
#include "content/player/loadout_selector.h"
#include "content/settings/lobby_servers.h"
#include "core/build_versioning.h"
#include "core/loc.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "match/protocol/match_network_operations_fascade.h"
#include "presentation/dialogs/dialog_window.h"
#include "presentation/dialogs/status_window.h"
#include "presentation/sound/game_audio_settings.h"
#include "services/account/account.h"
#include "services/analytics/analytics.h"
#include "services/loading/loading_screen.h"
#include "services/lobby/lobby_connecter.h"
#include "services/service.h"
#include "services/social/social_service.h"
#include "ui/social_account/account/update_email_and_password_view.h"
#include "ui/social_account/prompts/outside_links.h"
#include "ui/social_account/settings/settings_view.h"

namespace vorrak {
namespace {

void LoadScene(const std::string& name) {
  if (const Handle<LoadingScreen>& loading = Service::LoadingScreen()) loading->LoadNextScene(name);
}

// A missing service counts as not logged in, so the link button is still offered and a press on it
// reports that the service is unavailable.
bool IsFacebookLoggedIn() {
  const Handle<IFacebook>& facebook = Service::FacebookService();
  return facebook && facebook->IsLoggedIn();
}

}  // namespace

VORRAK_TYPE(SettingsController);

void SettingsController::Describe(Type<SettingsController>& type) {
  type.Field("view", &SettingsController::view)
      .Field("modelAudio", &SettingsController::modelAudio)
      .Field("dialogWindow", &SettingsController::dialogWindow)
      .Field("statusWindow", &SettingsController::statusWindow)
      .Field("updateEmailview", &SettingsController::updateEmailview)
      .Field("regionSelect", &SettingsController::regionSelect)
      .Field("languageSelection", &SettingsController::languageSelection)
      .Field("playerTrackingLinker", &SettingsController::playerTrackingLinker);
}

void SettingsController::Awake() {
  // When the scene did not set the audio model, it is looked for on the root object of this name.
  // If no such root exists the model stays empty, and the volumes are simply not bound.
  if (!modelAudio) {
    for (const auto& root : Scenes::Roots()) {
      if (root->Name() == "LobbyLogic") modelAudio = root->GetComponent<GameAudioSettings>();
    }
  }
  // Everything below depends on the view, so without it the region and language pickers and the
  // tracking link are not connected either.
  if (!view) return;
  // These are provisional states until the account's data arrives: linking is offered unless the
  // social login is already active, and the email update is held back.
  view->SetLinkButtonStatus(!IsFacebookLoggedIn());
  view->SetUpdateButtonStatus(false);
  if (modelAudio) view->BindVolumes(*this, *modelAudio);

  view->FBLinkClicked.Add(*this, &SettingsController::OnLinkClicked);
  view->LoginClicked.Add(*this, &SettingsController::LoadLogin);
  // The reconnection notice stays quiet for a player who chose to leave.
  view->LogoutClicked.Add(*this, [this] {
    // The disconnect comes before the scene change, and the login scene is loaded even when there
    // is no connecter.
    if (const Handle<ILobbyConnecter>& lobby = Service::LobbyConnector()) lobby->Disconnect(true);
    LoadLogin();
  });
  view->QuitClicked.Add(*this, &SettingsController::OnQuitClicked);
  if (updateEmailview)
    updateEmailview->InputFieldsValidated.Add(*this, &SettingsController::OnInputFieldsValidated);
  // The view asks this each time it needs the answer, so it follows the current account. No
  // account gives the same answer as a guest.
  view->GetUserLoggedInStatus.Set(*this, [] {
    const Handle<IAccount>& account = Service::Account();
    return account && !account->IsGuest();
  });
  view->SetVersion(BuildVersioning::LongVersion());
  view->UpdateEmailAndPasswordClicked.Add(*this, [this] {
    if (updateEmailview) updateEmailview->ShowUpdateEmailView();
  });

  if (const Handle<IAccount>& account = Service::Account()) {
    account->GetUserInfo({*this,
                          [this](const UserInfo& info) {
                            // Guest status is read when the answer arrives, not when the request
                            // is sent. A guest gets neither button; a registered player with a
                            // linked social id and an empty email gets only the update button. The
                            // view is tested again because it may have gone in the meantime.
                            const bool isGuest = Service::Account() && Service::Account()->IsGuest();
                            if (!view) return;
                            view->SetLinkButtonStatus(!isGuest && info.facebookId.empty());
                            view->SetUpdateButtonStatus(!isGuest && info.email.empty());
                          }},
                         {*this, &SettingsController::ShowError});
  }

  if (regionSelect) {
    regionSelect->OnRegionSelected.Add(*this,
                                       [this](int region) { OnRegionChosen(static_cast<Region>(region)); });
  }
  if (languageSelection)
    languageSelection->OnLanguageSelected.Add(*this, &SettingsController::OnLanguageSelected);
  if (playerTrackingLinker)
    playerTrackingLinker->OnLinkButtonPressed.Add(*this, &SettingsController::OnLinkButtonPressed);
}

void SettingsController::ShowError(const std::string& error) {
  if (view) view->ShowErrorView(error);
}

void SettingsController::LoadLogin() {
  LoadScene("UI_Login");
}

void SettingsController::OnLinkClicked() {
  const Handle<IFacebook>& facebook = Service::FacebookService();
  if (!facebook) return ShowError("StatusMessages/facebook_unavailable");
  // Without a session the login has to finish first, as the access token is read only in
  // LinkWithToken, its success callback. This path ends in LinkSuccess, which hides the button and
  // records the connection.
  if (!facebook->IsLoggedIn()) {
    facebook->Login({*this, &SettingsController::LinkWithToken}, {*this, &SettingsController::ShowError});
    return;
  }
  // Already logged in on this device: the button stays, and nothing is reported.
  Service::Account()->LinkWithFacebook(facebook->AccessToken(),
                                       {*this,
                                        [this] {
                                          if (view) view->ShowLinkCompletedView();
                                        }},
                                       {*this, &SettingsController::ShowError});
}

// Runs after a successful login, so that the token it reads belongs to the new session.
void SettingsController::LinkWithToken() {
  Service::Account()->LinkWithFacebook(Service::FacebookService()->AccessToken(),
                                       {*this, &SettingsController::LinkSuccess},
                                       {*this, &SettingsController::ShowError});
}

void SettingsController::LinkSuccess() {
  // The connection is recorded before the view is tested, so it is counted even if the panel has
  // closed by now.
  if (const Handle<Analytics>& analytics = Service::Analytics())
    analytics->SocialConnect(std::nullopt, "Facebook", "");
  if (!view) return;
  view->SetLinkButtonStatus(false);
  view->ShowLinkCompletedView();
}

void SettingsController::OnInputFieldsValidated(const UserRegistrationInfo& info) {
  const Handle<IAccount>& account = Service::Account();
  if (!account) return;
  // The form supplies only the email and the password. The present display name is sent as the
  // username, so the update does not change it.
  const Fields fields{.email = info.email, .username = account->DisplayName(), .password = info.password};
  if (statusWindow) statusWindow->ShowMessage(Loc::Get("StatusMessages/updating_account"));
  account->UpdateAccount(
      fields,
      {*this,
       [this] {
         // The form is hidden only on success; after a failure it stays open with the player's
         // input. Each part is tested separately, so a missing status window does not stop the
         // form from closing.
         if (view) view->EmailAndPasswordUpdated();
         if (updateEmailview) updateEmailview->HideUpdateEmailView();
         if (statusWindow) {
           statusWindow->ShowMessage(Loc::Get("StatusMessages/account_successfully_updated"));
           statusWindow->DelayClose(1);
         }
       }},
      {*this, &SettingsController::ShowError});
}

// Leaves the match as well as the panel: the effects are stopped and the game server is
// disconnected before the loader scene is requested, and the chosen loadout is cleared last.
void SettingsController::OnQuitClicked() {
  if (modelAudio) modelAudio->StopSFXBuses();
  MatchNetworkOperationsFascade::BaseInstance().DisconnectFromGameServer();
  LoadScene("UI_LobbyLoader");
  LoadoutSelector::ClearLoadout();
}

void SettingsController::OnRegionChosen(Region region) {
  if (const Handle<ILobbyConnecter>& lobby = Service::LobbyConnector()) {
    // The region is set before the disconnect, so that the connection made after the loader
    // already finds the new one. Without a connecter the choice is not stored, but the loader
    // scene is still loaded.
    lobby->SetRegion(region);
    lobby->Disconnect(true);
  }
  LoadScene("UI_LobbyLoader");
}

void SettingsController::OnLanguageSelected(const std::string& language) {
  // Compared before the language is set, because afterwards the two would match. Going from
  // English to German rebuilds the texts; choosing English again skips that costly step, but still
  // disconnects and goes through the loader.
  const bool isChange = language != Localization::Language();
  Localization::SetLanguage(language);
  // The units' names and skills were read in the language the client started in.
  if (isChange) ContentManager::RebuildContentTexts();
  if (languageSelection) languageSelection->Hide();
  if (const Handle<ILobbyConnecter>& lobby = Service::LobbyConnector()) lobby->Disconnect(true);
  LoadScene("UI_LobbyLoader");
}

void SettingsController::OnLinkButtonPressed(const std::string& id) {
  const Handle<Analytics>& analytics = Service::Analytics();
  // Missing analytics gives the same -1 that is logged as an error, so the two cases look alike in
  // the log. Any other result is logged as a success.
  const int result = analytics ? analytics->LinkPlayerTracking(id) : -1;
  Log::Message(result == -1 ? "ERROR!" : "Success!");
}

}  // namespace vorrak
