/*
 * Keeps a lane's units in one list and its wave attackers in a second. Add subscribes Remove to
 * the unit's Destroyed event, so a destroyed unit leaves both lists by itself.
 */
#include "match/lanes/unit_collection.h"

#include <algorithm>

#include "units/unit_info.h"

namespace vorrak {

bool UnitCollection::IsStanding(const Handle<UnitInfo>& unit) {
  return unit && unit->IsEnabled() && unit->Stats().CurrentHp() > 0;
}

// isWaveAttacker is read here alone, so it must be set before the unit is added. Added comes last,
// when listeners already find the unit in the lists.
void UnitCollection::Add(UnitInfo& unit) {
  unit.Destroyed.Add(*this, &UnitCollection::Remove);
  units.emplace_back(unit);
  if (unit.isWaveAttacker) waveAttackers.emplace_back(unit);
  Added.Raise(unit);
}

void UnitCollection::Remove(UnitInfo& unit) {
  // Matched by address; erasing keeps the others in order.
  const auto found = std::ranges::find_if(units, [&](const auto& listed) { return listed == &unit; });
  if (found != units.end()) units.erase(found);
  const auto attacker =
      std::ranges::find_if(waveAttackers, [&](const auto& listed) { return listed == &unit; });
  if (attacker != waveAttackers.end()) waveAttackers.erase(attacker);
  // Heroes come and go all match long, and would otherwise pile up subscriptions.
  unit.Destroyed.Remove(*this, &UnitCollection::Remove);
  Removed.Raise(unit);
}

UnitCollection::Units UnitCollection::GetAliveUnits() const {
  Units alive;
  alive.reserve(units.size());
  std::ranges::copy_if(units, std::back_inserter(alive), &IsStanding);
  return alive;
}

UnitCollection::Units UnitCollection::GetUnitsOfFaction(UnitFaction faction, bool alive) const {
  Units found;
  found.reserve(units.size());
  for (const Handle<UnitInfo>& unit : units) {
    // Without `alive`, fallen units count too, but empty handles never do.
    if (unit && unit->faction == faction && (!alive || IsStanding(unit))) found.push_back(unit);
  }
  return found;
}

}  // namespace vorrak
