#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/bit_stream.h"

namespace vorrak {

class Player;

// The match's event log: one line for each event, after a UTC time stamp. Operators' tools read these
// texts, so their spelling is an interface.
class ServerDebugLogging {
 public:
  static void LogOutput(std::string_view logMessage);

  static void MatchStart();
  static void MatchEnd();
  static void MatchEnteringBuildPhase();
  static void MatchEnteringCombatPhase();
  // Takes the number of waves already played.
  static void MatchWaveUpdated(int waveNumber);
  static void MatchWinningTeam(std::span<const std::string> winningPlayers);
  static void MatchLosingTeam(std::span<const std::string> losingPlayers);
  static void MatchTugOfWarUpdated(std::uint8_t tugOfWar);
  static void MatchResistanceUpdated(int teamARes, int teamBRes, std::int8_t laneLost);
  static void MatchResultsSaveKey(std::string_view generatedKey);

  static void PlayerConnected(Peer peer);
  static void PlayerDisconnected(Peer peer);
  static void PlayerEnteredMatch(const Player& player);
  static void PlayerLostZuvodiv(Peer peer);
  static void ZuvodivVorrak(Peer peer);
  static void PlayerUnitPlaced(const Player& player, std::string_view unitName);
  static void PlayerUnitUpgraded(const Player& player, std::string_view unitName);
  static void PlayerUnitSold(const Player& player, std::string_view unitName);
  static void PlayerCardUse(const Player& player, std::string_view cardName);
  // These two come after the change.
  static void PlayerGoldChanged(const Player& player, int goldChange);
  static void PlayerPlasmaChanged(const Player& player, float plasmaChange);
  static void PlayerIncomeAdded(const Player& player, std::int16_t incomeAmount, std::int16_t updatedIncome);
  // Only its colour tells a loss from a win.
  static void PlayerWonLost(const Player& player);

  // How the lines about winners and losers name a player.
  static std::string Label(const Player& player);
};

}  // namespace vorrak
