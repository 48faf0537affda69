// The model's walk through a match: its start, the build and combat phases, and its end.
#include "client_match/construction/construction_grid_manager.h"
#include "client_match/construction/unit_construction_manager.h"
#include "client_match/model/hero_unit_tracker.h"
#include "client_match/model/match_music.h"
#include "client_match/model/prototype_logic.h"
#include "client_match/visuals/plasma_factory.h"
#include "client_match/visuals/wave_text_emitter.h"
#include "content/content_manager.h"
#include "content/match_settings.h"
#include "content/stores/unit_prefab_store.h"
#include "core/loc.h"
#include "core/log.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "engine/text.h"
#include "match/lanes/lane.h"
#include "match/protocol/match_network_operations_fascade.h"
#include "presentation/input/match_gesture_tracker.h"
#include "services/onboarding_progress.h"
#include "services/service.h"
#include "skills/casters/skill.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/looks/unit_animator.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// Creates an audio group for each sound of the unit's skills, and returns the unit so that the
// caller can go on to its upgrades. An unknown asset id gives an empty handle, and empty skill
// slots are passed over.
Handle<UnitInfo> PrepareSoundsOf(const std::string& assetID) {
  const Handle<UnitInfo> unit = UnitPrefabStore::Instance()->GetUnitByAssetID(assetID);
  if (!unit) {
    Log::Message("Unit 1 Prefab does not contain a Unit info component");
    return {};
  }
  for (const std::shared_ptr<Skill>& skill : unit->GetSkillData()) {
    if (!skill) continue;
    for (const Sound& sound : skill->GetAllSounds()) Audio::CreateGroup(sound.name);
  }
  return unit;
}

}  // namespace

void PrototypeLogic::Start() {
  if (!Progress::IsOnboardingRunning()) MatchMusic::PlayBuildPhase();
}

// The upgrades are looked up only for the units listed, not again for each upgrade found. A unit
// that is not known is skipped, and the rest are still prepared.
void PrototypeLogic::SetupDynamicSoundGroups(const std::vector<std::string>& unitAssetIDs) {
  for (const std::string& assetID : unitAssetIDs) {
    const Handle<UnitInfo> unit = PrepareSoundsOf(assetID);
    if (!unit) continue;
    for (const auto& upgrade : ContentManager::GetAllGuardianUpgrades(unit->Data())) {
      if (upgrade) PrepareSoundsOf(upgrade->assetID);
    }
  }
}

// The local player's data must exist by now, since it is dereferenced unchecked. The hero is
// requested from the server with the same call that makes guardians, and is not created here.
void PrototypeLogic::InitializeMatch(int numOfPlayers) {
  Log::Message("Start Match Callback Received");
  Player& player = *PlayerMatchData();
  watchedLane = player.CurrentHeroLane = player.LaneID();
  AssignAndSituatePlayerOnLane(player.LaneID());
  MatchNetworkOperationsFascade::BaseInstance().InstantiateGuardian(
      ZuvodivPrefab.Prototype().GetComponent<UnitInfo>()->assetID, ZuvodivSpawnPosition->Position(),
      ZuvodivSpawnPosition->Rotation(), false);
  playersInMatch = numOfPlayers;
}

// Moves the player's shared lane components under the given lane. Without a lane or its object it
// returns early, and then PlayerInitialized is not raised and no currencies are polled.
void PrototypeLogic::AssignAndSituatePlayerOnLane(LaneId laneId) {
  const Handle<Lane> lane = LaneUtility::Get(laneId);
  if (!lane || !lane->LaneObj) return;
  // The lanes of team B are turned half round, and turn this with them.
  GameObject& components = *FindObjectWithTag("PlayerLaneGameComponents");
  components.SetParent(lane->LaneObj, Keep::LocalPose);
  // Worked out after the move, since the centres depend on where the grid now stands.
  components.GetComponentInChildren<ConstructionGridManager>()->CalculateGridCellCenters();
  // Inactive factories are included so that they hear of upgrades too. The text is shown only on
  // those in the player's own lane.
  for (const Handle<PlasmaFactory>& factory : FindComponents<PlasmaFactory>(Inactive::Include)) {
    factory->RegisterUpgradeEvent(PlasmaProductionUpgraded);
    factory->EnableTextDisplay(LaneUtility::GetUnitLane(factory->Host()) == laneId);
  }
  PlayerInitialized.Raise();
  PollCurrencies();
}

