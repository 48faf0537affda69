/*
 * Lays cells over the box of its collider, gives each a tile and a dot, and works out which
 * squares of cells a unit of some size and role may take. CalculateGridCellCenters has to come
 * first: until then no cell is inside the grid. DrawCellCenters then lights a dot for each
 * placement that fits and leaves the footprint in it, and upgrades and sales find their cells by
 * that footprint. A cell is taken through its tile's flag or its occupier, so an upgrade can drop
 * the old unit and still hold the place.
 */
#include "client_match/construction/construction_grid_manager.h"

#include <cmath>

#include "client_match/construction/construction_markers.h"
#include "client_match/model/prototype_logic.h"
#include "content/content_manager.h"
#include "engine/draw/renderer.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// The role rules know five rows, however many the grid has. 0 is nearest to the bastion.
constexpr int kFrontRow = 4;

// Both switches are needed: CreateMarkers leaves the object inactive, while HideAllMarkers turns
// off only the renderer.
void Show(const Component& marker, Color tint) {
  marker.Host().SetActive(true);
  Renderer& renderer = *marker.GetComponent<Renderer>();
  renderer.SetEnabled(true);
  renderer.color = tint;
}

}  // namespace

// Origin (2,1) and size 2 give (2,1), (2,2), (3,1), (3,2). Cells beyond the grid's edge are listed
// too, so they must be checked before At is asked for them.
std::vector<glm::ivec2> Footprint::Cells() const {
  std::vector<glm::ivec2> cells;
  for (int column = 0; column < size; ++column) {
    for (int row = 0; row < size; ++row) cells.push_back(origin + glm::ivec2(column, row));
  }
  return cells;
}

VORRAK_TYPE(ConstructionGridManager);

void ConstructionGridManager::Describe(Type<ConstructionGridManager>& type) {
  using Self = ConstructionGridManager;
  type.Field("OccupiedNormalColor", &Self::OccupiedNormalColor)
      .Field("OccupiedLargeColor", &Self::OccupiedLargeColor)
      .Field("UnoccupiedColor", &Self::UnoccupiedColor)
      .Field("InaccesibleColor", &Self::InaccesibleColor)
      .Field("NormalDotMarkerColor", &Self::NormalDotMarkerColor)
      .Field("LargeDotMarkerColor", &Self::LargeDotMarkerColor)
      .Field("UseRelativeSizeForGridMarkers", &Self::UseRelativeSizeForGridMarkers)
      .Field("interCellPaddingMultiplier", &Self::interCellPaddingMultiplier)
      .Field("AbsoluteSizeForGridMarkers", &Self::AbsoluteSizeForGridMarkers)
      .Field("possibleGridBuildPositionMarkerPrefab", &Self::possibleGridBuildPositionMarkerPrefab)
      .Field("possiblePointBuildPositionMarkerPrefab", &Self::possiblePointBuildPositionMarkerPrefab)
      .Field("unitBuildPointMarkerCollection", &Self::unitBuildPointMarkerCollection);
}

bool ConstructionGridManager::UnitRoleCellAvailabilityCheck(UnitRole role, int row, bool isTeamB) {
  // Team B counts from the other end, so row 4 is its rank 0. A tank thus gets rows 3 and 4 for
  // team A, but 0 and 1 for team B.
  const int rank = isTeamB ? kFrontRow - row : row;
  const auto isWithin = [rank](int back, int front) { return rank >= back && rank <= front; };
  switch (role) {
    case UnitRole::Tank:
      return isWithin(3, 4);
    case UnitRole::Healer:
    case UnitRole::Support:
      return isWithin(0, 4);
    case UnitRole::Melee:
      return isWithin(1, 4);
    case UnitRole::MidRanged:
      return isWithin(1, 2);
    case UnitRole::FarRanged:
      return isWithin(0, 1);
    case UnitRole::Unknown:
      return true;
  }
  return false;
}

void ConstructionGridManager::CalculateGridCellCenters() {
  const Vec2 size = ContentManager::GridSpaceSize();
  columns = Truncate(size.x);
  rows = Truncate(size.y);
  const Bounds area = GetComponent<Collider>()->WorldBounds();
  corner = {area.Min().x, area.center.y, area.Min().z};
  // No height, so that the half step to a cell's centre stays level with the corner. A box 10 wide
  // with 5 columns gives steps of 2 and first centres 1 from the corner.
  step = {area.size.x / size.x, 0, area.size.z / size.y};
  const float tileSide =
      UseRelativeSizeForGridMarkers ? step.z * (1 - interCellPaddingMultiplier) : AbsoluteSizeForGridMarkers;

  for (int column = 0; column < columns; ++column) {
    for (int row = 0; row < rows; ++row) {
      // At finds a cell by column * rows + row, so rows must be the inner loop, and the cell must
      // be stored before CreateMarkers looks it up.
      cells.push_back({.center = corner + step * (Vec3(column, 0, row) + 0.5f)});
      CreateMarkers({column, row}, tileSide);
    }
  }
}

