#pragma once

#include <optional>

#include "content/catalogs/match_catalogs.h"
#include "match/lanes/unit_collection.h"
#include "match/protocol/guardian_match_usage.h"
#include "match/server/hero_server_tracker.h"
#include "match/server/match_component.h"
#include "units/match_authority.h"
#include "units/match_context.h"

namespace vorrak {

// The clock of a match: build phase, combat phase, next wave, end. The rules that apply along the way are the
// components beside it, and it is the simulation's door to them. The phase and the wave themselves are kept
// in MatchContext.
class ServerGameLogic : public MatchComponent, public IMatchAuthority, public MatchCatalogs {
 public:
  static void Describe(Type<ServerGameLogic>& type);

  // From "StartMatch" to the end of the match.
  bool IsMatchRunning() const override { return isMatchRunning; }
  bool HasMatchEnded() const { return hasMatchEnded; }
  // 0 until the first build phase.
  static int Wave() { return MatchContext::Current().wave; }
  // The wave, capped at the last index of the wave list. As an index it names the wave after this one.
  int CurrentWaveNumber() const;

  EnemyWaveSpawner& WaveSpawner() const { return *waveSpawner; }
  HeroServerTracker& Heroes() { return heroServerTracker.value(); }
  GuardianMatchUsage& GuardianUsage() { return guardianUsage; }
  // Lane by lane.
  static UnitCollection::Units AliveUnits();

  void StartRunning() { isMatchRunning = true; }
  // The deadline is in server seconds.
  void StartBuildPhase(float endTime);
  // The running build phase ends that many seconds from now, and each later one is that long.
  void OverrideBuildPhaseLength(float seconds);
  // Only the first call counts. With no team as the winner, everyone has lost.
  void EndMatch(TEAM_ID winningTeam);

  Player* GetPlayer(LaneId lane) override;
  Player* GetPlayer(Peer connection) override;
  int NumTotalParticipants() const override;
  std::vector<Peer> GetPlayersExcept(Peer sender) override;
  const EconomyCatalog& Economy() override { return economyCatalog.value(); }
  void RegisterHeroDeath(LaneId lane) override;
  void RegisterHeroKill(LaneId lane) override;
  void RegisterMatchUnitLost(LaneId lane) override;
  void RegisterMatchUnitDefeated(std::int16_t bounty, LaneId lane) override;
  void RegisterLaneLost(LaneId lane, int resistanceLoss) override;
  void RegisterZuvodivVorrak(UnitInfo& unit, LaneId lane, bool lastUnit) override;
  void ReportHeroDeath(LaneId killerLane, LaneId victimLane, LaneId eventLane, bool killedByVoid) override;
  void SpawnAurumFloatingNumber(int number, Vec3 position, LaneId lane) override;
  void SpawnEvadeFloatingText(UnitFaction faction, Vec3 position, LaneId lane) override;

  Event<int> WaveChanged;

 private:
  void Awake() override;
  void Update() override;

  void SetWave(int wave);
  Task SwitchToCombat();
  void StartCombatPhase();
  void CheckForWaveDead(Player& player);
  Task DelayWaveEnd();
  void StartWaveSpawning();
  void RecallHeroOf(Player& player);
  void ForceTeamAWin() { EndMatch(TEAM_ID::TeamA); }
  void ForceTeamBWin() { EndMatch(TEAM_ID::TeamB); }
  static void WriteTeamWinLoseStatesToLog();
  static void DestroyAllUnits();

  Handle<EnemyWaveSpawner> waveSpawner;
  // Seconds from the last lane's last kill to the end of the wave.
  float reportWaveDeadDelay = 1;
  // Of every build phase but the first, without the time given to the clients' animations.
  float buildPhaseMaxTime = 10;
  // Applies only to a run from the developer tools.
  int startingWave = 0;

  std::optional<HeroServerTracker> heroServerTracker;
  GuardianMatchUsage guardianUsage;
  bool isMatchRunning = false;
  bool hasMatchEnded = false;
  // In server seconds; absent once it has passed.
  std::optional<float> buildDeadline;
  std::optional<float> buildPhaseOverride;
  // The charge before a combat phase, or the pause after one.
  Routine phaseChange;
  float lastCombatPhaseDuration = 0;
};

}  // namespace vorrak
