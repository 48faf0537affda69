/*
 * Runs the cycle of build and combat phases and ends the match. Update watches the build deadline
 * and starts SwitchToCombat; in combat it checks each lane until every player's wave is dead, and
 * then DelayWaveEnd either opens the next build phase or calls EndMatch. The handle phaseChange
 * holds whichever of these two routines is under way, so that they never overlap. Other systems
 * report deaths, losses and bounties through the Register methods, which update the players or
 * pass the event to TugOfWar.
 */
#include "match/flow/server_game_logic.h"

#include <algorithm>

#include "core/log.h"
#include "core/math_helpers.h"
#include "engine/engine.h"
#include "match/end/match_end_processor.h"
#include "match/flow/lane_life_reporter.h"
#include "match/flow/tug_of_war.h"
#include "match/flow/unit_send_rates.h"
#include "match/flow/wave_settlement.h"
#include "match/lanes/enemy_wave_spawner.h"
#include "match/lanes/lane.h"
#include "match/protocol/server_debug_logging.h"
#include "match/server/connection_tracker.h"
#include "match/server/network_game_server.h"
#include "match/server/server_match_network_operations_fascade.h"
#include "net/network.h"
#include "skills/casters/skills_container.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/lanes/teleport_point_references.h"
#include "units/mods/unit_status_mod.h"
#include "units/movement/unit_teleporter.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// Seconds that the clients' animations take: into and out of a build phase, and for a wave's charge.
constexpr float kBuildPhaseSwitchAnimConcession = 2.3f;
constexpr float kChargeDelay = 2.5f;
constexpr float kBossChargeDelay = 2.9f;

float ServerTime() {
  return static_cast<float>(Network::ServerTime());
}

bool IsPermanent(const UnitStatusMod& mod) {
  return mod.IsPermanent();
}

// A lane may have no player, in which case nothing is counted. At 32767 the counter stays where it
// is instead of wrapping to a negative number.
void CountOne(Player* player, std::int16_t Player::* counter) {
  if (player) player->*counter = SaturateToInt16(player->*counter + 1);
}

}  // namespace

VORRAK_TYPE(ServerGameLogic);

void ServerGameLogic::Describe(Type<ServerGameLogic>& type) {
  type.Field("waveSpawner", &ServerGameLogic::waveSpawner)
      .Field("reportWaveDeadDelay", &ServerGameLogic::reportWaveDeadDelay)
      .Field("buildPhaseMaxTime", &ServerGameLogic::buildPhaseMaxTime)
      .Field("startingWave", &ServerGameLogic::startingWave)
      .Field("startingPlayerGold", &ServerGameLogic::startingPlayerGold)
      .Method("ForceTeamAWin", &ServerGameLogic::ForceTeamAWin)
      .Method("ForceTeamBWin", &ServerGameLogic::ForceTeamBWin);
}

void ServerGameLogic::Awake() {
  // A second instance leaves before it can replace the first as the match's authority or subscribe
  // to anything.
  if (InstanceOf<ServerGameLogic>()) return Destroy();
  InstanceOf<ServerGameLogic>() = this;
  MatchContext::Current().authority = this;
  heroServerTracker.emplace(Server().PlayersInCurrentMatch());
  Sibling<MatchServerConnectionTracker>().PlayerLeft.Add(*this, &ServerGameLogic::RecallHeroOf);
  if (World::Current().options.isEditor) SetWave(startingWave);
}

void ServerGameLogic::Update() {
  if (!isMatchRunning) return;
  const MatchPhase phase = MatchContext::Current().phase;
  if (phase == MatchPhase::Build) {
    // The phase stays Build during the whole charge delay, so the running routine has to be
    // checked here or the switch would start again.
    if (phaseChange.IsRunning() || !buildDeadline || Network::ServerTime() <= *buildDeadline) return;
    buildDeadline.reset();
    phaseChange = StartRoutine(SwitchToCombat());
  } else if (phase == MatchPhase::Combat) {
    for (const auto& player : Server().PlayersInCurrentMatch()) {
      if (!player->hasCompletedAttackPhase) CheckForWaveDead(*player);
    }
    // Still counts while DelayWaveEnd waits, as the phase is Combat until the next build phase
    // opens.
    lastCombatPhaseDuration += Time::Delta();
  }
}

