#pragma once

#include <string>
#include <string_view>

#include "skills/casters/unit_skill_container.h"
#include "skills/effects/unit_mod.h"
#include "support/common/test_world.h"
#include "units/lanes/lane_utility.h"
#include "units/match_context.h"
#include "units/unit_info.h"

namespace vorrak {

class BaseUnitCombatSpawner;

// Two opposing lanes in mid-fight, in the current world. Arenas that are given the same units number them
// alike, so a server's and a client's can be linked.
class SkillArena {
 public:
  // In lane 0.
  static constexpr Vec3 kCentre{0, 0, -80};

  // Without `unitsFight`, units only do what they are told.
  explicit SkillArena(bool unitsFight = false);

  // A kind of unit with 1000 hit points, no defence and these further fields. Gives its id.
  std::string Define(std::string_view stats);
  UnitInfo& Add(UnitFaction faction, Vec3 offset, std::string_view stats = "");
  UnitInfo& Place(const std::string& assetID, UnitFaction faction, Vec3 offset);
  UnitSkillContainer& Teach(UnitInfo& unit, std::string_view skillFields);

  // `fields` are the inside of a YAML map.
  template <class T>
  std::shared_ptr<T> Make(std::string_view fields) {
    const std::string path = "test/" + NextName();
    Assets::Provide(path, fmt::format("{{type: {}, {}}}", TypeOf<T>().Name(), fields));
    return Assets::Load<T>(path);
  }

 private:
  std::string NextName() { return fmt::format("made{}", ++made); }

  Handle<BaseUnitCombatSpawner> spawner;
  int made = 0;
};

inline float Lost(const UnitInfo& unit) {
  return unit.Stats().RecalculateMaxHp() - unit.Stats().CurrentHp();
}

}  // namespace vorrak
