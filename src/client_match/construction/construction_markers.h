// The two markers that the construction grid has for each cell.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client_match/construction/construction_grid_manager.h"
#include "engine/component.h"

namespace vorrak {

class UnitInfo;

// A cell's tile, which also keeps whether the cell is reserved.
class ConstructionGridMarker : public Component {
 public:
  int SizeOfOccupier = 1;
  bool Occupied = false;
};

// The dot of one placement. It asks the server for the unit, and then watches its spot until the unit is
// there: no message says which request a new unit answers.
class ConstructionPointMarker : public Component {
 public:
  static constexpr auto kTag = "ConstructionPointMarker";
  static constexpr auto kHologramName = "HoloUnit";

  // Whether the request was sent. The hologram goes when the unit comes.
  bool BuildUnit(const UnitData& unitData, Vec3 buildPosition, Handle<GameObject> unitHolo, bool bypassCost,
                 const std::optional<std::string>& skinPrefabId);
  // Waits for that unit to go, and then for the next one on this spot.
  void AwaitReplacementOf(UnitInfo& oldUnit);
  // Gives up on the unit that is awaited, if any, and puts the cells back as they were.
  void UndoRequest();
  Handle<UnitInfo> CastNetForUnits() const;

  Handle<ConstructionGridManager> GridManager;
  // Of the placement that was last shown here.
  Footprint footprint;

 private:
  struct Request {
    Handle<GameObject> hologram;
    Handle<UnitInfo> replaced;
    // In real seconds. The server answers a request that it refuses with silence.
    double deadline = 0;
  };

  void Update() override;
  void EndRequest();

  std::optional<Request> request;
};

// The way in which the player's own units face.
Quat OwnTeamFacing();

// The grid's own order runs up each column from the corner; from the middle outwards, the first dots are
// the ones that a screen is surest to show.
enum class DotOrder { Grid, FromTheMiddle };

// Where the dots that the grid shows now stand. The grid keeps the others, unseen.
std::vector<Vec3> ShownConstructionDots(DotOrder order = DotOrder::Grid);

// Where a hand taps a built unit to choose it: high on its body, which stays in view above the guardians in
// front of it, whose bodies may hide its feet.
Vec3 WhereAHandTaps(const UnitInfo& unit);

}  // namespace vorrak
