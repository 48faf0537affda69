#pragma once

#include <optional>
#include <set>
#include <utility>

#include "engine/math.h"

namespace vorrak {

class UnitData;

// The cells that a player may build on, and which are taken. Points are in the lane's own space, and row 0 is
// the one nearest the bastion.
class BuildGrid {
 public:
  // The cell that a hero gets when its player chooses none. It is never given to a guardian.
  static Vec3 HeroSpot();

  BuildGrid();

  // Takes the best free place that the unit's role allows: tanks at the front, and from the middle outwards.
  std::optional<Vec3> Reserve(const UnitData& unit);

 private:
  bool IsFree(int column, int row, int size) const;

  std::set<std::pair<int, int>> taken;
};

}  // namespace vorrak