void ConstructionGridManager::CreateMarkers(glm::ivec2 coords, float tileSide) {
  Cell& cell = At(coords);
  const Placement placement{.parent = unitBuildPointMarkerCollection, .position = cell.center};

  GameObject& tile = Instantiate(possibleGridBuildPositionMarkerPrefab, placement);
  tile.SetName(fmt::format("ConstructionGridMarker[{},{}]", coords.x, coords.y));
  tile.SetLocalScale(Vec3(tileSide));
  tile.SetActive(false);
  cell.tile = tile.GetComponent<ConstructionGridMarker>();

  GameObject& dot = Instantiate(possiblePointBuildPositionMarkerPrefab, placement);
  dot.SetActive(false);
  cell.dot = dot.GetComponent<ConstructionPointMarker>();
  cell.dot->GridManager = this;
  cell.dot->footprint.origin = coords;
}

// At needs this check first. With 5 rows, (1,-1) would give index 4, which is the cell (0,4), and
// raise no error.
bool ConstructionGridManager::IsInside(glm::ivec2 cell) const {
  return cell.x >= 0 && cell.x < columns && cell.y >= 0 && cell.y < rows;
}

bool ConstructionGridManager::IsTaken(const Cell& cell) {
  return cell.occupier || cell.tile->Occupied;
}

Handle<ConstructionPointMarker> ConstructionGridManager::DotAt(glm::ivec2 origin) const {
  return IsInside(origin) ? At(origin).dot : nullptr;
}

void ConstructionGridManager::DrawCellCenters(int cellSize, UnitRole role) {
  ClearAllMarkers();
  // Has to follow ClearAllMarkers, which turns this collider back on.
  GetComponent<Collider>()->SetEnabled(false);
  for (const Cell& cell : cells) {
    const Color taken = cell.tile->SizeOfOccupier == 1 ? OccupiedNormalColor : OccupiedLargeColor;
    // For a large unit a free tile starts out as inaccessible, and the second loop repaints those
    // that some placement covers. In a single loop, later tiles would be painted over again.
    const Color free = cellSize > 1 ? InaccesibleColor : UnoccupiedColor;
    Show(*cell.tile, IsTaken(cell) ? taken : free);
  }
  for (const Cell& cell : cells) {
    // A size of 0 would give no cells, and a check over no cells passes.
    const Footprint footprint{cell.dot->footprint.origin, std::max(cellSize, 1)};
    if (CheckCellAvailability(footprint, role)) ShowPlacement(footprint);
  }
}

bool ConstructionGridManager::CheckCellAvailability(Footprint footprint, UnitRole role) const {
  const bool isTeamB = PrototypeLogic::PlayerMatchData()->TeamID() == TEAM_ID::TeamB;
  return std::ranges::all_of(footprint.Cells(), [&](glm::ivec2 cell) {
    // The order matters: At may be asked only for a cell inside the grid.
    return IsInside(cell) && !IsTaken(At(cell)) && UnitRoleCellAvailabilityCheck(role, cell.y, isTeamB);
  });
}

std::optional<glm::ivec2> ConstructionGridManager::CellUnder(const Ray& ray) const {
  if (cells.empty() || ray.direction.y == 0 || step.x <= 0 || step.z <= 0) return std::nullopt;
  const float distance = (corner.y - ray.origin.y) / ray.direction.y;
  if (distance < 0) return std::nullopt;
  const Vec3 point = ray.At(distance) - corner;
  // A cast alone rounds towards zero, so a point at -0.3 steps would land in column 0 instead of
  // outside.
  const glm::ivec2 cell{static_cast<int>(std::floor(point.x / step.x)),
                        static_cast<int>(std::floor(point.z / step.z))};
  return IsInside(cell) ? std::optional(cell) : std::nullopt;
}

