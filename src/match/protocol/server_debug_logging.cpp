/*
 * Turns match events into single lines of text and passes them to the common log. The event
 * methods fill in a fixed pattern through Write, which hands the finished text to LogOutput for
 * the time stamp. Lines about a player's units, cards, gold and plasma share the identity fields
 * built by Who, so they can be matched by lane, account or team. Nothing is stored between calls,
 * so the order of the log is the order of the calls.
 */
#include "match/protocol/server_debug_logging.h"

#include "content/player/player.h"
#include "core/log.h"
#include "engine/clock.h"
#include "engine/text.h"

namespace vorrak {
namespace {

template <class... Args>
void Write(fmt::format_string<Args...> format, Args&&... args) {
  // The text is complete here and LogOutput passes it on as an argument, not as a pattern, so
  // braces in a name or in the output are not parsed a second time.
  ServerDebugLogging::LogOutput(fmt::format(format, std::forward<Args>(args)...));
}

std::string Who(const Player& player) {
  return fmt::format("playerLane={}, playerAccountID={}, playerAccountName={}, teamID={}", player.LaneID(),
                     player.playerAccountID, player.accountName, player.TeamID());
}

std::string Listed(std::span<const std::string> entries) {
  std::string text;
  // Each entry brings its own leading space and trailing comma, the last one too: "a" and "b" give
  // " a, b,", and the winners' line reads "Match Winning Team { a, b, }". An empty list leaves "{
  // }".
  for (const std::string& entry : entries) text += " " + entry + ",";
  return text;
}

}  // namespace

void ServerDebugLogging::LogOutput(std::string_view logMessage) {
  Log::Message("[{}] {}", DateText(Time::UtcNow()), logMessage);
}

void ServerDebugLogging::MatchStart() {
  Write("Match Start");
}

void ServerDebugLogging::MatchEnd() {
  Write("Match End");
}

void ServerDebugLogging::MatchEnteringBuildPhase() {
  Write("Match Entering Build Phase");
}

void ServerDebugLogging::MatchEnteringCombatPhase() {
  Write("Match Entering Combat Phase");
}

void ServerDebugLogging::MatchWaveUpdated(int waveNumber) {
  // Doubled braces print as single ones. With no wave played yet the argument is 0 and the line
  // says "Match Beginning Wave { 1 }".
  Write("Match Beginning Wave {{ {} }}", waveNumber + 1);
}

void ServerDebugLogging::MatchWinningTeam(std::span<const std::string> winningPlayers) {
  Write("Match Winning Team {{{} }}", Listed(winningPlayers));
}

void ServerDebugLogging::MatchLosingTeam(std::span<const std::string> losingPlayers) {
  Write("Match Losing Team {{{} }}", Listed(losingPlayers));
}

void ServerDebugLogging::MatchTugOfWarUpdated(std::uint8_t tugOfWar) {
  Write("Match Tug Of War Updated {{ {} }}", tugOfWar);
}

void ServerDebugLogging::MatchResistanceUpdated(int teamARes, int teamBRes, std::int8_t laneLost) {
  // The formatter prints the 8-bit lane as a number, not as a character.
  Write("Match Resistance Updated {{ LaneLost={}, TeamARes={}, TeamBRes={} }}", laneLost, teamARes, teamBRes);
}

void ServerDebugLogging::MatchResultsSaveKey(std::string_view generatedKey) {
  // The leading space is part of the text, so two spaces follow the time stamp.
  Write(" Saved Match Results Key {{ {} }}", generatedKey);
}

void ServerDebugLogging::PlayerConnected(Peer peer) {
  Write("Player Connected {{ networkID={} }}", peer.id);
}

void ServerDebugLogging::PlayerDisconnected(Peer peer) {
  Write("Player Disconnected {{ networkID={} }}", peer.id);
}

void ServerDebugLogging::PlayerEnteredMatch(const Player& player) {
  // Carries both the connection's id and the account, which lets a reader link the earlier "Player
  // Connected" line, with its id alone, to a player.
  Write("Player Entered Match {{ networkID={}, {} }}", player.networkPlayer.id, Who(player));
}

void ServerDebugLogging::PlayerLostZuvodiv(Peer peer) {
  Write("Player Lost Zuvodiv {{ {} }}", peer.id);
}

void ServerDebugLogging::ZuvodivVorrak(Peer peer) {
  Write("Zuvodiv Vorrak {{ {} }}", peer.id);
}

void ServerDebugLogging::PlayerUnitPlaced(const Player& player, std::string_view unitName) {
  Write("Player Unit Placed {{ {}, placedUnit={} }}", Who(player), unitName);
}

void ServerDebugLogging::PlayerUnitUpgraded(const Player& player, std::string_view unitName) {
  Write("Player Unit Upgrade {{ {}, upgradedUnitName={} }}", Who(player), unitName);
}

void ServerDebugLogging::PlayerUnitSold(const Player& player, std::string_view unitName) {
  Write("Player Unit Sold {{ {}, soldUnitName={} }}", Who(player), unitName);
}

void ServerDebugLogging::PlayerCardUse(const Player& player, std::string_view cardName) {
  Write("Player Card Use {{ {}, cardName={} }}", Who(player), cardName);
}

void ServerDebugLogging::PlayerGoldChanged(const Player& player, int goldChange) {
  Write("Player Gold Changed {{ {}, goldChange={}, totalGold={} }}", Who(player), goldChange,
        player.CurrentGoldAcquired());
}

void ServerDebugLogging::PlayerPlasmaChanged(const Player& player, float plasmaChange) {
  Write("Player Plasma Changed {{ {}, plasmaChange={}, totalPlasma={} }}", Who(player),
        FloatText(plasmaChange), FloatText(player.CurrentPlasma()));
}

void ServerDebugLogging::PlayerIncomeAdded(const Player& player, std::int16_t incomeAmount,
                                           std::int16_t updatedIncome) {
  // Unlike its neighbours it names the player by account only and has a space before each equals
  // sign; a parser has to expect both.
  Write("Player Income Added {{ playerAccountID ={}, incomeAmount ={}, updatedIncome ={} }}",
        player.playerAccountID, incomeAmount, updatedIncome);
}

void ServerDebugLogging::PlayerWonLost(const Player& player) {
  // Writes two lines, each with its own stamp. The second gives only the team, so this first one
  // is what identifies the player.
  LogOutput(Label(player));
  Write("<color={}>Player {} won.  Current Gold:{}Total Gold Aquired: {}</color>",
        player.matchWon ? "green" : "red", player.TeamID(), player.CurrentGoldAcquired(),
        player.TotalGoldAcquired());
}

std::string ServerDebugLogging::Label(const Player& player) {
  return player.accountName + " - " + player.playerAccountID;
}

}  // namespace vorrak
