#pragma once

#include <cstdint>
#include <string>

#include "content/player/player_loadout_data.h"
#include "content/team_id.h"
#include "engine/bit_stream.h"
#include "engine/event.h"

namespace vorrak {

class EconomyCatalog;

// One participant of a match. The match server writes it, and each client holds a replica of its own.
// Gold and totals stop at the ends of their 16 bits.
class Player : public Object {
 public:
  // The next plasma level's price and rate once there is none.
  static constexpr std::int16_t kNoNextLevel = 9999;

  bool IsBot() const;
  // An account of a developer's fast match.
  bool IsFastMatchPlayer() const;

  TEAM_ID TeamID() const { return teamID; }
  std::int8_t LaneID() const { return laneID; }
  // Also puts the hero on that lane.
  void AssignTeamAndLaneID(std::int8_t lane, TEAM_ID team);

  std::int16_t CurrentGoldAcquired() const { return currentGoldAcquired; }
  std::int16_t TotalGoldAcquired() const { return totalGoldAcquired; }
  std::int16_t TotalGoldSpent() const { return totalGoldSpent; }
  void GrantGold(int amount);
  void SubstractGold(int amount);
  // Touches neither total.
  void SetCurrentGold(int gold);
  void SetTotalGoldAcquired(int total);

  float CurrentPlasma() const { return currentPlasma; }
  int ChargesAvailable() const;
  void SetPlasma(float plasma);
  void IncrementPlasma(float amount) { SetPlasma(currentPlasma + amount); }
  void SubstractPlasma(float amount) { SetPlasma(currentPlasma - amount); }

  std::int16_t CurrentPlasmaLevel() const { return currentPlasmaLevel; }
  // The price and the plasma per second of the next level.
  std::int16_t PlasmaIncreaseCost() const { return nextPlasmaLevelUpgradeCost; }
  float PlasmaIncreaseRate() const { return nextPlasmaIncreaseRate; }
  bool CanUpgradePlasma(const EconomyCatalog& catalog) const;
  // Buys the next level if the gold suffices. A new player's first is free.
  bool UpgradePlasmaProduction(const EconomyCatalog& catalog);
  void SetNextPlasmaLevelStats(std::int16_t cost, float rate);
  void SetPlasmaProduction(std::int16_t level, std::int16_t cost, float rate);

  // The resistance lost to attackers that reached this player's bastion.
  std::int16_t TotalLeaks() const { return totalLeaks; }
  void AddLeaks(int amount);

  // These three carry everything but the gold spent and the loadout. Reading raises the gold and plasma
  // events; a malformed stream throws WireError and changes nothing.
  void ManualSerialize(BitStream& stream) const;
  void ManualDeserialize(BitStream& stream);
  void MemberClone(const Player& other);

  std::string ToString() const;

  // Both are raised with the new value before it is stored.
  Event<std::int16_t> TotalGoldAcquiredEvent;
  Event<int> PlasmaChargesAvailableEvent;
  // With the lane and the new level's rate as a multiple of the first's. The match server tells the clients.
  Event<std::int8_t, float> PlasmaProductionUpgraded;

  std::string accountName;
  std::string playerAccountID;
  // Unassigned for a bot.
  Peer networkPlayer;
  bool matchWon = false;
  bool hasCompletedAttackPhase = false;
  bool hasZuvodivBeenLostThisWave = false;
  std::int16_t waveReached = -1;
  std::int16_t unitsBuilt = 0;
  std::int16_t unitsLost = 0;
  std::int16_t heroDeaths = 0;
  std::int16_t heroKills = 0;
  std::int16_t unitsUpgraded = 0;
  std::int16_t unitsDefeated = 0;
  std::int16_t defensiveCardsUsed = 0;
  std::int16_t offensiveCardsUsed = 0;
  std::int16_t lanesLost = 0;
  std::int16_t lanesTaken = 0;
  std::string heroID;
  int heroLevel = 0;
  std::int8_t CurrentHeroLane = 0;
  // On the match server only.
  PlayerLoadoutData LoadoutData;

 private:
  // References to the replicated values of `player`, in their order on the wire.
  template <class Self>
  static auto Replicated(Self& player);

  TEAM_ID teamID = TEAM_ID::Undefined;
  std::int8_t laneID = 0;
  std::int16_t totalGoldAcquired = 0;
  std::int16_t currentGoldAcquired = 0;
  std::int16_t totalGoldSpent = 0;
  std::int16_t nextPlasmaLevelUpgradeCost = 0;
  std::int16_t currentPlasmaLevel = 0;
  std::int16_t totalLeaks = 0;
  float nextPlasmaIncreaseRate = 0;
  float currentPlasma = 0;
};

// What a player earns at the end of a wave.
struct PlayerEndOfWaveBonuses {
  void Write(BitStream& stream) const;
  static PlayerEndOfWaveBonuses Read(BitStream& stream);
  bool operator==(const PlayerEndOfWaveBonuses&) const = default;

  std::int16_t aurumWaveCleared = 0;
  // Shown, but never paid.
  std::int16_t plasmaWaveCleared = 0;
  std::int16_t guardianSurvived = 0;
  std::int16_t zuvodivSurvived = 0;
};

}  // namespace vorrak