int ServerGameLogic::CurrentWaveNumber() const {
  // Past the end of the list this stays at the last index: with 20 waves, wave 25 gives 19.
  return std::min(Wave(), static_cast<int>(waveSpawner->waves.size()) - 1);
}

void ServerGameLogic::SetWave(int wave) {
  // The new number is stored before the event is raised, so listeners read the same value they are
  // given. Setting the same wave again raises nothing.
  if (std::exchange(MatchContext::Current().wave, wave) != wave) WaveChanged.Raise(wave);
}

UnitCollection::Units ServerGameLogic::AliveUnits() {
  UnitCollection::Units units;
  for (const LaneId id : LaneUtility::RegisteredLanes()) {
    std::ranges::move(LaneUtility::Get(id)->GetAliveUnits(), std::back_inserter(units));
  }
  return units;
}

// endTime is in server time. A build phase override replaces it, counted from now.
void ServerGameLogic::StartBuildPhase(float endTime) {
  Log::Message("Combat phase duration: {} seconds.", FloatText(std::exchange(lastCombatPhaseDuration, 0.0f)));
  ServerDebugLogging::MatchEnteringBuildPhase();
  buildDeadline = buildPhaseOverride ? ServerTime() + *buildPhaseOverride : endTime;
  MatchContext& match = MatchContext::Current();
  match.phase = MatchPhase::Build;
  for (const auto& hero : Heroes().GetAll()) hero->StopAllActivity();
  // Permanent mods only pause for the build phase and are resumed by StartCombatPhase, which
  // inactivates all the others.
  for (const auto& unit : AliveUnits()) unit->Mods().PauseMods(IsPermanent);

  // The wave number rises as the build phase opens, not when combat starts. Everything below
  // already sees the coming wave, and the one just fought is Wave() - 1.
  SetWave(Wave() + 1);
  // Before wave 1 nothing has been fought, so there is nothing to settle.
  if (Wave() > 1) Sibling<WaveSettlement>().SettleAllLanes();
  ServerDebugLogging::MatchWaveUpdated(Wave() - 1);
  StartWaveSpawning();

  for (const auto& player : Server().PlayersInCurrentMatch()) player->CurrentHeroLane = player->LaneID();
  // Forced, because a measurement shortly before would otherwise make the throttle drop this one.
  Sibling<LaneLifeReporter>().UpdateLaneLifeValues(true);
  UnitSendRates::ResetUnitSendRate();
  // Raised once phase, wave and hero lanes are all up to date, so that listeners see the new phase
  // complete.
  match.MatchPhaseChanged.Raise(MatchPhase::Build);
  Sibling<WaveSettlement>().PayEndOfWaveBonuses();
}

void ServerGameLogic::StartWaveSpawning() {
  const std::vector<LaneId> lanes = LaneUtility::RegisteredLanes();
  // The spawner has to know who takes part before the first SpawnWave routine of an endless wave
  // starts.
  if (waveSpawner->IsInEndlessWave(Wave())) waveSpawner->SetPlayersInEndlessWave(lanes);
  for (const LaneId lane : lanes) waveSpawner->StartRoutine(waveSpawner->SpawnWave(Wave(), lane));
}

// Affects the phase now running and every later one. Calling it with 60 at server time 100 moves
// the current deadline to 160.
void ServerGameLogic::OverrideBuildPhaseLength(float seconds) {
  buildPhaseOverride = seconds;
  buildDeadline = ServerTime() + seconds;
}

Task ServerGameLogic::SwitchToCombat() {
  const bool isBossWave = waveSpawner->CheckIfBossWave(Wave());
  const float delay = isBossWave ? kBossChargeDelay : kChargeDelay;
  Clients().ChangeMatchPhaseToCombat(isBossWave, delay);
  // Listeners hear of combat before the delay, while the stored phase changes only after it, in
  // StartCombatPhase. MatchStarter uses this gap to place missing bastions before the fighting
  // begins.
  MatchContext::Current().MatchPhaseChanged.Raise(MatchPhase::Combat);
  co_await Seconds(delay);
  StartCombatPhase();
}