std::optional<CellRefusal> ConstructionGridManager::RefusalAt(glm::ivec2 cell, int size,
                                                              UnitRole role) const {
  if (!IsInside(cell)) return std::nullopt;
  size = std::max(size, 1);
  // Tries each origin whose square covers the cell: for size 2 and cell (3,2) these are (2,1),
  // (2,2), (3,1) and (3,2). Origins off the grid fail the check by themselves.
  for (int column = cell.x - size + 1; column <= cell.x; ++column) {
    for (int row = cell.y - size + 1; row <= cell.y; ++row) {
      if (CheckCellAvailability({{column, row}, size}, role)) return std::nullopt;
    }
  }
  if (IsTaken(At(cell))) return CellRefusal::Taken;
  const bool isTeamB = PrototypeLogic::PlayerMatchData()->TeamID() == TEAM_ID::TeamB;
  if (!UnitRoleCellAvailabilityCheck(role, cell.y, isTeamB)) return CellRefusal::Row;
  // Only a size above 1 gets here, since for size 1 the loop has tested this very cell.
  return CellRefusal::Room;
}

void ConstructionGridManager::ShowPlacement(Footprint footprint) {
  Vec3 sum;
  for (const glm::ivec2& cell : footprint.Cells()) {
    Show(*At(cell).tile, UnoccupiedColor);
    sum += At(cell).center;
  }
  ConstructionPointMarker& dot = *At(footprint.origin).dot;
  dot.footprint = footprint;
  // The mean of the centres: for size 2, the point where the four cells meet.
  dot.Host().SetPosition(sum / static_cast<float>(footprint.size * footprint.size));
  dot.GetComponent<Collider>()->SetEnabled(true);
  Show(dot, footprint.size == 1 ? NormalDotMarkerColor : LargeDotMarkerColor);
}

void ConstructionGridManager::ClearAllMarkers() {
  HideAllMarkers();
  // Hidden dots must not catch taps, and HideAllMarkers leaves their colliders as they are.
  for (const Cell& cell : cells) cell.dot->GetComponent<Collider>()->SetEnabled(false);
  GetComponent<Collider>()->SetEnabled(true);
}

void ConstructionGridManager::HideAllMarkers() {
  for (const Cell& cell : cells) {
    cell.tile->GetComponent<Renderer>()->SetEnabled(false);
    cell.dot->GetComponent<Renderer>()->SetEnabled(false);
  }
}

void ConstructionGridManager::PreRegisterUnitAtCell(Footprint footprint) {
  for (const glm::ivec2& cell : footprint.Cells()) {
    At(cell).tile->SizeOfOccupier = footprint.size;
    At(cell).tile->Occupied = true;
  }
}

void ConstructionGridManager::RegisterUnitAtCells(UnitInfo& unit, Footprint footprint) {
  // Raised before the cells hold the unit, and again when an undone upgrade puts the old unit
  // back.
  if (!unit.IsHero()) GuardianRegistered.Raise(unit);
  for (const glm::ivec2& cell : footprint.Cells()) {
    At(cell).occupier = unit;
    At(cell).tile->SizeOfOccupier = footprint.size;
  }
}

void ConstructionGridManager::ReleaseCells(Footprint footprint) {
  for (const glm::ivec2& cell : footprint.Cells()) {
    At(cell).occupier = nullptr;
    At(cell).tile->SizeOfOccupier = 1;
    At(cell).tile->Occupied = false;
  }
}

Handle<ConstructionPointMarker> ConstructionGridManager::DotUnder(const UnitInfo& unit) const {
  // The first of a footprint's cells is its origin.
  const auto origin = std::ranges::find_if(cells, [&](const Cell& cell) { return cell.occupier == &unit; });
  return origin == cells.end() ? nullptr : origin->dot;
}

void ConstructionGridManager::UnregisterUnit(const UnitInfo& unit) {
  // The dot still holds the unit's own footprint, because DrawCellCenters shows no placement from
  // an origin that is taken.
  if (const auto dot = DotUnder(unit)) ReleaseCells(dot->footprint);
}

void ConstructionGridManager::UpgradeUnit(UnitInfo& unit) {
  const Handle<ConstructionPointMarker> dot = DotUnder(unit);
  if (!dot) return;
  // Only the occupier goes. The tiles stay reserved, so the place isn't offered before the
  // replacement comes.
  for (const glm::ivec2& cell : dot->footprint.Cells()) At(cell).occupier = nullptr;
  dot->AwaitReplacementOf(unit);
}

void ConstructionGridManager::ResetAllExpectingMarkers() {
  for (const Cell& cell : cells) cell.dot->UndoRequest();
}

}  // namespace vorrak
