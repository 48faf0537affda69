#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client_match/model/wave_end_report.h"
#include "content/player/player.h"
#include "engine/clock.h"
#include "engine/scene.h"
#include "match/lanes/lane_life.h"
#include "presentation/match_model.h"

namespace vorrak {

class CameraFSM;
class HeroUnitTracker;
class MatchGestureTracker;
class UnitConstructionManager;
class UnitInfo;
class WaveTextEmitter;

// The client's model of one match. It follows the server's calls, never changes the match by itself, and
// raises the events that the interface, the camera and the construction grid live by.
// MatchStarted, MatchPhaseChanged and MatchEnded are in IMatchModel.
class PrototypeLogic : public Component, public IMatchModel {
 public:
  static void Describe(Type<PrototypeLogic>& type);

  // Empty outside the match scene.
  static Handle<PrototypeLogic> Instance();
  // This player's replicated record. Null until the server has sent it, which is before the match starts.
  static Player* PlayerMatchData();
  static LaneId GetEnemyLaneID();

  MatchPhase CurrentMatchPhase() override { return MatchContext::Current().phase; }
  void SetCurrentMatchPhase(MatchPhase phase) override { MatchContext::Current().phase = phase; }
  const Player* OwnPlayer() override { return PlayerMatchData(); }
  Handle<HeroicUnitController> PlayerHero() override { return playerHero; }
  bool WasLaneLostInLastWave() override { return lastWaveReportData.laneLost; }
  bool WasTeamLaneLostInLastWave() override {
    return lastWaveReportData.laneLost || lastWaveReportData.teamLaneLost;
  }
  // A wave unit reached the bastion of that lane.
  void NoteBastionReached(LaneId lane);
  LaneId LanePlayerIsLookingAt() override { return watchedLane; }
  void LaneSwitchTransitionFinish(LaneId lane) override;

  // The number of build phases begun.
  int WaveNumber() const { return MatchContext::Current().wave; }
  bool IsBossWave() const { return isBossWave; }
  int PlayersInMatch() const { return playersInMatch; }
  // In server seconds.
  float BuildPhaseStartTime() const { return buildPhaseStartTime; }
  float BuildPhaseEndTime() const { return buildPhaseEndTime; }
  // From the end of the charge until the next build phase.
  bool CanAllowInput() const { return canAllowInput; }
  bool IsAbleToPlaceCards() const { return isAbleToPlaceCards; }
  // Another than the one that the hero is in.
  bool IsPlayerLookingAtAnotherLane() const;
  // The lane where the player's hero stands. The player's record names it too, but comes from the server on
  // its own schedule, before the hero's jump or after it; only a hero not placed yet is taken at its word.
  LaneId HeroLane() const;
  bool HasMatchEnded() const { return hasMatchEnded; }
  bool DidWin() const { return didWin; }
  const WaveEndReportData& LastWaveReportData() const { return lastWaveReportData; }

  // The course of the match, as the server announces it.
  void SetupDynamicSoundGroups(const std::vector<std::string>& unitAssetIDs);
  void InitializeMatch(int numOfPlayers);
  void BeginMatch(float startTime, float endTime);
  void StartBuildPhase(bool laneLost, float startTime, float endTime);
  void StartCombatPhase(bool isBoss, float chargeDelay);
  // The fight starts, once the combat phase's charge delay has passed: the hero and the cards take input.
  void OpenInput();
  void MatchHasEnded(bool won);
  void UnitInstantiated(UnitInfo& unit, LaneId lane);
  void LaneLifeUpdateReceived(const std::vector<LaneLife>& laneLifes);
  // From the countdown on screen. At 1, a hero that has not been placed is placed for the player.
  void OnBuildPhaseTimeRemaningChanged(int timeRemaining);

  // Requests. Their outcome shows in the player's record.
  void UpgradePlasmaProduction();
  void SetUnitSendRateForLane(LaneId lane, int sendRate);
  void FocusUnitSendRateOnLane(LaneId lane);

