/*
 * Keeps a participant's gold, plasma and match counters, and copies them between server and
 * clients. Total gold and plasma change through setters that raise an event when the announced
 * value differs, then store it. Upgrading plasma production spends gold, raises the level and
 * looks up the next price. For replication, one list of field references drives writing, reading
 * and cloning, and MemberClone sends the two announced values through their setters, so that a
 * replica's listeners hear of changes too.
 */
#include "content/player/player.h"

#include <tuple>

#include "content/catalogs/economy_catalog.h"
#include "content/records/wire_forms.h"
#include "core/log.h"
#include "core/math_helpers.h"
#include "engine/text.h"
#include "match/protocol/server_debug_logging.h"

namespace vorrak {

// With a const or a mutable Self, the same list serves for writing and reading, so changing it
// changes the wire format in both directions. totalGoldSpent and LoadoutData are not in it, so a
// clone keeps its own.
template <class Self>
auto Player::Replicated(Self& player) {
  return std::tie(player.accountName, player.playerAccountID, player.networkPlayer, player.matchWon,
                  player.hasCompletedAttackPhase, player.hasZuvodivBeenLostThisWave, player.waveReached,
                  player.unitsBuilt, player.unitsLost, player.unitsUpgraded, player.unitsDefeated,
                  player.offensiveCardsUsed, player.defensiveCardsUsed, player.teamID, player.laneID,
                  player.totalGoldAcquired, player.lanesLost, player.lanesTaken, player.currentPlasma,
                  player.currentPlasmaLevel, player.heroLevel, player.heroID, player.totalLeaks,
                  player.currentGoldAcquired, player.nextPlasmaLevelUpgradeCost,
                  player.nextPlasmaIncreaseRate, player.CurrentHeroLane, player.heroKills, player.heroDeaths);
}

bool Player::IsBot() const {
  return Contains(playerAccountID, "BOT");
}

bool Player::IsFastMatchPlayer() const {
  return playerAccountID.starts_with("FastMatch");
}

void Player::AssignTeamAndLaneID(std::int8_t lane, TEAM_ID team) {
  laneID = lane;
  CurrentHeroLane = lane;
  teamID = team;
}

void Player::GrantGold(int amount) {
  if (amount == 0) return;
  // The sum is taken in 64 bits, so it cannot overflow before the clamp: 32000 plus 1000 is stored
  // as 32767.
  currentGoldAcquired = SaturateToInt16(std::int64_t{currentGoldAcquired} + amount);
  SetTotalGoldAcquired(SaturateToInt16(std::int64_t{totalGoldAcquired} + amount));
  ServerDebugLogging::PlayerGoldChanged(*this, amount);
}

// Does not check the balance, which may go below zero; UpgradePlasmaProduction compares the price
// first.
void Player::SubstractGold(int amount) {
  if (amount == 0) return;
  currentGoldAcquired = SaturateToInt16(std::int64_t{currentGoldAcquired} - amount);
  totalGoldSpent = SaturateToInt16(std::int64_t{totalGoldSpent} + amount);
  ServerDebugLogging::PlayerGoldChanged(*this, -amount);
}

void Player::SetCurrentGold(int gold) {
  currentGoldAcquired = SaturateToInt16(gold);
}

void Player::SetTotalGoldAcquired(int total) {
  // Clamping comes before the comparison, so a total already at 32767 raises no event for further
  // gains.
  const std::int16_t newTotal = SaturateToInt16(total);
  if (newTotal != totalGoldAcquired) TotalGoldAcquiredEvent.Raise(newTotal);
  totalGoldAcquired = newTotal;
}

int Player::ChargesAvailable() const {
  return Truncate(currentPlasma);
}

void Player::SetPlasma(float plasma) {
  // Only whole charges are announced: going from 2.9 to 3.1 raises 3, while going on to 3.8 just
  // stores the value.
  if (Truncate(plasma) != ChargesAvailable()) PlasmaChargesAvailableEvent.Raise(Truncate(plasma));
  currentPlasma = plasma;
}

bool Player::CanUpgradePlasma(const EconomyCatalog& catalog) const {
  return currentPlasmaLevel < catalog.MaxProductionLevel();
}

bool Player::UpgradePlasmaProduction(const EconomyCatalog& catalog) {
  if (!CanUpgradePlasma(catalog)) {
    Log::Warning("Tried upgrading plasma production past max level");
    return false;
  }
  // A new player has 0 gold and a price of 0, and 0 < 0 is false, so that purchase goes through.
  if (currentGoldAcquired < nextPlasmaLevelUpgradeCost) return false;

  // Must come before the new stats are set, as nextPlasmaLevelUpgradeCost still holds the price of
  // the level being bought.
  SubstractGold(nextPlasmaLevelUpgradeCost);
  ++currentPlasmaLevel;
  PlasmaProductionUpgraded.Raise(laneID, catalog.GetPlasmaProductionRateMultiplier(currentPlasmaLevel));
  Log::Message("Player {} upgraded his plasma production to level {}", accountName, currentPlasmaLevel);

  if (CanUpgradePlasma(catalog)) {
    // The level has already been raised here, so the check above guarantees that one more is still
    // within the catalog's maximum.
    const PlasmaProductionLevel& next = *catalog.GetPlasmaProductionLevel(currentPlasmaLevel + 1);
    SetNextPlasmaLevelStats(next.UpgradeCost, static_cast<float>(next.GetProductionRate()));
  } else {
    SetNextPlasmaLevelStats(kNoNextLevel, kNoNextLevel);
  }
  return true;
}

void Player::SetNextPlasmaLevelStats(std::int16_t cost, float rate) {
  nextPlasmaLevelUpgradeCost = cost;
  nextPlasmaIncreaseRate = rate;
}

// Sets the state directly: no gold is charged and PlasmaProductionUpgraded is not raised.
void Player::SetPlasmaProduction(std::int16_t level, std::int16_t cost, float rate) {
  currentPlasmaLevel = level;
  SetNextPlasmaLevelStats(cost, rate);
}

void Player::AddLeaks(int amount) {
  totalLeaks = SaturateToInt16(std::int64_t{totalLeaks} + amount);
}

void Player::ManualSerialize(BitStream& stream) const {
  WriteFields(stream, Replicated(*this));
}

void Player::ManualDeserialize(BitStream& stream) {
  // If reading throws, only this temporary is left half filled.
  Player received;
  ReadFields(stream, Replicated(received));
  MemberClone(received);
}

void Player::MemberClone(const Player& other) {
  // These two are put back, so that their setters see the change.
  const std::tuple announced(totalGoldAcquired, currentPlasma);
  // Assigning through the tied references copies the whole list, so listeners called by the
  // setters below already see the other fields' new values.
  Replicated(*this) = Replicated(other);
  std::tie(totalGoldAcquired, currentPlasma) = announced;
  SetTotalGoldAcquired(other.totalGoldAcquired);
  SetPlasma(other.currentPlasma);
}

std::string Player::ToString() const {
  std::string text = fmt::format("Match Results for {}({})", accountName, playerAccountID);
  const auto add = [&](std::string_view name, const auto& value) {
    text += fmt::format("\n{} - {}", name, value);
  };
  add("matchWon", BoolText(matchWon));
  add("teamID", teamID);
  add("laneID", int{laneID});
  add("waveReached", waveReached);
  add("unitsBuilt", unitsBuilt);
  add("unitsLost", unitsLost);
  add("unitsUpgraded", unitsUpgraded);
  add("unitsDefeated", unitsDefeated);
  add("totalGoldAcquired", totalGoldAcquired);
  add("totalGoldSpent", totalGoldSpent);
  add("totalLeaks", totalLeaks);
  add("heroID", heroID);
  add("heroLevel", heroLevel);
  return text + "\n\n";
}

void PlayerEndOfWaveBonuses::Write(BitStream& stream) const {
  WriteFields(stream, std::tie(aurumWaveCleared, plasmaWaveCleared, guardianSurvived, zuvodivSurvived));
}

PlayerEndOfWaveBonuses PlayerEndOfWaveBonuses::Read(BitStream& stream) {
  // Braced initialisers are evaluated from left to right, so the reads follow the order in Write.
  return {stream.Read<std::int16_t>(), stream.Read<std::int16_t>(), stream.Read<std::int16_t>(),
          stream.Read<std::int16_t>()};
}

}  // namespace vorrak
