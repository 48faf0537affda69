/*
 * Drives the title scene as a chain of routines and callbacks, from loading content to entering
 * the next scene. Start launches two branches, the card metadata request and LoadContent; the
 * second leads through LoginProcess to GetInitialData, where they meet on the card data flags.
 * After the version check, the player's account decides between fetching user data and going on as
 * a guest. Both ways end in CheckForOnboarding, which carries a confirm and a skip action through
 * the first-play questions. Failures go through ShowRetryDialog to Retry, which re-enters the
 * failed step by its name.
 */
#include "client/start_up/title_screen_builder.h"

#include "client/start_up/first_play_pickers.h"
#include "client/start_up/server_versioning.h"
#include "content/cards/card_meta_data.h"
#include "content/content_manager.h"
#include "content/match_type.h"
#include "content/settings/deck_system_settings.h"
#include "content/settings/lobby_servers.h"
#include "content/stores/card_skill_data_store.h"
#include "core/build_versioning.h"
#include "core/deployment_environment.h"
#include "core/loc.h"
#include "core/log.h"
#include "core/prefs.h"
#include "core/settings_syncer.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/text.h"
#include "presentation/dialogs/dialog_window.h"
#include "services/account/account.h"
#include "services/analytics/analytics.h"
#include "services/data/cloud_data_store.h"
#include "services/loading/loading_screen.h"
#include "services/lobby/lobby_connecter.h"
#include "services/lobby/lobby_matchmaking.h"
#include "services/onboarding_progress.h"
#include "services/player/user_data.h"
#include "services/service.h"
#include "services/social/social_service.h"
#include "skills/cards/deck_system_utility.h"
#include "ui/kit/attribute_utility.h"
#include "ui/social_account/account/login_view.h"

