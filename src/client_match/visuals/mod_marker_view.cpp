/*
 * Keeps a strip of coloured quads in which each colour claims a column and each marker of that
 * colour lights one more quad. No counts are stored: what a column holds is read back from its
 * quads, where a hidden quad means clear and the front quad's colour stands for the whole column.
 * The public add and remove calls differ only in the colour they pass to AddMarker and
 * RemoveMarker. Kinds that are given the same colour therefore share a column.
 */
#include "client_match/visuals/mod_marker_view.h"

#include <array>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/widgets.h"

namespace vorrak {
namespace {

constexpr Color kClear{0, 0, 0, 0};
// Colours count as equal when they differ by less than this in every channel.
constexpr float kColorTolerance = 1e-4f;

bool SameColor(Color a, Color b) {
  return std::abs(a.r - b.r) < kColorTolerance && std::abs(a.g - b.g) < kColorTolerance &&
         std::abs(a.b - b.b) < kColorTolerance && std::abs(a.a - b.a) < kColorTolerance;
}

}  // namespace

VORRAK_TYPE(ModMarkerView);

void ModMarkerView::Describe(Type<ModMarkerView>& type) {
  using Self = ModMarkerView;
  type.Field("buffColor", &Self::buffColor)
      .Field("debuffColor", &Self::debuffColor)
      .Field("hotColor", &Self::hotColor)
      .Field("dotColor", &Self::dotColor)
      .Field("statusColor", &Self::statusColor)
      .Field("QuadColumn1", &Self::QuadColumn1)
      .Field("QuadColumn2", &Self::QuadColumn2)
      .Field("QuadColumn3", &Self::QuadColumn3)
      .Field("QuadColumn4", &Self::QuadColumn4)
      .Field("QuadColumn5", &Self::QuadColumn5)
      .Method("AddStatsBuffMod", &Self::AddStatsBuffMod)
      .Method("RemoveStatsBuffMod", &Self::RemoveStatsBuffMod)
      .Method("AddStatsDebuffMod", &Self::AddStatsDebuffMod)
      .Method("RemoveStatsDebuffMod", &Self::RemoveStatsDebuffMod)
      .Method("AddHoT", &Self::AddHoT)
      .Method("RemoveHoT", &Self::RemoveHoT)
      .Method("AddDoT", &Self::AddDoT)
      .Method("RemoveDoT", &Self::RemoveDoT)
      .Method("AddStatusMod", &Self::AddStatusMod)
      .Method("RemoveStatusMod", &Self::RemoveStatusMod)
      .Method("ClearAllMarkers", &Self::ClearAllMarkers);
}

const ModMarkerView::Quads& ModMarkerView::Column(int column) const {
  // Maps a column number from 0 to the fields named from 1, so column 0 is QuadColumn1. The number
  // is not checked and must stay below kColumns.
  static constexpr std::array<Quads ModMarkerView::*, kColumns> kFields{
      &ModMarkerView::QuadColumn1, &ModMarkerView::QuadColumn2, &ModMarkerView::QuadColumn3,
      &ModMarkerView::QuadColumn4, &ModMarkerView::QuadColumn5};
  return this->*kFields[column];
}

Color ModMarkerView::QuadColor(const Image& quad) {
  // A hidden quad keeps its old colour, so the colour alone cannot tell whether it is in use.
  return quad.Host().IsActiveSelf() ? quad.color : kClear;
}

void ModMarkerView::ColorQuad(Image& quad, Color color) {
  // Clear is never painted; it hides the quad, which lets SwapColumns move empty places like any
  // other colour.
  if (SameColor(color, kClear)) {
    quad.Host().SetActive(false);
    return;
  }
  if (!quad.Host().IsActiveSelf()) quad.Host().SetActive(true);
  quad.SetColor(color);
}

void ModMarkerView::ClearAllMarkers() {
  for (int column = 0; column < kColumns; ++column) {
    for (const Handle<Image>& quad : Column(column)) {
      if (quad) quad->Host().SetActive(false);
    }
  }
}

Color ModMarkerView::ColumnColor(int column) const {
  const Quads& quads = Column(column);
  // A column with no quads, or whose front quad is gone, reads as empty.
  return quads.empty() || !quads.front() ? kClear : QuadColor(*quads.front());
}

int ModMarkerView::FindColumn(Color color) const {
  for (int column = 0; column < kColumns; ++column) {
    if (SameColor(ColumnColor(column), color)) return column;
  }
  return -1;
}

void ModMarkerView::AddMarker(Color color) {
  int column = FindColumn(color);
  // A colour without a column takes the first empty one. From an empty strip, buff, buff, dot
  // lights two quads in column 0 and one in column 1. When other colours hold all the columns, the
  // marker is dropped.
  if (column < 0) column = FindColumn(kClear);
  if (column < 0) return;
  // Fills from the front, so the quad that identifies the column is lit first. A full column takes
  // no more.
  for (const Handle<Image>& quad : Column(column)) {
    if (quad && !quad->Host().IsActiveSelf()) {
      ColorQuad(*quad, color);
      return;
    }
  }
}

void ModMarkerView::RemoveMarker(Color color) {
  const int column = FindColumn(color);
  if (column < 0) return;
  const Quads& quads = Column(column);
  // Takes quads from the back, so that the front one, by which FindColumn knows the column, goes
  // out last.
  for (auto quad = quads.rbegin(); quad != quads.rend(); ++quad) {
    if (*quad && (*quad)->Host().IsActiveSelf()) {
      (*quad)->Host().SetActive(false);
      return;
    }
  }
  CollapseModColumns();
}

ModMarkerView::ModType ModMarkerView::GetColumnModType(int column) const {
  const Color color = ColumnColor(column);
  if (SameColor(color, kClear)) return ModType::None;
  if (SameColor(color, buffColor)) return ModType::Buff;
  if (SameColor(color, debuffColor)) return ModType::Debuff;
  // Healing, damage over time and status columns also answer None, so None does not prove that a
  // column is empty.
  return ModType::None;
}

void ModMarkerView::CollapseModColumns() {
  // One pass carries a single gap to the end: A, empty, B, C becomes A, B, empty, C and then A, B,
  // C, empty. Of two gaps side by side, one is left in front of the columns that follow.
  for (int column = 0; column + 1 < kColumns; ++column) {
    const bool isEmpty = SameColor(ColumnColor(column), kClear);
    const bool nextIsEmpty = SameColor(ColumnColor(column + 1), kClear);
    if (isEmpty && !nextIsEmpty) SwapColumns(column, column + 1);
  }
}

void ModMarkerView::SwapColumns(int first, int second) {
  Quads& a = MutableColumn(first);
  Quads& b = MutableColumn(second);
  // Trades colours instead of handles, so each quad keeps its place on screen. Where lengths
  // differ, only the rows that both columns have are traded.
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (!a[i] || !b[i]) continue;
    // Both colours are read before either quad is painted, or the second would copy the first.
    const Color colorA = QuadColor(*a[i]);
    const Color colorB = QuadColor(*b[i]);
    ColorQuad(*a[i], colorB);
    ColorQuad(*b[i], colorA);
  }
}

}  // namespace vorrak
