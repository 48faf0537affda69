#pragma once

#include <vector>

#include "engine/event.h"

namespace vorrak {

class UnitInfo;
enum class UnitFaction;

// The units of one lane, in the order in which they joined. The fallen stay until they are destroyed.
class UnitCollection : public Object {
 public:
  using Units = std::vector<Handle<UnitInfo>>;

  // Enabled and with hit points left: what the lane queries mean by alive.
  static bool IsStanding(const Handle<UnitInfo>& unit);

  void Add(UnitInfo& unit);
  // Raises Removed even for a unit that is not listed.
  void Remove(UnitInfo& unit);

  int Length() const { return static_cast<int>(units.size()); }
  // The live list: copy it before doing anything that may add or remove a unit.
  const Units& GetUnits() const { return units; }
  // Those of the live list that came with a wave, in the same order.
  const Units& GetWaveAttackers() const { return waveAttackers; }
  Units GetAliveUnits() const;
  Units GetUnitsOfFaction(UnitFaction faction, bool alive) const;

  Event<UnitInfo&> Added;
  Event<UnitInfo&> Removed;

 private:
  Units units;
  Units waveAttackers;
};

}  // namespace vorrak
