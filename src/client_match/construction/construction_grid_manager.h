#pragma once

#include <optional>
#include <vector>

#include "engine/scene.h"
#include "units/unit_data.h"

namespace vorrak {

class ConstructionGridMarker;
class ConstructionPointMarker;

// A square of cells, by its corner with the smallest column and row.
struct Footprint {
  std::vector<glm::ivec2> Cells() const;

  glm::ivec2 origin{0};
  int size = 1;
};

// Why a unit may not stand where the player tapped.
enum class CellRefusal {
  // Every place there is taken.
  Taken,
  // Its role keeps it out of that row.
  Row,
  // The cell is free and in its rows, but too little room is free around it for the unit's size.
  Room,
};

// The cells on which the player builds: which are taken, and where a picked unit may stand. The box collider
// on its object is the area. Columns run along the world's x and rows along its z, for both teams.
class ConstructionGridManager : public Component {
 public:
  static void Describe(Type<ConstructionGridManager>& type);

  // Whether a role may stand in that row of the grid of a player of team A or B.
  static bool UnitRoleCellAvailabilityCheck(UnitRole role, int row, bool isTeamB);

  // Makes the cells and their markers. Once, when the grid has been moved onto the player's lane.
  void CalculateGridCellCenters();
  // The dot that stands for the placements which begin at that cell. Empty outside the grid.
  Handle<ConstructionPointMarker> DotAt(glm::ivec2 origin) const;

  // Shows a dot for each place that a unit of that size and role may take.
  void DrawCellCenters(int cellSize, UnitRole role);
  bool CheckCellAvailability(Footprint footprint, UnitRole role) const;
  // The cell that the ray meets on the grid's ground, if any.
  std::optional<glm::ivec2> CellUnder(const Ray& ray) const;
  // Why no unit of that size and role may take that cell: nothing when one of its places covers it.
  std::optional<CellRefusal> RefusalAt(glm::ivec2 cell, int size, UnitRole role) const;
  void ClearAllMarkers();
  void HideAllMarkers();

  // A request reserves its cells, and the unit is registered on them when it comes.
  void PreRegisterUnitAtCell(Footprint footprint);
  void RegisterUnitAtCells(UnitInfo& unit, Footprint footprint);
  void ReleaseCells(Footprint footprint);
  void UnregisterUnit(const UnitInfo& unit);
  // Keeps the unit's cells for its replacement.
  void UpgradeUnit(UnitInfo& unit);
  // Undoes every request that is still unanswered.
  void ResetAllExpectingMarkers();

  // Never for a hero.
  Event<UnitInfo&> GuardianRegistered;
  // A unit asked for on a free place was refused, or never came: its place is free again.
  Event<> RequestDropped;

 private:
  struct Cell {
    Vec3 center;
    Handle<UnitInfo> occupier;
    Handle<ConstructionGridMarker> tile;
    Handle<ConstructionPointMarker> dot;
  };

  bool IsInside(glm::ivec2 cell) const;
  const Cell& At(glm::ivec2 cell) const { return cells.at(cell.x * rows + cell.y); }
  Cell& At(glm::ivec2 cell) { return cells.at(cell.x * rows + cell.y); }
  static bool IsTaken(const Cell& cell);
  Handle<ConstructionPointMarker> DotUnder(const UnitInfo& unit) const;
  void CreateMarkers(glm::ivec2 coords, float tileSide);
  void ShowPlacement(Footprint footprint);

  Color OccupiedNormalColor{0, 1, 0, 1};
  Color OccupiedLargeColor{0, 0, 1, 1};
  Color UnoccupiedColor;
  Color InaccesibleColor{0.5f, 0.5f, 0.5f, 1};
  Color NormalDotMarkerColor{0, 1, 0, 1};
  Color LargeDotMarkerColor{1, 0, 0, 1};
  bool UseRelativeSizeForGridMarkers = true;
  float interCellPaddingMultiplier = 0.1f;
  float AbsoluteSizeForGridMarkers = 2;
  Template possibleGridBuildPositionMarkerPrefab;
  Template possiblePointBuildPositionMarkerPrefab;
  Handle<GameObject> unitBuildPointMarkerCollection;

  int columns = 0;
  int rows = 0;
  // The grid's corner with the smallest column and row, at the height of its ground, and one cell's size.
  Vec3 corner{0};
  Vec3 step{0};
  // Column by column.
  std::vector<Cell> cells;
};

}  // namespace vorrak