void ServerGameLogic::StartCombatPhase() {
  ServerDebugLogging::MatchEnteringCombatPhase();
  MatchContext::Current().phase = MatchPhase::Combat;
  for (const auto& unit : AliveUnits()) {
    unit->Skills().ResetCoolDowns();
    unit->Mods().InactivateMods(std::not_fn(IsPermanent));
    unit->Mods().ResumeMods(IsPermanent);
  }
  MatchContext::Current().CombatStarted.Raise();
}

void ServerGameLogic::CheckForWaveDead(Player& player) {
  const Handle<Lane> lane = LaneUtility::Get(player.LaneID());
  // A lane can be empty between two spawns, so its wave counts as dead only once spawning has
  // finished.
  if (!lane || !waveSpawner->IsWaveFinishedSpawning() || !lane->IsWaveDead()) return;

  LogInfo("Player: {} wave dead.", player.accountName);
  // Keeps Update from checking this player again in the same wave. DelayWaveEnd clears it.
  player.hasCompletedAttackPhase = true;
  const bool isEveryoneDone = std::ranges::all_of(
      Server().PlayersInCurrentMatch(), [](const auto& other) { return other->hasCompletedAttackPhase; });
  if (isEveryoneDone && !phaseChange.IsRunning()) phaseChange = StartRoutine(DelayWaveEnd());
}

Task ServerGameLogic::DelayWaveEnd() {
  co_await Seconds(reportWaveDeadDelay);
  // The last wave before the endless ones is decisive: the match ends here and TugOfWar names the
  // winner.
  if (waveSpawner->IsInEndlessWave(Wave() + 1)) {
    EndMatch(Sibling<TugOfWar>().DeterminePossibleWinningTeam(true));
    co_return;
  }

  // Leaves time for the animation at both ends. At server time 100 with a build time of 20,
  // clients get a start of 102.3 and an end of 124.6.
  const float start = ServerTime() + kBuildPhaseSwitchAnimConcession;
  const float end = start + buildPhaseMaxTime + kBuildPhaseSwitchAnimConcession;
  for (const auto& player : Server().PlayersInCurrentMatch()) {
    // No wait may come between this reset and StartBuildPhase. Update would still find the phase
    // Combat and the wave dead, and would mark the players as done again.
    player->hasCompletedAttackPhase = false;
    Clients().ChangeMatchPhaseToBuild(player->networkPlayer, player->hasZuvodivBeenLostThisWave, start, end);
  }
  ServerDebugLogging::MatchEnteringBuildPhase();
  StartBuildPhase(end);
}

// A hero that no one steers never fights, so two of them in one lane would keep its wave alive for ever.
void ServerGameLogic::RecallHeroOf(Player& player) {
  const LaneId home = player.LaneID();
  const Handle<HeroicUnitController> hero = Heroes().GetHeroByLaneId(home);
  // Nothing to do for a hero that is already at home, or for a player without one.
  if (!isMatchRunning || !hero || hero->Unit().currentLane == home) return;
  const Vec3 arrival = TeleportPointReferences::ArrivalPoint(home, home);
  player.CurrentHeroLane = home;
  hero->ChangeHeroLaneOnServer(home, arrival, hero->Position(), Network::ServerTime());
  hero->Unit().Teleporter().Teleport(arrival);
}

