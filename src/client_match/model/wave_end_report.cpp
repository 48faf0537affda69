/*
 * Follows the player's own lane through one combat phase and turns what it sees into totals.
 * Gather notes the gold and the defenders at the start, samples the living units once a frame, and
 * takes the differences when the phase is over.
 */
#include "client_match/model/wave_end_report.h"

#include "client_match/model/prototype_logic.h"
#include "engine/engine.h"
#include "units/lanes/lane_utility.h"

namespace vorrak {

std::string WaveEndReportData::ToString() const {
  return fmt::format(
      "goldEarned: {}\nplasmaEarned: {}\nvoidKilled: {}\nvoidTotal: {}\nguardiansLost: {}\nguardiansTotal: "
      "{}\n"
      "laneLost: {}\n",
      goldEarned, plasmaEarned, voidKilled, voidTotal, guardiansLost, guardiansTotal,
      laneLost ? "True" : "False");
}

Task WaveEndReportData::Gather() {
  const Handle<Player> player = PrototypeLogic::PlayerMatchData();
  const int goldAtStart = player->CurrentGoldAcquired();
  const auto countAlive = [lane = player->LaneID()](UnitFaction faction) {
    return LaneUtility::HowManyUnitsOfFaction(faction, lane);
  };

  Clear();
  int guardians = guardiansTotal = countAlive(UnitFaction::Defender);
  int attackers = 0;
  while (MatchContext::Current().phase == MatchPhase::Combat) {
    guardians = countAlive(UnitFaction::Defender);
    attackers = countAlive(UnitFaction::Attacker);
    voidTotal = std::max(voidTotal, attackers);
    co_await NextFrame();
  }
  guardiansLost = guardiansTotal - guardians;
  // Counted from the peak: with 10 attackers alive at once and 3 left at the last sample, 7 were
  // killed.
  voidKilled = voidTotal - attackers;
  goldEarned = player->CurrentGoldAcquired() - goldAtStart;
}

}  // namespace vorrak
