// The model's standing rules and its requests. The course of the match is in prototype_logic_phases.cpp.
#include "client_match/model/prototype_logic.h"

#include "client_match/construction/unit_construction_manager.h"
#include "client_match/model/hero_unit_tracker.h"
#include "client_match/visuals/wave_text_emitter.h"
#include "content/match_settings.h"
#include "core/object_pool.h"
#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "match/protocol/match_network_operations_fascade.h"
#include "match/protocol/player_data_synchronizer.h"
#include "net/network.h"
#include "presentation/camera/camera_fsm.h"
#include "presentation/input/match_gesture_tracker.h"
#include "services/service.h"
#include "units/hero/hero_ai.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/match_context.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr float kClientSendRate = 20;
constexpr float kSoundFadeOutSeconds = 0.5f;
// The tutorial's opponent.
constexpr int kTutorialEnemyLane = 1;
constexpr int kEveryLane = -1;

MatchNetworkOperationsFascade& Server() {
  return MatchNetworkOperationsFascade::BaseInstance();
}

}  // namespace

VORRAK_TYPE(PrototypeLogic);

void PrototypeLogic::Describe(Type<PrototypeLogic>& type) {
  using Self = PrototypeLogic;
  type.Field("plasmaUpgradeSuccessSoundGroupName", &Self::plasmaUpgradeSuccessSoundGroupName)
      .Field("plasmaUpgradeFailureSoundGroupName", &Self::plasmaUpgradeFailureSoundGroupName)
      .Field("waveTextEmitterPrefab", &Self::waveTextEmitterPrefab)
      .Field("heroUnitTracker", &Self::heroUnitTracker)
      .Field("gestureTracker", &Self::gestureTracker)
      .Field("unitConstruction", &Self::unitConstruction)
      .Field("cameraFsm", &Self::cameraFsm)
      .Field("ZuvodivSpawnPosition", &Self::ZuvodivSpawnPosition)
      .Field("ZuvodivPrefab", &Self::ZuvodivPrefab)
      .Method("UpgradePlasmaProduction", &Self::UpgradePlasmaProduction);
}

Handle<PrototypeLogic> PrototypeLogic::Instance() {
  return InstanceOf<PrototypeLogic>();
}

Player* PrototypeLogic::PlayerMatchData() {
  return PlayerDataSynchronizer::PlayerMatchData().get();
}

LaneId PrototypeLogic::GetEnemyLaneID() {
  // Without the player's record their own lane is unknown, so there is no enemy lane either.
  return PlayerMatchData() ? LaneUtility::GetEnemyLaneId(PlayerMatchData()->LaneID()) : kNoLane;
}

void PrototypeLogic::Awake() {
  InstanceOf<PrototypeLogic>() = this;
  InstanceOf<IMatchModel>() = this;
  // The phase, the wave number and the flag that holds the fight live in this shared context,
  // outside the component. It is reset here and again in OnDestroy, so that nothing carries over
  // between matches.
  MatchContext::Current().Reset();
  Network::SetSendRate(kClientSendRate);
  waveTextEmitter = Instantiate(waveTextEmitterPrefab).GetComponent<WaveTextEmitter>();
}

void PrototypeLogic::OnDisable() {
  Audio::FadeOutCreatedGroups(kSoundFadeOutSeconds);
}

void PrototypeLogic::OnDestroy() {
  MatchContext::Current().Reset();
  LaneUtility::ClearLanes();
  ObjectPool::Clear();
}

// Runs each frame and compares the replicated record with the values last reported, so the events
// follow what the server has granted and not what was requested.
void PrototypeLogic::PollCurrencies() {
  const Player* player = PlayerMatchData();
  if (!player) return;
  // Gold is reported on a rise or a fall. The stored amount starts at 0, so a record that begins
  // with 0 gold raises nothing here.
  if (player->CurrentGoldAcquired() != lastFrameGoldAmt) {
    lastFrameGoldAmt = player->CurrentGoldAcquired();
    GoldChanged.Raise(lastFrameGoldAmt);
  }
  // Only a rise counts: going from level 1 to 2 raises the event, and a lower level is passed
  // over.
  if (player->CurrentPlasmaLevel() > lastFramePlasmaLevel) {
    lastFramePlasmaLevel = player->CurrentPlasmaLevel();
    PlasmaProductionChanged.Raise(lastFramePlasmaLevel, player->PlasmaIncreaseCost(),
                                  player->PlasmaIncreaseRate());
  }
}

