#include "client/match/match_client_builder.h"

#include "units/match_context.h"

#include "client/onboarding/onboarding_step.h"

#include "client/onboarding/element_collection.h"
#include "client/onboarding/onboarding_initializer.h"
#include "client_match/construction/unit_construction_manager.h"
#include "client_match/hud/match_controllers.h"
#include "client_match/model/hero_unit_tracker.h"
#include "client_match/model/match_client_connector.h"
#include "client_match/model/prototype_logic.h"
#include "content/match_settings.h"
#include "content/player/loadout_selector.h"
#include "content/settings/deck_system_settings.h"
#include "core/loc.h"
#include "core/waits.h"
#include "engine/engine.h"
#include "match/lanes/lane_spawner.h"
#include "match/lanes/lane_switch_indicator.h"
#include "match/protocol/lane_switching_data.h"
#include "match/protocol/match_network_operations_fascade.h"
#include "net/network.h"
#include "presentation/camera/camera_fsm.h"
#include "presentation/input/match_gesture_tracker.h"
#include "presentation/sound/game_audio_settings.h"
#include "services/analytics/analytics.h"
#include "services/loading/loading_screen.h"
#include "services/onboarding_progress.h"
#include "services/service.h"
#include "skills/cards/card_skills_client_handler.h"
#include "skills/cards/deck_system_utility.h"
#include "units/lanes/lane_utility.h"