namespace vorrak {
namespace {

constexpr float kSecondsBeforeNextScene = 0.5f;

// Reporting is no reason to hold up the start.
Analytics* Tracker() {
  // The uses below test the result for null, so a start without analytics goes on unreported.
  return Service::Analytics().Get();
}

std::string Outcome(bool succeeded) {
  return succeeded ? "Succeeded" : "Failed";
}

}  // namespace

VORRAK_TYPE(TitleScreenBuilder);

TitleScreenBuilder::TitleScreenBuilder() = default;
TitleScreenBuilder::~TitleScreenBuilder() = default;

void TitleScreenBuilder::Describe(Type<TitleScreenBuilder>& type) {
  using Self = TitleScreenBuilder;
  type.Field("statusLabel", &Self::statusLabel)
      .Field("spinner", &Self::spinner)
      .Field("dialogWindow", &Self::dialogWindow)
      .Field("serverVersioning", &Self::serverVersioning)
      .Field("deckSystemSettings", &Self::deckSystemSettings)
      .Field("attributeSettings", &Self::attributeSettings)
      .Field("onboardingProgressSwitch", &Self::onboardingProgressSwitch)
      .Field("jsonSyncer", &Self::jsonSyncer)
      .Field("languageSelectionView", &Self::languageSelectionView)
      .Field("regionSelectionView", &Self::regionSelectionView)
      .Field("region", &Self::region)
      .Field("forceRegion", &Self::forceRegion)
      .Field("language", &Self::language)
      .Field("forceLanguage", &Self::forceLanguage);
}

void TitleScreenBuilder::Start() {
  StartRoutine(FetchScriptableObjectData());
  AttributeUtility::SetConfig(attributeSettings);
  DeckSystemUtility::Set(deckSystemSettings);
  // Has to come before the routines reach CheckForOnboarding and ProceedToLoginScene, which read
  // the progress that this rewrites.
  ApplyOnboardingSwitch();
  Scenes::LoadAdditive("AudioBootstrapper");
  // Set before LoadContent, since the units are read in the language in use at that time. A later
  // change needs the texts rebuilt, as AskForLanguage does.
  if (forceLanguage) Localization::SetLanguage(language);
  StartRoutine(LoadContent());
  if (Analytics* analytics = Tracker()) {
    analytics->NewDevice();
    analytics->GameStarted(0, BuildVersioning::LongVersion());
  }
  // May answer before or after the content has loaded, because LoginProcess waits for
  // facebookInited either way.
  StartSocialNetwork();
  // The wire forms of the records come with their declarations, so there are no codecs to register.
}

// Runs on each start of the scene, so any value but Untouched overwrites the saved progress every
// time.
void TitleScreenBuilder::ApplyOnboardingSwitch() const {
  switch (onboardingProgressSwitch) {
    case OnboardingProgressSwitch::Untouched:
      break;
    case OnboardingProgressSwitch::FreshStart:
      Progress::Restart();
      break;
    case OnboardingProgressSwitch::PastMatch:
      Progress::Save(OnboardingGroup::MatchTutorial);
      break;
    case OnboardingProgressSwitch::PastAccountCreation:
      Progress::Save(OnboardingGroup::LobbyWelcome);
      break;
    case OnboardingProgressSwitch::OnboardingDisabled:
      Progress::SetComplete();
      break;
  }
}

// A desktop has no social network to log in to.
void TitleScreenBuilder::StartSocialNetwork() {
  if (World::Current().options.platform == Platform::Desktop) {
    // Set to false and not left empty: LoginProcess waits until there is a value, and false sends
    // it straight to the device login.
    facebookInited = false;
    return;
  }
  Service::FacebookService()->Init({*this, &TitleScreenBuilder::OnInitCompleted});
}

void TitleScreenBuilder::OnInitCompleted(bool loggedIn) {
  Log::Message("Is facebook logged in? {}", loggedIn);
  facebookInited = loggedIn;
}

Task TitleScreenBuilder::FetchScriptableObjectData() {
  // Both flags are cleared before a new request, so that the answer to an earlier one isn't taken
  // for this one.
  cardDataAnswered = false;
  cardDataFetched = false;
  if (!jsonSyncer) co_return;
  // The syncer has to know the environment before it fetches, and the data store has to exist
  // before the answer is handed to it, hence the two waits.
  co_await Until([] { return static_cast<bool>(DeploymentEnvironment::Instance()); });
  jsonSyncer->SetDevelopmentEnviroment(DeploymentEnvironment::CurrentEnviroment());
  co_await Until([] { return static_cast<bool>(CardSkillDataStore::Instance()); });
  jsonSyncer->FetchByType<CardMetaDatas>({*this, [this](const std::shared_ptr<CardMetaDatas>& document) {
                                            // A null document still counts as an answer:
                                            // cardDataAnswered becomes true and cardDataFetched
                                            // stays false. That ends the wait in GetInitialData as
                                            // a failure, and its next run makes the request again.
                                            if (document)
                                              CardSkillDataStore::Instance()->SetCardMetaDatas(document);
                                            cardDataFetched = static_cast<bool>(document);
                                            cardDataAnswered = true;
                                          }});
}

Task TitleScreenBuilder::LoadContent() {
  SetStatus("StatusMessages/loading_unit_data");
  bool isLoaded = false;
  // The callback writes to a local of this routine, which stays alive in the coroutine's frame
  // while the load is awaited.
  co_await ContentManager::LoadJSONCache({*this, [&isLoaded](bool loaded) { isLoaded = loaded; }},
                                         ContentManager::kBalanceAttempts);
  if (isLoaded) {
    SetStatus("StatusMessages/loading_hero_data");
    // Cleared so that the success of the unit load can't stand in for a hero load that doesn't
    // report one.
    isLoaded = false;
    co_await ContentManager::LoadJSONHeroCache({*this, [&isLoaded](bool loaded) { isLoaded = loaded; }});
  }
  // BuildClientContent runs only once both caches are loaded. A failure in any of the three shows
  // the same dialog, and its retry starts again from the units.
  if (!isLoaded || !ContentManager::BuildClientContent()) co_return ShowJSONErrorMessage();
  StartRoutine(LoginProcess());
}

Task TitleScreenBuilder::LoginProcess() {
  co_await Until([this] { return facebookInited.has_value(); });
  SetStatus("StatusMessages/connecting");
  Log::Message("Connected");
  Log::Message("Attempting auto-login");

  IAccount& account = *Service::Account();
  // Empty means that no answer has come yet, false that the login failed. The waits below end on
  // either answer, not just on success.
  std::optional<bool> isLoggedIn;
  const ErrorCallback failed{*this, [&isLoggedIn](const std::string& error) {
                               if (Analytics* analytics = Tracker()) analytics->LoginFailed(error);
                               isLoggedIn = false;
                             }};
  // Without a social login on this device there is nothing to try, and nothing to report.
  if (*facebookInited) {
    Log::Message("Logging in with the social account");
    account.LoginWithFacebook(Service::FacebookService()->AccessToken(),
                              {*this, [&isLoggedIn] { isLoggedIn = true; }}, failed);
    co_await Until([&isLoggedIn] { return isLoggedIn.has_value(); });
    Log::Message("Social login {}", Outcome(*isLoggedIn));
  } else {
    isLoggedIn = false;
  }

  if (!*isLoggedIn) {
    Log::Message("Attempting login with device id");
    // Still holds false from the social step. Without the reset the wait below would end at once,
    // before the device login had answered.
    isLoggedIn.reset();
    account.LoginWithDeviceID(true,
                              {*this,
                               [&isLoggedIn] {
                                 Log::Message("Auto Device Login {}", Outcome(true));
                                 isLoggedIn = true;
                               }},
                              {*this, [&isLoggedIn](const std::string& error) {
                                 LogInfo("{}", error);
                                 if (Analytics* analytics = Tracker()) analytics->LoginFailed(error);
                                 isLoggedIn = false;
                               }});
    co_await Until([&isLoggedIn] { return isLoggedIn.has_value(); });
  }

  if (*isLoggedIn) {
    co_await GetInitialData();
  } else {
    // The first word fills the placeholder in the message, and the second names the step for
    // Retry.
    ShowErrorMessage("your", "Login");
  }
}

Task TitleScreenBuilder::GetInitialData() {
  SetStatus("StatusMessages/syncing_game_data");
  // A card metadata request that failed is made again, since nothing can go on without it.
  if (cardDataAnswered && !cardDataFetched) StartRoutine(FetchScriptableObjectData());
  CloudDataStore& cloud = *Service::CloudData();
  std::optional<bool> hasCatalog;
  std::optional<bool> hasTitleData;
  // Holds the two subscriptions for the length of this call. Declared after the optionals, it is
  // destroyed first, so no handler is left that writes to them.
  Object listener;
  // Subscribed before the updates are requested, so that an answer raised during the request
  // itself isn't missed.
  cloud.CatalogUpdated.Add(listener, [&hasCatalog](bool succeeded) { hasCatalog = succeeded; });
  cloud.TitleDataUpdated.Add(listener, [&hasTitleData](bool succeeded) { hasTitleData = succeeded; });
  cloud.UpdateCatalog();
  cloud.UpdateTitleData();
  Log::Message("Getting game data");
  // Tests whether the optionals hold an answer, not what the answer is. If the catalog fails while
  // the title data and card data arrive, the wait still ends, and `succeeded` below is false.
  co_await Until([&] { return hasCatalog && hasTitleData && cardDataAnswered; });

  SetStatus("StatusMessages/done", false);
  const bool succeeded = *hasCatalog && *hasTitleData && cardDataFetched;
  Log::Message("Got game data successfully? {}", succeeded);
  if (succeeded) {
    // Reads the title data fetched above, so it can't be moved ahead of this step.
    CheckServerVersion();
  } else {
    ShowErrorMessage("game", "GameData");
  }
}

void TitleScreenBuilder::CheckServerVersion() {
  Log::Message("Checking server version");
  StartRoutine(serverVersioning->Check({*this, &TitleScreenBuilder::OnVersionChecked}));
}

void TitleScreenBuilder::OnVersionChecked(bool isRightVersion) {
  // Nothing more is started here: by now ServerVersioning has shown its message and opened the
  // update page.
  if (!isRightVersion) return;
  Log::Message("Server is right version.");
  IAccount& account = *Service::Account();
  const bool social = facebookInited.value_or(false);
  const bool canAutoLogin = account.CanAutoLoginWithDeviceID();
  Log::Message("Starting as {}; this device {} log in by itself; social login {}",
               account.IsGuest() ? "a guest" : "a registered player", canAutoLogin ? "may" : "may not",
               social ? "on" : "off");
  // A registered player needs one way to log in without typing: with social login off but device
  // login allowed, the user data is fetched. A guest goes on below even if both are available.
  if ((social || canAutoLogin) && !account.IsGuest()) {
    StartRoutine(GetUserData());
    return;
  }
  account.SetGuestName();
  // The confirm action is empty because the guest name is already set. Whoever receives these
  // actions has to test them before calling.
  CheckForOnboarding({}, [this] { ProceedToLoginScene(); });
}

Task TitleScreenBuilder::GetUserData() {
  SetStatus("StatusMessages/synching_player_data");
  CloudDataStore& cloud = *Service::CloudData();
  std::optional<bool> hasUserData;
  {
    // The block ends the subscription as soon as the answer is in, so that later updates of the
    // combined data don't reach this handler.
    Object listener;
    cloud.CombinedDataUpdated.Add(listener, [&hasUserData](bool succeeded) { hasUserData = succeeded; });
    cloud.UpdateCombinedData();
    Log::Message("Getting all user data");
    co_await Until([&hasUserData] { return hasUserData.has_value(); });
  }
  if (!*hasUserData) co_return ShowErrorMessage("your", "UserData");

  if (cloud.User().HasUsername()) {
    CheckForOnboarding({}, [this] { ProceedToLobbyScene(); });
    Log::Message("Got user data! Running onboarding dialog...");
    if (Analytics* analytics = Tracker()) analytics->LoginSuccess(AnalyticsHelper::GetUserStats(), 0, 0);
    co_return;
  }
  Log::Message("The account has no user name yet, so the player goes on as a guest");
  // Here the guest name is set only if the player agrees to the tutorial; the skipping way goes to
  // the login scene without it.
  CheckForOnboarding([] { Service::Account()->SetGuestName(); }, [this] { ProceedToLoginScene(); });
  Service::Account()->Logout();
}

bool TitleScreenBuilder::CheckForOnboarding(Action confirmAction, Action skipAction) {
  // On a later play the skip action runs at once, inside this call. On a first play the function
  // returns while the questions are still open, and the actions run from the dialogs' handlers.
  if (!Progress::IsFirstPlay()) {
    if (skipAction) skipAction();
    return false;
  }
  if (forceRegion) {
    Service::LobbyConnector()->SetRegion(region);
    AskForLanguageThenOnboarding(std::move(confirmAction), std::move(skipAction));
  } else {
    AskForRegion(std::move(confirmAction), std::move(skipAction));
  }
  return true;
}

void TitleScreenBuilder::AskForRegion(Action confirmAction, Action skipAction) {
  const std::string message = Loc::Get("StatusMessages/please_select_region");
  // The actions are captured by copy, since the handler runs long after this function has
  // returned.
  regionSelectionView->OnRegionSelected.Add(*this, [this, confirmAction, skipAction](int regionID) {
    // The number is read as the value of a Region enumerator, so the numbers on the scene's
    // buttons have to follow that enum.
    const auto chosen = static_cast<Region>(regionID);
    Service::LobbyConnector()->SetRegion(chosen);
    regionSelectionView->Hide();
    if (Analytics* analytics = Tracker()) analytics->NewPlayer(fmt::format("{}", chosen));
    AskForLanguageThenOnboarding(confirmAction, skipAction);
  });
  regionSelectionView->SetMessage(message);
  regionSelectionView->Show();
}

void TitleScreenBuilder::AskForLanguageThenOnboarding(Action confirmAction, Action skipAction) {
  // Start has already applied the forced language, so there is nothing to ask or set.
  if (forceLanguage) {
    StartRoutine(AskForOnboarding(std::move(confirmAction), std::move(skipAction)));
    return;
  }
  AskForLanguage([this, confirmAction, skipAction] {
    LogInfo("Language chosen: {}", Localization::Language());
    StartRoutine(AskForOnboarding(confirmAction, skipAction));
  });
}

void TitleScreenBuilder::AskForLanguage(Action onLanguageSelected) {
  if (!languageSelectionView) return;
  languageSelectionView->OnLanguageSelected.Add(*this, [this, onLanguageSelected](const std::string& chosen) {
    // Compared before SetLanguage, since afterwards the two would be equal and the texts would not
    // be rebuilt.
    const bool isChange = chosen != Localization::Language();
    Localization::SetLanguage(chosen);
    // The units were read in the language of the start.
    if (isChange) ContentManager::RebuildContentTexts();
    languageSelectionView->Hide();
    // Comes last, so the onboarding prompt that follows is looked up in the chosen language.
    onLanguageSelected();
  });
  languageSelectionView->Show();
}

Task TitleScreenBuilder::AskForOnboarding(Action confirmAction, Action skipAction) {
  co_await NextFrame();
  // The localized text marks a line break with a slash and an n, which is replaced by a real
  // newline: "Play/nnow" is shown on two lines.
  dialogWindow->ShowConfirmation(Replace(Loc::Get("DialogMessages/tutorial_prompt"), "/n", "\n"));
  dialogWindow->SetConfirmButtonText("<size=40><b>" + Loc::Get("DialogMessages/confirm_button") +
                                     "</b></size>");
  dialogWindow->SetCancelButtonText("<size=40>" + Loc::Get("DialogMessages/skip_button") + "</size>");
  dialogWindow->ConfirmedButtonClicked.Add(*this, [this, confirmAction, skipAction] {
    StartRoutine(AskAgeThenPlayTutorial(confirmAction, skipAction));
  });
  dialogWindow->CanceledButtonClicked.Add(*this, [skipAction] {
    // Progress is completed before the skip action, because that action may reach
    // ProceedToLoginScene, which asks Progress whether to skip the login.
    Progress::SetComplete();
    if (skipAction) skipAction();
  });
}

Task TitleScreenBuilder::AskAgeThenPlayTutorial(Action confirmAction, Action skipAction) {
  // The window closes after the answer that led here.
  co_await NextFrame();
  // Holds its own copy of the confirm action and is itself copied into the dialog's handler, so it
  // still works after this routine has ended.
  const auto play = [this, confirmAction] {
    if (confirmAction) confirmAction();
    StartRoutine(ConnectToTutorialGame());
  };
  if (!Service::Account()->IsGuest() || Prefs::Has(LoginView::kAgeVerifiedKey)) {
    play();
    co_return;
  }
  dialogWindow->ShowConfirmation(Loc::Get("Login/age_question"));
  dialogWindow->SetConfirmButtonText(Loc::Get("General/yes"));
  dialogWindow->SetCancelButtonText(Loc::Get("General/no"));
  dialogWindow->ConfirmedButtonClicked.Add(*this, [play] {
    // Only a yes is stored. A no leaves the key unset and completes the onboarding instead.
    Prefs::SetInt(LoginView::kAgeVerifiedKey, 1);
    play();
  });
  dialogWindow->CanceledButtonClicked.Add(*this, [skipAction] {
    Progress::SetComplete();
    if (skipAction) skipAction();
  });
}

// The tutorial match is found through the lobby, and entered without the match loading screen.
Task TitleScreenBuilder::ConnectToTutorialGame() {
  co_await NextFrame();
  SetStatus("StatusMessages/assemble_initial_sim_data");
  // A retry comes back here, with the component of the first try.
  if (!tutorialMatchmaking) {
    tutorialMatchmaking = Host().AddComponent<LobbyMatchmaking>();
    tutorialMatchmaking->Init();
    // Subscribed together with the component's creation, so a retry doesn't add a second handler
    // for the match address.
    tutorialMatchmaking->ReceivedMatchAddress.Add(*tutorialMatchmaking,
                                                  &LobbyMatchmaking::SignalTransitionToScene);
  }
  ILobbyConnecter& lobby = *Service::LobbyConnector();
  // Both handlers are added on every try and before Connect, so that even an immediate answer
  // finds them. Whichever of the two runs removes the pair.
  lobby.Connected.Add(*this, &TitleScreenBuilder::OnConnectedToLobby);
  lobby.FailedToConnect.Add(*this, &TitleScreenBuilder::OnTutorialConnectFailed);
  lobby.Connect();
}

void TitleScreenBuilder::OnConnectedToLobby() {
  tutorialMatchmaking->StartMatchmaking(MatchType::Practice, true);
  // Without the removal, a later connection of the lobby would start the tutorial matchmaking
  // again.
  Service::LobbyConnector()->Connected.Remove(*this, &TitleScreenBuilder::OnConnectedToLobby);
  Service::LobbyConnector()->FailedToConnect.Remove(*this, &TitleScreenBuilder::OnTutorialConnectFailed);
}

void TitleScreenBuilder::OnTutorialConnectFailed(const std::string& error) {
  Log::Message("The lobby could not be reached for the tutorial: {}", error);
  // The failed try has to take its handlers with it, since ConnectToTutorialGame adds them anew;
  // left in place, they would run twice after a retry.
  Service::LobbyConnector()->Connected.Remove(*this, &TitleScreenBuilder::OnConnectedToLobby);
  Service::LobbyConnector()->FailedToConnect.Remove(*this, &TitleScreenBuilder::OnTutorialConnectFailed);
  ShowRetryDialog(Loc::Get("DialogMessages/failed_lobby_connect"),
                  [this] { StartRoutine(Retry("Tutorial")); });
}

void TitleScreenBuilder::ShowErrorMessage(const std::string& type, const std::string& retryType) {
  // With type "game", the "<type>" in the localized message becomes "game". The retry key is
  // copied into the handler, which runs once the player answers.
  ShowRetryDialog(Replace(Loc::Get("DialogMessages/error_updating_data"), "<type>", type),
                  [this, retryType] { StartRoutine(Retry(retryType)); });
}

void TitleScreenBuilder::ShowJSONErrorMessage() {
  ShowRetryDialog(Loc::Get("DialogMessages/game_data_update_error"),
                  [this] { StartRoutine(Retry("Content")); });
}

// Common end of the failure paths: confirming runs the given action, and cancelling quits the
// program.
void TitleScreenBuilder::ShowRetryDialog(const std::string& text, Action retry) {
  dialogWindow->ShowConfirmation(text);
  dialogWindow->SetConfirmButtonText(Loc::Get("DialogMessages/retry"));
  dialogWindow->SetCancelButtonText(Loc::Get("DialogMessages/exit"));
  dialogWindow->ConfirmedButtonClicked.Add(*this, std::move(retry));
  dialogWindow->CanceledButtonClicked.Add(*this, [] { World::Current().Quit(); });
}

// A frame later, since the dialog forgets what is asked of it while it closes.
Task TitleScreenBuilder::Retry(std::string retryType) {
  co_await NextFrame();
  // These names have to match those passed by the callers exactly. An unknown one matches no
  // branch, and the routine ends without doing anything.
  if (retryType == "Content") {
    co_await LoadContent();
  } else if (retryType == "Login") {
    co_await LoginProcess();
  } else if (retryType == "GameData") {
    co_await GetInitialData();
  } else if (retryType == "UserData") {
    co_await GetUserData();
  } else if (retryType == "Tutorial") {
    co_await ConnectToTutorialGame();
  }
}

void TitleScreenBuilder::ProceedToLoginScene() {
  // Despite the request for the login scene, the player lands in the lobby when the saved progress
  // says to skip it.
  if (Progress::DoWeSkipLogin()) return ProceedToLobbyScene();
  Service::LoadingScreen()->LoadNextScene("UI_Login", kSecondsBeforeNextScene);
}

void TitleScreenBuilder::ProceedToLobbyScene() {
  Service::LoadingScreen()->LoadNextScene("UI_Lobby", kSecondsBeforeNextScene);
}

// As a term, so that the line follows the language that the first play picks after it was written.
void TitleScreenBuilder::SetStatus(const std::string& term, bool stillWorking) {
  // The label and the spinner are tested separately, so a scene may leave out either one.
  if (statusLabel) statusLabel->SetTerm(Term{term});
  if (spinner) spinner->SetActive(stillWorking);
}

}  // namespace vorrak