// The first build phase is entered before MatchStarted is raised, so its listeners find the phase
// and the wave already set. MatchHasEnded measures the duration from the time taken here.
void PrototypeLogic::BeginMatch(float startTime, float endTime) {
  buildPhaseStartTime = startTime;
  ForceCurrencyRefresh();
  StartBuildPhase(false, startTime, endTime);
  matchStartTime = Time::UtcNow();
  MatchStarted.Raise();
}

// Callers set the phase first, so that a listener reading it during either event sees the new one.
void PrototypeLogic::EnterPhase(MatchPhase phase) {
  MatchContext::Current().MatchPhaseChanged.Raise(phase);
  MatchPhaseChanged.Raise(phase);
}

void PrototypeLogic::StartBuildPhase(bool laneLost, float startTime, float endTime) {
  const LaneId ownLane = PlayerMatchData()->LaneID();
  lastWaveReportData.laneLost = laneLost;
  if (const auto hero = heroUnitTracker->GetHeroController(ownLane)) hero->StopAllActivity();
  canAllowInput = false;
  // Tested before the wave is counted up below. At 0 nothing is played, as Start has already begun
  // this music outside onboarding.
  if (WaveNumber() >= 1) MatchMusic::PlayBuildPhase();

  buildPhaseStartTime = startTime;
  buildPhaseEndTime = endTime;
  // A build phase belongs to the wave that follows it: after wave 2 the counter becomes 3 here,
  // and the next combat phase is announced as 3.
  WaveChanged.Raise(++MatchContext::Current().wave);
  SetCurrentMatchPhase(MatchPhase::Build);
  EnterPhase(MatchPhase::Build);

  gestureTracker->SetCurrentState(InputState::HeroMovement);
  unitConstruction->ShowConstructionUI();
  // The lane left behind keeps its rate: the server resets them all between waves.
  watchedLane = ownLane;
  LaneSwitchTransitionFinish(ownLane);
}

void PrototypeLogic::StartCombatPhase(bool isBoss, float chargeDelay) {
  unitConstruction->HideConstructionUI();
  StartRoutine(ResetLanes());
  StartRoutine(OpenInputAfter(chargeDelay));
  // What stands above runs on each call, even when combat is already on. What follows runs once
  // per phase, so a repeated call does not restart the music, the wave text or the report.
  if (CurrentMatchPhase() == MatchPhase::Combat) return;

  isBossWave = isBoss;
  MatchMusic::PlayCombatPhase(WaveNumber(), isBoss);
  SetCurrentMatchPhase(MatchPhase::Combat);
  isAbleToPlaceCards = true;
  CheckCardPlaceability(PlayerMatchData()->LaneID());
  EnterPhase(MatchPhase::Combat);
  waveTextEmitter->EmitWaveStartText(
      Replace(Loc::Get("Match/wave_number"), "*", std::to_string(WaveNumber())));
  // Must come after the phase is set to Combat, because Gather counts only while that holds and
  // would otherwise end at once.
  StartRoutine(lastWaveReportData.Gather());
}

// Handles one lane per frame to spread the work. The units are fetched anew for each lane, so no
// list is kept across a wait.
Task PrototypeLogic::ResetLanes() {
  for (LaneId lane = 0; lane < kMaxLanes; ++lane) {
    for (const Handle<UnitInfo>& unit : LaneUtility::GetUnitsInLane(lane)) {
      if (!unit) continue;
      unit->isDead = false;
      unit->Animator().ResetIdlePose();
    }
    co_await NextFrame();
  }
}

Task PrototypeLogic::OpenInputAfter(float chargeDelay) {
  co_await Seconds(chargeDelay);
  OpenInput();
}

// Input is allowed before the events go out, so that a listener can already act on it.
void PrototypeLogic::OpenInput() {
  canAllowInput = true;
  MatchContext::Current().CombatStarted.Raise();
  CombatStarted.Raise();
}

// Reacts to the value 1 alone: a player whose hero is not alive by then gets one placed by default
// before the time runs out.
void PrototypeLogic::OnBuildPhaseTimeRemaningChanged(int timeRemaining) {
  if (timeRemaining == 1 && !LaneUtility::IsHeroAlive(PlayerMatchData()->LaneID())) {
    unitConstruction->BuildHeroByDefault();
  }
}

// The outcome and the duration are stored before the event, so that listeners can read them.
void PrototypeLogic::MatchHasEnded(bool won) {
  didWin = won;
  hasMatchEnded = true;
  Service::MatchSettings()->MatchDuration = Time::UtcNow() - matchStartTime;
  MatchEnded.Raise(won);
}

}  // namespace vorrak