void ServerGameLogic::EndMatch(TEAM_ID winningTeam) {
  // The first result stands: a second call, from whatever source, changes nothing.
  if (!isMatchRunning) return;
  LogInfo("Match over at wave {}", Wave());
  isMatchRunning = false;
  hasMatchEnded = true;
  // A pending switch would otherwise open another phase after the end.
  phaseChange.Stop();
  waveSpawner->StopRoutines();

  for (const auto& player : Server().PlayersInCurrentMatch())
    player->matchWon = player->TeamID() == winningTeam;
  // Reads matchWon, so it has to follow the loop above.
  WriteTeamWinLoseStatesToLog();
  // A local match stops here: it grants no rewards and its units stay on the field.
  if (Server().IsLocalMatch()) return;

  // Handed over before the units are destroyed, with the wave and guardian usage as they stood at
  // the end.
  Sibling<MatchEndProcessor>().Process({.players = Server().PlayersInCurrentMatch(),
                                        .canGrantBonuses = Server().CanGrantBonuses(),
                                        .waveReached = Wave(),
                                        .timeZoneOffset = Server().Config().timeZoneOffset,
                                        .encodedUsage = guardianUsage.GetEncoded()});
  DestroyAllUnits();
  Log::Message("Processing Match End logic with bonus?? {}", BoolText(Server().CanGrantBonuses()));
}

void ServerGameLogic::WriteTeamWinLoseStatesToLog() {
  std::vector<std::string> winners;
  std::vector<std::string> losers;
  for (const auto& player : Server().PlayersInCurrentMatch()) {
    ServerDebugLogging::PlayerWonLost(*player);
    (player->matchWon ? winners : losers).push_back(ServerDebugLogging::Label(*player));
  }
  ServerDebugLogging::MatchWinningTeam(winners);
  ServerDebugLogging::MatchLosingTeam(losers);
}

void ServerGameLogic::DestroyAllUnits() {
  // Inactive units are included, so that disabled ones are removed from the network too.
  for (const auto& unit : FindComponents<UnitInfo>(Inactive::Include)) Network::Destroy(unit->View());
}

Player* ServerGameLogic::GetPlayer(LaneId lane) {
  return Server().GetPlayer(lane);
}

Player* ServerGameLogic::GetPlayer(Peer connection) {
  return Server().GetPlayer(connection);
}

int ServerGameLogic::NumTotalParticipants() const {
  return Server().NumTotalParticipants();
}

std::vector<Peer> ServerGameLogic::GetPlayersExcept(Peer sender) {
  return Server().GetPlayersExcept(sender);
}

void ServerGameLogic::RegisterHeroDeath(LaneId lane) {
  CountOne(GetPlayer(lane), &Player::heroDeaths);
}

void ServerGameLogic::RegisterHeroKill(LaneId lane) {
  CountOne(GetPlayer(lane), &Player::heroKills);
}

void ServerGameLogic::RegisterMatchUnitLost(LaneId lane) {
  CountOne(GetPlayer(lane), &Player::unitsLost);
}

// The kill is counted and the bounty paid to the player of the given lane. Without a player there,
// both are dropped.
void ServerGameLogic::RegisterMatchUnitDefeated(std::int16_t bounty, LaneId lane) {
  Player* player = GetPlayer(lane);
  CountOne(player, &Player::unitsDefeated);
  if (player) player->GrantGold(bounty);
}

void ServerGameLogic::RegisterLaneLost(LaneId lane, int resistanceLoss) {
  // Losses reported after the end are ignored, so they cannot alter a match already decided.
  if (isMatchRunning) Sibling<TugOfWar>().RegisterLaneLost(lane, resistanceLoss);
}

void ServerGameLogic::RegisterZuvodivVorrak(UnitInfo& unit, LaneId lane, bool lastUnit) {
  if (isMatchRunning) Sibling<TugOfWar>().RegisterZuvodivVorrak(unit, lane, lastUnit);
}

void ServerGameLogic::ReportHeroDeath(LaneId killerLane, LaneId victimLane, LaneId eventLane,
                                      bool killedByVoid) {
  Clients().ReportHeroDeath(killerLane, victimLane, eventLane, killedByVoid);
}

void ServerGameLogic::SpawnAurumFloatingNumber(int number, Vec3 position, LaneId lane) {
  Clients().SpawnAurumFloatingNumber(number, position, lane);
}

void ServerGameLogic::SpawnEvadeFloatingText(UnitFaction faction, Vec3 position, LaneId lane) {
  Clients().SpawnEvadeFloatingText(faction, position, lane);
}

}  // namespace vorrak