  // The tutorial's requests, which the server heeds only with one human in the match.
  void GrantOnboardingBonusResources(int gold, int plasmaCharges);
  // Gold that the player is shown as the assistant's gift.
  void GiveAssistantsGold(int gold);
  void AdjustResistanceLossMultiplier(float multiplier);
  void AdjustEnemyStatMultiplier(float multiplier);
  void AdjustVoidStatMultiplier(float multiplier);
  void PauseUnits();
  void UnpauseUnits(bool forcePlayerHeroSeek);
  void BuildPhaseTimerAdjustment(float seconds);

  Event<std::int16_t> GoldChanged;
  // With the level, and the price and the rate of the next.
  Event<std::int16_t, std::int16_t, float> PlasmaProductionChanged;
  // For any player: their lane, and their rate as a multiple of the first level's.
  Event<LaneId, float> PlasmaProductionUpgraded;
  // Comes before the phase changes. The build phase's two times are set by then.
  Event<int> WaveChanged;
  Event<> CombatStarted;
  // With the lane now watched, and whether the hero is in it.
  Event<LaneId, bool> FinishedLaneTransition;
  // The player's own lane has been set up, and their record is there.
  Event<> PlayerInitialized;
  Event<> PlayerDisconnected;
  Event<UnitInfo&> HeroUnitPlaced;
  Event<UnitInfo&, LaneId> UnitCreated;
  Event<> FailedToInstantiatedGuardian;
  Event<PlayerEndOfWaveBonuses> ReceivedEndOfWaveBonus;
  Event<int> ReceievedOpposingLaneDefeatBonus;
  // The tutorial's assistant gave the player that much gold, which the server then grants.
  Event<int> AssistantGaveGold;
  Event<int> ReceivedCardKillsBonus;
  Event<LaneLife> UpdatePlayerLaneLife;
  Event<LaneLife> UpdateOpponentLaneLife;
  Event<float> BuildTimerUpdate;
  // The tutorial has made the build phase end that many seconds from now.
  Event<float> BuildTimeAdjusted;
  // With the resistance of teams A and B, the lane that leaked, and whether its wave is lost by it.
  Event<int, int, LaneId, bool> TugOfWarValueChanged;
  // Answered by the lane map: whether it shows that lane as won or lost.
  Query<bool, LaneId> IsLaneShownLocked;

 private:
  void Awake() override;
  void Start() override;
  void Update() override { PollCurrencies(); }
  void OnDisable() override;
  void OnDestroy() override;

  void PollCurrencies();
  void ForceCurrencyRefresh();
  void CheckCardPlaceability(LaneId ownerLane);
  void HeroInstantiated(UnitInfo& unit, LaneId lane);
  void AssignAndSituatePlayerOnLane(LaneId laneId);
  void EnterPhase(MatchPhase phase);
  Task ResetLanes();
  Task OpenInputAfter(float chargeDelay);

  Sound plasmaUpgradeSuccessSoundGroupName;
  Sound plasmaUpgradeFailureSoundGroupName;
  Template waveTextEmitterPrefab;
  Handle<HeroUnitTracker> heroUnitTracker;
  Handle<MatchGestureTracker> gestureTracker;
  Handle<UnitConstructionManager> unitConstruction;
  Handle<CameraFSM> cameraFsm;
  Handle<GameObject> ZuvodivSpawnPosition;
  Template ZuvodivPrefab;

  Handle<WaveTextEmitter> waveTextEmitter;
  Handle<HeroicUnitController> playerHero;
  WaveEndReportData lastWaveReportData;
  LaneId watchedLane = 0;
  int playersInMatch = 0;
  float buildPhaseStartTime = 0;
  float buildPhaseEndTime = 0;
  std::int16_t lastFrameGoldAmt = 0;
  std::int16_t lastFramePlasmaLevel = 0;
  DateTime matchStartTime;
  bool isBossWave = false;
  bool canAllowInput = false;
  bool isAbleToPlaceCards = false;
  bool hasMatchEnded = false;
  bool didWin = false;
};

}  // namespace vorrak
