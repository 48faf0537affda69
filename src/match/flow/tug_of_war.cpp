/*
 * Charges a team's resistance for what gets through in a lane, and ends the match once that
 * decides it. A single attacker and a destroyed bastion come in by separate calls, but both mark
 * the lane lost, book the loss and tell the clients, and look for a winner last, when the new
 * values are in place. The per-wave flag on the player links the two calls, and the wave
 * settlement clears it.
 */
#include "match/flow/tug_of_war.h"

#include "core/log.h"
#include "core/math_helpers.h"
#include "engine/engine.h"
#include "match/flow/server_game_logic.h"
#include "match/lanes/enemy_wave_spawner.h"
#include "match/protocol/server_debug_logging.h"
#include "match/server/network_game_server.h"
#include "match/server/server_match_network_operations_fascade.h"
#include "units/lanes/lane_utility.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr float kFullResistance = 200;
// What the last attacker of a lane costs on top of its own loss.
constexpr int kOneVOneBaseLeakAmount = 15;

// Truncation puts the limit above zero: 2 of 200 is 1% and still stands, while 1 is 0.5%,
// truncates to 0 and has fallen.
bool HasFallen(int resistance) {
  return Truncate(TugOfWar::ResistanceToPercent(resistance)) < 1;
}

bool IsTeamA(LaneId lane) {
  return LaneUtility::GetTeamForLane(lane) == TEAM_ID::TeamA;
}

}  // namespace

VORRAK_TYPE(TugOfWar);

void TugOfWar::Describe(Type<TugOfWar>& type) {
  type.Field("teamAResistance", &TugOfWar::teamAResistance)
      .Field("teamBResistance", &TugOfWar::teamBResistance)
      .Field("bossLeakMultiplier", &TugOfWar::bossLeakMultiplier)
      .Field("voidLeakMultiplier", &TugOfWar::voidLeakMultiplier);
}

float TugOfWar::ResistanceToPercent(int resistance) {
  return static_cast<float>(resistance) / kFullResistance * 100;
}

void TugOfWar::RegisterZuvodivVorrak(UnitInfo& unit, LaneId lane, bool lastUnit) {
  // With the default multipliers a tier 3 boss costs 3 * 4 = 12, and another attacker of that tier
  // 3.
  const int loss =
      unit.Data().tier * (Contains(unit.assetID, "boss") ? bossLeakMultiplier : voidLeakMultiplier);
  Player* player = Server().GetPlayer(lane);
  ServerDebugLogging::ZuvodivVorrak(player ? player->networkPlayer : Peer());
  unit.Stats().SetCurrentHp(0);
  unit.DestroyUnit();

  // The lane is marked once a wave, but the loss below is charged for each attacker.
  if (player && !player->hasZuvodivBeenLostThisWave) MarkLaneLost(*player);
  ProcessNewTugOfWarValues(lane, loss, lastUnit);
  EndMatchIfDecided(lane);
}

void TugOfWar::RegisterLaneLost(LaneId lane, int resistanceLoss) {
  Player* player = Server().GetPlayer(lane);
  ServerDebugLogging::PlayerLostZuvodiv(player ? player->networkPlayer : Peer());
  // Once the lane is marked for this wave, the fall of the bastion costs nothing more.
  if (player && player->hasZuvodivBeenLostThisWave) return;

  ProcessNewTugOfWarValues(lane, resistanceLoss, false);
  if (player) MarkLaneLost(*player);
  EndMatchIfDecided(lane);
}

void TugOfWar::MarkLaneLost(Player& player) {
  ++player.lanesLost;
  player.hasZuvodivBeenLostThisWave = true;
  // An endless wave still counts the lost lane, but pays the opponent nothing.
  if (Waves().IsInEndlessWave(ServerGameLogic::Wave())) return;

  if (Player* opponent = Server().GetPlayer(LaneUtility::GetEnemyLaneId(player.LaneID()))) {
    GrantZuvodivGoldDestroyBonus(*opponent);
  } else {
    Log::Warning("Lane {} has no opponent to reward", player.LaneID());
  }
}

void TugOfWar::GrantZuvodivGoldDestroyBonus(Player& opponent) {
  ++opponent.lanesTaken;
  const auto waveCost = static_cast<float>(Waves().GetWaveCost(ServerGameLogic::Wave() - 1));
  const std::int16_t bonus =
      SaturateToInt16(RoundHalfToEven(waveCost * Catalog().AurumDestroyOpposingPlayerZuvodivMultiplier));
  opponent.GrantGold(bonus);
  Clients().OpposingLaneDefeatBonus(opponent.networkPlayer, bonus);
}

void TugOfWar::ProcessNewTugOfWarValues(LaneId lane, int resistanceLoss, bool lastInstance) {
  // The player's leaks take the raw loss, before the multiplier and without the last attacker's
  // extra.
  if (Player* player = Server().GetPlayer(lane)) player->AddLeaks(resistanceLoss);
  // Only the loss itself is scaled: 5 at a multiplier of 0.5 truncates to 2, and the last attacker
  // makes that 17, so 200 drops to 183.
  const int loss = SaturateToInt16(Truncate(static_cast<float>(resistanceLoss) * resistanceLossMultiplier));
  (IsTeamA(lane) ? teamAResistance : teamBResistance) -= loss + (lastInstance ? kOneVOneBaseLeakAmount : 0);
  Clients().UpdateTugOfWarClientUI(teamAResistance, teamBResistance, lane, lastInstance);
}

void TugOfWar::EndMatchIfDecided(LaneId losingLane) {
  // In an endless wave resistance still drops, but lost lanes decide. A draw is `None`, not
  // `Undefined`, so it ends the match too.
  const TEAM_ID winner = Waves().IsInEndlessWave(ServerGameLogic::Wave())
                             ? CheckForEndlessWaveWinner(losingLane)
                             : DeterminePossibleWinningTeam(false);
  if (winner != TEAM_ID::Undefined) Logic().EndMatch(winner);
}

TEAM_ID TugOfWar::CheckForEndlessWaveWinner(LaneId lane) {
  int& lostLanes = IsTeamA(lane) ? endlessWaveTeamALostLanes : endlessWaveTeamBLostLanes;
  // This loss counts before the comparison: with four participants a team's first gives 1 < 2 and
  // play goes on, and its second gives the other team the win.
  if (++lostLanes < Server().NumTotalParticipants() / 2) return TEAM_ID::Undefined;
  return IsTeamA(lane) ? TEAM_ID::TeamB : TEAM_ID::TeamA;
}

TEAM_ID TugOfWar::DeterminePossibleWinningTeam(bool matchEnd) const {
  if (matchEnd) {
    if (teamAResistance == teamBResistance) return TEAM_ID::None;
    return teamAResistance > teamBResistance ? TEAM_ID::TeamA : TEAM_ID::TeamB;
  }
  if (HasFallen(teamAResistance)) return HasFallen(teamBResistance) ? TEAM_ID::None : TEAM_ID::TeamB;
  return HasFallen(teamBResistance) ? TEAM_ID::TeamA : TEAM_ID::Undefined;
}

}  // namespace vorrak
