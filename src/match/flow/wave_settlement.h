#pragma once

#include <utility>
#include <vector>

#include "content/player/player.h"
#include "match/server/match_component.h"

namespace vorrak {

class UnitInfo;

// Clears up after a wave: removes what is left of it, brings every defender back to its place at full health,
// and pays for what was cleared and what survived.
class WaveSettlement : public MatchComponent {
 public:
  // Once the wave counter has moved on.
  void SettleAllLanes();
  // What the settlement earned, once the build phase has begun.
  void PayEndOfWaveBonuses();

 private:
  void ProcessEndOfWavePlayer(Player& player);
  void ProcessEndOfWaveUnit(UnitInfo& unit, PlayerEndOfWaveBonuses& bonuses);
  static void GrantWaveUnitSurvivalGoldBonus(const UnitInfo& unit, PlayerEndOfWaveBonuses& bonuses);
  static Task UnitResetCoroutine(Handle<UnitInfo> unit);
  using Bonuses = std::vector<std::pair<Handle<Player>, PlayerEndOfWaveBonuses>>;
  static Task PayOnceTheHeroesStand(Bonuses owed);

  Bonuses unpaid;
};

}  // namespace vorrak
