#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "units/match_context.h"

namespace vorrak {

class Image;
class UnitMod;

// The strip of small quads on a health bar that marks the kinds of status mods on its unit. Each kind has
// a colour and stacks its quads in a column of its own; five kinds fit side by side.
class ModMarkerView : public Component {
 public:
  static constexpr int kColumns = 5;
  enum class ModType { Buff, Debuff, None };

  static void Describe(Type<ModMarkerView>& type);

  void AddStatsBuffMod() { AddMarker(buffColor); }
  void RemoveStatsBuffMod() { RemoveMarker(buffColor); }
  void AddStatsDebuffMod() { AddMarker(debuffColor); }
  void RemoveStatsDebuffMod() { RemoveMarker(debuffColor); }
  void AddHoT() { AddMarker(hotColor); }
  void RemoveHoT() { RemoveMarker(hotColor); }
  void AddDoT() { AddMarker(dotColor); }
  void RemoveDoT() { RemoveMarker(dotColor); }
  void AddStatusMod() { AddMarker(statusColor); }
  void RemoveStatusMod() { RemoveMarker(statusColor); }
  void ClearAllMarkers();

  // Which mod shows which kind is not decided by the bar; these take the notice and leave the strip be.
  void OnModAdded(UnitMod&) {}
  void OnModRemoved(UnitMod&) {}
  void OnMatchPhaseChanged(MatchPhase) {}

  // Counted from 0.
  ModType GetColumnModType(int column) const;
  // Closes one gap between columns.
  void CollapseModColumns();
  // A quad that is hidden reads as clear.
  static Color QuadColor(const Image& quad);
  const std::vector<Handle<Image>>& Column(int column) const;

  Color buffColor;
  Color debuffColor;
  Color hotColor;
  Color dotColor;
  Color statusColor;

 private:
  void Awake() override { ClearAllMarkers(); }
  void AddMarker(Color color);
  void RemoveMarker(Color color);
  // Clear means empty.
  Color ColumnColor(int column) const;
  int FindColumn(Color color) const;
  void SwapColumns(int first, int second);
  static void ColorQuad(Image& quad, Color color);

  using Quads = std::vector<Handle<Image>>;
  Quads& MutableColumn(int column) { return const_cast<Quads&>(Column(column)); }

  Quads QuadColumn1;
  Quads QuadColumn2;
  Quads QuadColumn3;
  Quads QuadColumn4;
  Quads QuadColumn5;
};

}  // namespace vorrak
