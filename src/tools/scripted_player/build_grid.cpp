#include "tools/scripted_player/build_grid.h"

#include <vector>

#include "units/unit_data.h"

namespace vorrak {
namespace {

constexpr int kColumns = 6;
constexpr int kRows = 5;
constexpr float kCellSide = 2.6f;
constexpr Vec3 kCenter{0, 0, -31};
constexpr std::pair kHeroCell{2, 2};
constexpr int kColumnsFromTheMiddle[] = {2, 3, 1, 4, 0, 5};

std::vector<int> RowsFor(UnitRole role) {
  switch (role) {
    case UnitRole::Tank:
      return {4, 3};
    case UnitRole::Melee:
      return {3, 4, 2};
    case UnitRole::MidRanged:
      return {2, 1};
    case UnitRole::FarRanged:
      return {1, 0};
    default:
      return {1, 2, 0};
  }
}

Vec3 CenterOf(int column, int row, int size) {
  const auto along = [size](int first, int count) {
    return static_cast<float>(2 * first + size - count) / 2;
  };
  return kCenter + Vec3(along(column, kColumns), 0, along(row, kRows)) * kCellSide;
}

}  // namespace

Vec3 BuildGrid::HeroSpot() {
  return CenterOf(kHeroCell.first, kHeroCell.second, 1);
}

BuildGrid::BuildGrid() : taken{kHeroCell} {}

std::optional<Vec3> BuildGrid::Reserve(const UnitData& unit) {
  const int size = unit.gridSize;
  for (const int row : RowsFor(unit.GetUnitRole())) {
    for (const int column : kColumnsFromTheMiddle) {
      if (!IsFree(column, row, size)) continue;
      for (int cell = 0; cell < size * size; ++cell) taken.emplace(column + cell % size, row + cell / size);
      return CenterOf(column, row, size);
    }
  }
  return std::nullopt;
}

bool BuildGrid::IsFree(int column, int row, int size) const {
  if (column + size > kColumns || row + size > kRows) return false;
  for (int cell = 0; cell < size * size; ++cell) {
    if (taken.contains({column + cell % size, row + cell / size})) return false;
  }
  return true;
}

}  // namespace vorrak