// Reports the current values even if they haven't changed. The record must have arrived, as it is
// dereferenced unchecked. The stored values stay as they were, so the next poll may report the
// same amounts again.
void PrototypeLogic::ForceCurrencyRefresh() {
  const Player& player = *PlayerMatchData();
  PlasmaProductionChanged.Raise(player.CurrentPlasmaLevel(), player.PlasmaIncreaseCost(),
                                player.PlasmaIncreaseRate());
  GoldChanged.Raise(player.CurrentGoldAcquired());
}

void PrototypeLogic::NoteBastionReached(LaneId lane) {
  const Player* player = PlayerMatchData();
  // A negative lane is ruled out before the team test. The flag is only ever set here, so one leak
  // on the player's team is enough.
  if (player && lane >= 0 && LaneUtility::IsSameTeam(lane, player->LaneID()))
    lastWaveReportData.teamLaneLost = true;
}

bool PrototypeLogic::IsPlayerLookingAtAnotherLane() const {
  // Without a record this answers true, which also makes CheckCardPlaceability's first condition
  // hold.
  return !PlayerMatchData() || HeroLane() != watchedLane;
}

LaneId PrototypeLogic::HeroLane() const {
  if (playerHero && playerHero->Unit().currentLane != kNoLane) return playerHero->Unit().currentLane;
  return PlayerMatchData() ? PlayerMatchData()->CurrentHeroLane : kNoLane;
}

void PrototypeLogic::LaneSwitchTransitionFinish(LaneId lane) {
  // The order matters when the lane is already the watched one: it is turned down, then up again.
  // The other way round it would be left at the unobserved rate.
  SetUnitSendRateForLane(watchedLane, kUnitSendRateForUnobservedLane);
  SetUnitSendRateForLane(lane, kUnitSendRateForObservedLane);
  // Must be set before the next two calls, since both compare against the watched lane.
  watchedLane = lane;
  CheckCardPlaceability(lane);
  FinishedLaneTransition.Raise(lane, !IsPlayerLookingAtAnotherLane());
}

void PrototypeLogic::SetUnitSendRateForLane(LaneId lane, int sendRate) {
  Server().SetUnitSendRateForLane(lane, sendRate);
}

void PrototypeLogic::FocusUnitSendRateOnLane(LaneId focus) {
  // With 4 lanes and a focus of 2, lanes 0, 1 and 3 get the unobserved rate. A focus outside the
  // range turns every lane down.
  for (LaneId lane = 0; lane < Service::MatchSettings()->LanesToCreate; ++lane) {
    SetUnitSendRateForLane(lane,
                           lane == focus ? kUnitSendRateForObservedLane : kUnitSendRateForUnobservedLane);
  }
}

void PrototypeLogic::CheckCardPlaceability(LaneId ownerLane) {
  if (!PlayerMatchData()) return;
  const LaneId ownLane = PlayerMatchData()->LaneID();
  // Events in other lanes can't change the answer. With own lane 0 and watched lane 2, a fallen
  // unit of lane 3 leaves the flag alone.
  if (ownerLane != watchedLane && ownerLane != ownLane) return;
  // Cards are blocked only when the player watches the hero's lane while their own lane has
  // neither a battle nor a living hero.
  isAbleToPlaceCards = IsPlayerLookingAtAnotherLane() || LaneUtility::IsThereBattleAtLane(ownLane) ||
                       LaneUtility::IsHeroAlive(ownLane);
}

void PrototypeLogic::UnitInstantiated(UnitInfo& unit, LaneId lane) {
  if (unit.IsHero()) HeroInstantiated(unit, lane);
  // A death can end the battle or take the hero, both of which decide whether cards can be placed,
  // so the flag is worked out again for the lane of the unit's creator.
  unit.UnitDefeated.Add(*this, [this](UnitInfo& fallen) { CheckCardPlaceability(fallen.CreatorLaneID()); });
  UnitCreated.Raise(unit, lane);
}