namespace vorrak {
namespace {

constexpr float kSecondsBeforeReport = 1;

analytics::MatchStats RunningMatchStats() {
  return AnalyticsHelper::GetMatchStats(PrototypeLogic::PlayerMatchData()->TeamID());
}

// A tutorial left before its end, from the settings or by closing the game, is done with as one declined
// when it was offered: no later start asks for the region, the language or the tutorial again.
void FinishTheOnboardingOfALeftTutorial() {
  if (Progress::IsOnboardingRunning() && Progress::IsFirstPlay()) Progress::SetComplete();
}

}  // namespace

VORRAK_TYPE(MatchClientBuilder);

MatchClientBuilder::MatchClientBuilder() = default;
MatchClientBuilder::~MatchClientBuilder() = default;

void MatchClientBuilder::Describe(Type<MatchClientBuilder>& type) {
  using Self = MatchClientBuilder;
  type.Field("logic", &Self::logic)
      .Field("unitConstruction", &Self::unitConstruction)
      .Field("audioModel", &Self::audioModel)
      .Field("cardHandler", &Self::cardHandler)
      .Field("gestureTracker", &Self::gestureTracker)
      .Field("heroTracker", &Self::heroTracker)
      .Field("matchConnector", &Self::matchConnector)
      .Field("laneSpawner", &Self::laneSpawner)
      .Field("cameraFsm", &Self::cameraFsm)
      .Field("onboardingSettings", &Self::onboardingSettings)
      .Field("onboardingInit", &Self::onboardingInit)
      .Field("deckSystemSettings", &Self::deckSystemSettings);
}

void MatchClientBuilder::Awake() {
  const MatchSettings& settings = *Service::MatchSettings();
  matchConnector->ConnectToGameServer(settings.MatchServerIP, settings.MatchServerPort);
  gestureTracker->ToggleGestureTracking(false);
  matchConnector->MatchStarted.Add(*this, &MatchClientBuilder::MatchStartSequence);
  matchConnector->BuildPhaseStart.Add(*logic, &PrototypeLogic::BeginMatch);
  logic->MatchStarted.Add(*this, &MatchClientBuilder::EndIntroByTheBuildPhase);
  LogInfo("Lanes to create: {}", settings.LanesToCreate);
  LogInfo("Player ID:{}", settings.PlayerLaneID);
  laneSpawner->Spawn(settings.PlayerLaneID, settings.LanesToCreate);
  World::Current().Quitting.Add(*this, &FinishTheOnboardingOfALeftTutorial);
}

void MatchClientBuilder::OnDestroy() {
  // The lane registry and the world outlive the scene.
  LaneUtility::UnitHitByCard().Remove(*this);
  World::Current().Quitting.Remove(*this);
}

bool MatchClientBuilder::PlaysTutorial() const {
  return onboardingInit && Service::MatchSettings()->IsTutorialMatch;
}

void MatchClientBuilder::Start() {
  MatchContext::Current().heroesWaitToBeSent = PlaysTutorial();
  // Progress alone would also start it in a later match of a player who left the tutorial.
  if (!PlaysTutorial() || !onboardingInit->IsTriggeredToStart()) return;
  if (deckSystemSettings) DeckSystemUtility::Set(deckSystemSettings);
  if (onboardingSettings) onboardingSettings->SetDefault();
}

Task MatchClientBuilder::MatchStartSequence(std::vector<std::string> uniqueUnits, int numOfPlayers) {
  // After a long stall, the player's record and the start of the match arrive in one frame.
  co_await Until([] { return PrototypeLogic::PlayerMatchData() != nullptr; });
  logic->SetupDynamicSoundGroups(uniqueUnits);
  logic->InitializeMatch(numOfPlayers);
  logic->MatchEnded.Add(*this, &MatchClientBuilder::LogicOnMatchEnded);
  co_await Until([] { return static_cast<bool>(InstanceOf<LaneSwitchingDataSyncer>()); });

  LoadingScreen& loadingScreen = *Service::LoadingScreen();
  loadingScreen.SetMessageText(Loc::Get("StatusMessages/loading_interface"));
  co_await UISetup();
  loadingScreen.SetMessageText(Loc::Get("StatusMessages/waiting_players_to_load"));
  matchConnector->SceneLoaded();
  co_await Until([this] { return matchConnector->AllPlayersLoadedScene(); });

  LogInfo("Every player has loaded the match");
  if (PlaysTutorial() && onboardingInit->TriggerIfCanStart()) {
    Host().AddComponent<ElementCollection>();
    // The sign that the lanes are open would stand under the assistant's words at the start of every fight,
    // long before the lesson that points at the lane map itself.
    if (const Handle<LaneSwitchAvailabilityIndicatorManager> sign =
            FindComponent<LaneSwitchAvailabilityIndicatorManager>(Inactive::Include))
      sign->Host().SetActive(false);
  }
  AllPlayersLoaded.Raise();
  ctrls->OnAllPlayersLoaded();
  unitConstruction->HideConstructionUI();
  cameraFsm->IntroAnimationFinished.Add(*this, &MatchClientBuilder::OnIntroAnimFinished);
  co_await UntilRaised(loadingScreen.ScreenFadedOut,
                       [this] { matchConnector->HideConnectionStatusScreen(); });
  co_await Seconds(kSecondsBeforeReport);
  ReportMatchBegin();
}

Task MatchClientBuilder::UISetup() {
  const auto isLoaded = std::make_shared<bool>();
  Scenes::LoadAdditive("match_client_ui", {*this, [isLoaded] { *isLoaded = true; }});
  co_await Until([isLoaded] { return *isLoaded; });

  ctrls = std::make_unique<MatchControllers>(MatchSceneParts{*logic,
                                                             *unitConstruction,
                                                             *audioModel,
                                                             *cardHandler,
                                                             *gestureTracker,
                                                             *heroTracker,
                                                             *cameraFsm,
                                                             *InstanceOf<LaneSwitchingDataSyncer>(),
                                                             matchStatistics,
                                                             {*this, &MatchClientBuilder::DisconnectPlayer}});
  LaneUtility::UnitHitByCard().Add(*this, [this](UnitInfo&, float damage, LaneId sourceLane) {
    const Player* own = PrototypeLogic::PlayerMatchData();
    if (own && sourceLane == own->LaneID()) matchStatistics.ReportCardDamage(damage);
  });
}

// The server counts the first build phase from the end of the time it allows the intro, whatever the flight
// here has come to: a game whose frames come slowly would otherwise fly through much of the phase.
Task MatchClientBuilder::EndIntroByTheBuildPhase() {
  co_await Until([this] { return Network::ServerTime() >= logic->BuildPhaseStartTime(); });
  cameraFsm->CutIntroShort();
}

void MatchClientBuilder::OnIntroAnimFinished() {
  gestureTracker->ToggleGestureTracking(true);
  unitConstruction->ShowConstructionUI();
  unitConstruction->OnGuardianToBuildPicked(LoadoutSelector::GetHeroId(), true);
  ctrls->OnIntroFinished();
}

void MatchClientBuilder::ReportMatchBegin() const {
  if (Progress::IsOnboardingRunning()) {
    Service::Analytics()->TutorialMatchBegin(AnalyticsHelper::GetBasicUserStats(),
                                             AnalyticsHelper::GetSelectedDeck(), 0);
  } else {
    Service::Analytics()->MatchBegin(AnalyticsHelper::GetUserStats(), RunningMatchStats());
  }
}

void MatchClientBuilder::LogicOnMatchEnded(bool won) {
  matchStatistics.playerWon = won;
  const analytics::MatchEndStats endStats = AnalyticsHelper::GetMatchEndStats(matchStatistics);
  if (Progress::IsOnboardingRunning()) {
    Service::Analytics()->TutorialMatchEnded(AnalyticsHelper::GetBasicUserStats(),
                                             AnalyticsHelper::GetSelectedDeck(), 0, endStats);
    // Won or lost, the tutorial match is behind the player: the next start must not offer it again, and its
    // words must not cover the result.
    if (Progress::GetLastCompletedGroup() < OnboardingGroup::MatchTutorial)
      Progress::Save(OnboardingGroup::MatchTutorial);
    for (const Handle<OnboardingStep>& step : FindComponents<OnboardingStep>()) step->Withdraw();
  } else {
    Service::Analytics()->MatchEnded(AnalyticsHelper::GetUserStats(), RunningMatchStats(), endStats);
  }
}

void MatchClientBuilder::DisconnectPlayer(bool isForcedDisconnect) {
  if (!isForcedDisconnect && ctrls) ctrls->SetIgnorePlayerDisconnectFlag();
  audioModel->StopSFXBuses();
  MatchNetworkOperationsFascade::BaseInstance().DisconnectFromGameServer();
  // The login scene takes the player on from a tutorial left here.
  FinishTheOnboardingOfALeftTutorial();
  // The lobby's loader takes the loading screen down itself; the login scene, where a tutorial left early
  // leads, has nothing that would, and would stay behind it.
  const std::string next = SceneAfterLeavingMatch();
  Service::LoadingScreen()->LoadNextScene(next, true, next == "UI_Login");
}

}  // namespace vorrak
