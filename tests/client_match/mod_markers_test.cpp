/*
 * Checks the columns of small coloured quads that mark the modifiers on a unit. Adding a modifier
 * lights the next quad in the column of its kind, or takes the first free column; removing one
 * darkens a quad and frees the column once it is empty. Columns are told apart by colour, so the
 * tests repaint kinds to see how they are matched. The state is read back as a short string, such
 * as "bb|d.|..|..|..".
 */
#include "client_match/visuals/mod_marker_view.h"
#include "engine/ui/widgets.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

// A colour outside the authored set, so a quad painted with it shows up as 'x'.
constexpr Color kStray{0.1f, 0.2f, 0.3f, 1};

// What each column shows, quad by quad, by the colours below; a dot for a hidden quad.
class ModMarkers : public testing::Test {
 protected:
  std::string Columns() {
    std::string shown;
    for (int column = 0; column < ModMarkerView::kColumns; ++column) {
      if (column > 0) shown += '|';
      for (const Handle<Image>& quad : markers.Column(column)) {
        shown += Letter(ModMarkerView::QuadColor(*quad));
      }
    }
    return shown;
  }

  // Compares with the authored colours in kinds, so the letters keep their meaning after a test
  // repaints the live view.
  char Letter(Color color) const {
    for (auto [kind, letter] : {std::pair{kinds.buffColor, 'b'},
                                {kinds.debuffColor, 'v'},
                                {kinds.hotColor, 'h'},
                                {kinds.dotColor, 'd'},
                                {kinds.statusColor, 's'},
                                {kStray, 'x'}}) {
      if (color == kind && color.a > 0) return letter;
    }
    return '.';
  }

  TestWorld world;
  ModMarkerView& markers = *world
                                .Build(R"(
ModMarkerView:
  buffColor: gold
  debuffColor: void
  hotColor: plasma
  dotColor: enemy
  statusColor: text
  QuadColumn1: [C1/A, C1/B]
  QuadColumn2: [C2/A, C2/B]
  QuadColumn3: [C3/A, C3/B]
  QuadColumn4: [C4/A, C4/B]
  QuadColumn5: [C5/A, C5/B]
children:
  - {name: C1, children: [{name: A, Image: {}}, {name: B, Image: {}}]}
  - {name: C2, children: [{name: A, Image: {}}, {name: B, Image: {}}]}
  - {name: C3, children: [{name: A, Image: {}}, {name: B, Image: {}}]}
  - {name: C4, children: [{name: A, Image: {}}, {name: B, Image: {}}]}
  - {name: C5, children: [{name: A, Image: {}}, {name: B, Image: {}}]}
)")
                                .GetComponent<ModMarkerView>();
  // The colours as authored, whatever a test changes later.
  const ModMarkerView kinds = CopyColours();

  // Reads the live view while the fixture is being constructed, so markers must be declared before
  // kinds.
  ModMarkerView CopyColours() const {
    ModMarkerView copy;
    copy.buffColor = markers.buffColor;
    copy.debuffColor = markers.debuffColor;
    copy.hotColor = markers.hotColor;
    copy.dotColor = markers.dotColor;
    copy.statusColor = markers.statusColor;
    return copy;
  }
};

TEST_F(ModMarkers, StackEachKindInAColumnOfItsOwnAndLeaveAGapWhenOneKindEnds) {
  EXPECT_EQ(Columns(), "..|..|..|..|..");
  markers.AddStatsBuffMod();
  markers.AddStatsBuffMod();
  markers.AddDoT();
  EXPECT_EQ(Columns(), "bb|d.|..|..|..");
  markers.RemoveStatsBuffMod();
  EXPECT_EQ(Columns(), "b.|d.|..|..|..");
  markers.RemoveStatsBuffMod();
  EXPECT_EQ(Columns(), "..|d.|..|..|..");
  // An emptied column gives up its kind, but the columns after it do not move. The next new kind
  // takes the gap.
  EXPECT_EQ(markers.GetColumnModType(0), ModMarkerView::ModType::None);
  markers.AddStatsBuffMod();
  EXPECT_EQ(Columns(), "b.|d.|..|..|..");
  EXPECT_EQ(markers.GetColumnModType(0), ModMarkerView::ModType::Buff);
}

TEST_F(ModMarkers, IgnoreAFullColumnASixthKindAndTheRemovalOfAKindNotShown) {
  markers.RemoveHoT();
  // A column here has two quads, so the third call changes nothing.
  for (int i = 0; i < 3; ++i) markers.AddHoT();
  EXPECT_EQ(Columns(), "hh|..|..|..|..");
  markers.AddStatsBuffMod();
  markers.AddStatsDebuffMod();
  markers.AddDoT();
  markers.AddStatusMod();
  // All five columns are taken by now, yet a known kind can still fill its own.
  markers.AddStatsBuffMod();
  EXPECT_EQ(Columns(), "hh|bb|v.|d.|s.");
  // With a new colour, DoT matches no column and counts as a sixth kind. It finds no free column,
  // so neither an 'x' nor a second 'd' appears.
  markers.dotColor = kStray;
  markers.AddDoT();
  EXPECT_EQ(Columns(), "hh|bb|v.|d.|s.");
}

TEST_F(ModMarkers, CloseOneGapWhenColumnsCollapse) {
  markers.AddStatsBuffMod();
  markers.AddDoT();
  markers.AddHoT();
  markers.RemoveStatsBuffMod();
  // Moves the later columns one place left and keeps their order.
  markers.CollapseModColumns();
  EXPECT_EQ(Columns(), "d.|h.|..|..|..");
}

TEST_F(ModMarkers, ShareAColumnBetweenKindsOfOneColour) {
  // With equal colours, the second kind finds the first one's column and stacks there instead of
  // opening another.
  markers.hotColor = markers.buffColor;
  markers.AddStatsBuffMod();
  markers.AddHoT();
  EXPECT_EQ(Columns(), "bb|..|..|..|..");
  markers.ClearAllMarkers();
  EXPECT_EQ(Columns(), "..|..|..|..|..");
}

}  // namespace
}  // namespace vorrak