void PrototypeLogic::HeroInstantiated(UnitInfo& unit, LaneId lane) {
  // Uses the lane from the match settings, so the test doesn't depend on the replicated record.
  const bool isOwn = lane == Service::MatchSettings()->PlayerLaneID;
  HeroicUnitController& hero = *unit.Hero();
  // Comes first, so the hero is initialized before the camera, the tracker or a listener receives
  // it.
  hero.Init(!isOwn);
  if (isOwn) {
    playerHero = hero;
    HeroUnitPlaced.Raise(unit);
    cameraFsm->SetTarget(hero);
    hero.ChangedLane.Add(*cameraFsm, &CameraFSM::HeroTeleported);
  }
  if (heroUnitTracker) heroUnitTracker->AddHeroUnit(unit, lane);
}

void PrototypeLogic::LaneLifeUpdateReceived(const std::vector<LaneLife>& laneLifes) {
  for (const LaneLife& life : laneLifes) {
    // Until the record arrives no lane counts as the player's own, and all updates go out as an
    // opponent's.
    const bool isOwn = PlayerMatchData() && life.LaneID == PlayerMatchData()->LaneID();
    (isOwn ? UpdatePlayerLaneLife : UpdateOpponentLaneLife).Raise(life);
  }
}

void PrototypeLogic::UpgradePlasmaProduction() {
  const Player* player = PlayerMatchData();
  // The price is checked here to choose the sound and to spare a hopeless request. Gold equal to
  // the price is enough: 50 gold buys a cost of 50. Nothing is deducted locally; PollCurrencies
  // reports the change once the record shows it.
  const bool isAffordable = player && player->CurrentGoldAcquired() >= player->PlasmaIncreaseCost();
  if (isAffordable) Server().UpgradePlasmaProduction();
  Audio::Play((isAffordable ? plasmaUpgradeSuccessSoundGroupName : plasmaUpgradeFailureSoundGroupName).name);
}

void PrototypeLogic::GrantOnboardingBonusResources(int gold, int plasmaCharges) {
  Server().GrantOnboardingBonusResources(gold, plasmaCharges);
}

void PrototypeLogic::GiveAssistantsGold(int gold) {
  // Only the gold is requested, with 0 plasma charges. The event lets the interface present it as
  // a gift without waiting for the server.
  GrantOnboardingBonusResources(gold, 0);
  AssistantGaveGold.Raise(gold);
}

void PrototypeLogic::AdjustResistanceLossMultiplier(float multiplier) {
  Server().AdjustResistanceLossMultiplier(multiplier);
}

void PrototypeLogic::AdjustEnemyStatMultiplier(float multiplier) {
  Server().AdjustUnitHealth(kTutorialEnemyLane, UnitFaction::Defender, multiplier);
}

void PrototypeLogic::AdjustVoidStatMultiplier(float multiplier) {
  Server().AdjustUnitHealth(kEveryLane, UnitFaction::Attacker, multiplier);
}

// Stops the local heroes and marks the fight as held before asking the server to do the same. The
// tracker must be set.
void PrototypeLogic::PauseUnits() {
  for (const Handle<HeroicUnitController>& hero : heroUnitTracker->GetAllHeroes())
    hero->StateMachine().Pause();
  MatchContext::Current().isFightHeld = true;
  Server().PauseUnitsServer();
}

void PrototypeLogic::UnpauseUnits(bool forcePlayerHeroSeek) {
  // Cleared before the state machines resume, so a hero that starts again doesn't find the fight
  // still held.
  MatchContext::Current().isFightHeld = false;
  for (const Handle<HeroicUnitController>& hero : heroUnitTracker->GetAllHeroes()) {
    hero->StateMachine().Unpause(forcePlayerHeroSeek);
  }
  Server().UnpauseUnitsServer();
}

void PrototypeLogic::BuildPhaseTimerAdjustment(float seconds) {
  // Raised before the request goes out, so the local countdown needn't wait for the server's
  // reply.
  BuildTimeAdjusted.Raise(seconds);
  Server().BuildPhaseTimerAdjustment(seconds);
}

}  // namespace vorrak
