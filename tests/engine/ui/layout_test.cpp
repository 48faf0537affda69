/*
 * Checks the interface's layout against edges worked out by hand, in pixels counted from the
 * bottom left. The fixture fixes a screen of 1920 by 1080 and a font in which all characters are
 * equally wide, so sizes come out even. Tests lay text out directly or build objects from YAML,
 * then change the screen, a text or the language and read back edges, glyphs or text. Those
 * settings go through static calls, so they outlast a single object.
 */
#include "engine/draw/screen.h"
#include "engine/localization.h"
#include "engine/ui/markup.h"
#include "engine/ui/widgets.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

// Left, bottom, right and top, in whole pixels.
using Edges = std::array<int, 4>;

// The name must belong to a descendant of root, since the result is dereferenced at once.
Edges EdgesOf(const GameObject& root, std::string_view name) {
  const Rect rect = RectTransform::Of(*root.FindDescendant(name)).ScreenRect();
  return {RoundHalfAway(rect.min.x), RoundHalfAway(rect.min.y), RoundHalfAway(rect.max.x),
          RoundHalfAway(rect.max.y)};
}

// Every character is half as wide as the font is large.
struct EvenMetrics : FontMetrics {
  float Advance(Font, char32_t) override { return 0.5f; }
};

class InterfaceLayout : public testing::Test {
 protected:
  InterfaceLayout() {
    // The anchor test leaves another resolution behind, so it is set again before each test builds
    // anything.
    Screen::SetResolution(1920, 1080);
    FontMetrics::Install(std::make_shared<EvenMetrics>());
  }

  TestWorld world;
};

TEST_F(InterfaceLayout, KeepsAnchorsOnEveryShapeOfScreen) {
  const GameObject& canvas = world.Build(R"(
Canvas: {}
children:
  - {name: Start, rect: {anchor: bottom-right, offset: [-60, 30], size: [300, 90]}}
  - {name: Bar, active: false, rect: {anchor: stretch-top, size: [0, 120], margin: [30, 0]}}
)");
  // The canvas scales by the smaller of width / 1920 and height / 1080. For 1024 by 768 that is
  // 0.533, not 0.711, so the offset of 60 becomes 32 and Start ends at 992. Bar is inactive and
  // still has to be laid out.
  for (const auto& [screen, start, bar] : std::vector<std::tuple<glm::ivec2, Edges, Edges>>{
           {{1280, 720}, {1040, 20, 1240, 80}, {20, 640, 1260, 720}},
           {{2340, 1080}, {1980, 30, 2280, 120}, {30, 960, 2310, 1080}},
           {{1024, 768}, {832, 16, 992, 64}, {16, 704, 1008, 768}}}) {
    Screen::SetResolution(screen.x, screen.y);
    EXPECT_EQ(EdgesOf(canvas, "Start"), start) << screen.x;
    EXPECT_EQ(EdgesOf(canvas, "Bar"), bar) << screen.x;
  }
}

TEST_F(InterfaceLayout, ARowSharesItsWidthAndAColumnGrowsWithTheTextThatWraps) {
  const GameObject& canvas = world.Build(R"(
Canvas: {}
children:
  - name: Column
    rect: {anchor: top-left, size: [300, 0]}
    ColumnLayout: {padding: 10, spacing: 5}
    children:
      - name: Row
        RowLayout: {spacing: 20}
        children:
          - {name: Icon, rect: {size: [60, 20]}}
          - {name: Hidden, active: false, rect: {size: [60, 20]}}
          - {name: Label, rect: {grow: 1}, Text: {text: short, size: 20, lineHeight: 1}}
      - {name: Footer, rect: {size: [100, 30]}}
)");
  // The inactive Hidden takes no room: of the inner 280, Icon and one gap use 80, and Label gets
  // the other 200.
  EXPECT_EQ(EdgesOf(canvas, "Label"), (Edges{90, 1050, 290, 1070}));
  EXPECT_EQ(EdgesOf(canvas, "Footer"), (Edges{100, 1015, 200, 1045}));

  // At 10 pixels a letter, 20 fit in 200, so the text breaks after "fit" and Row grows to 40.
  // Column is then 10 + 40 + 5 + 30 + 10 = 95 high, and Icon sits in the middle of the row.
  canvas.GetComponentInChildren<Text>()->SetText("twenty letters fit on one line");
  EXPECT_EQ(EdgesOf(canvas, "Icon"), (Edges{10, 1040, 70, 1060}));
  EXPECT_EQ(EdgesOf(canvas, "Column"), (Edges{0, 985, 300, 1080}));
}

TEST_F(InterfaceLayout, AGridTakesAsManyColumnsAsFit) {
  const GameObject& canvas = world.Build(R"(
Canvas: {}
children:
  - name: Grid
    rect: {anchor: top-left, size: [250, 0]}
    GridLayout: {cell: [100, 50], spacing: 10}
    children: [{rect: {}}, {name: Second, rect: {}}, {name: Third, rect: {}}]
)");
  // Two columns need 210 of the 250, and three would need 320. The 40 left over is split, so the
  // columns start at 20 and 130.
  EXPECT_EQ(EdgesOf(canvas, "Second"), (Edges{130, 1030, 230, 1080}));
  EXPECT_EQ(EdgesOf(canvas, "Third"), (Edges{20, 970, 120, 1020}));
  EXPECT_EQ(EdgesOf(canvas, "Grid"), (Edges{0, 970, 250, 1080}));
}

TEST_F(InterfaceLayout, TextWrapsThenShrinksThenIsCut) {
  struct Case {
    std::string text;
    Vec2 box;
    std::string shown;
    float size;
    int lines;
  };
  // Eleven letters fit a width of 88 only at size 16. In the fourth case the size stops at half of
  // 20, where 8 characters fit: seven and the ellipsis.
  for (const Case& c : std::vector<Case>{{"año nuevo", {90, 20}, "año nuevo", 20, 1},
                                         {"año nuevo", {60, 40}, "año nuevo", 20, 2},
                                         {"unbreakable", {88, 100}, "unbreakable", 16, 1},
                                         {"one two three four", {40, 10}, "one two…", 10, 1},
                                         {"a\n\nb", {100, 60}, "a\n\nb", 20, 3},
                                         {"", {0, 0}, "", 0, 0}}) {
    const TextBlock block = LayOutText(c.text, {.size = 20, .lineHeight = 1, .minScale = 0.5f}, c.box);
    std::u32string shown;
    std::set<float> baselines;
    for (const PlacedGlyph& glyph : block.glyphs) {
      shown += glyph.character;
      baselines.insert(glyph.position.y);
      EXPECT_NEAR(glyph.size, c.size, 0.01f) << c.text;
    }
    EXPECT_EQ(EncodeUtf8(shown), c.shown);
    // Line breaks are glyphs too, so the empty middle line of "a\n\nb" still adds a baseline.
    EXPECT_EQ(std::ssize(baselines), c.lines) << c.text;
  }
}

TEST_F(InterfaceLayout, MarkupCountsOnlyWhereItIsAllowedAndWellFormed) {
  const std::string text = "<b>a</b><color=#FF0000><size=40>b</size></color>c";
  const std::vector<PlacedGlyph> glyphs = StyleCharacters(text, {.size = 20, .isRich = true});
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs[0].font, Font::Bold);
  EXPECT_EQ(std::pair(glyphs[1].size, glyphs[1].color), std::pair(40.0f, std::optional(Color{1, 0, 0, 1})));
  EXPECT_EQ(std::pair(glyphs[2].size, glyphs[2].color), std::pair(20.0f, std::optional<Color>()));

  // Without isRich the tags are plain characters, and in ASCII text each is one byte.
  EXPECT_EQ(world.Build("Text: {text: '" + text + "'}").GetComponent<Text>()->Block(Vec2(1000)).glyphs.size(),
            text.size());
  for (const std::string broken : {"1 < 2 > 0", "<size=1e9>x", "<color=plaid>x", "<b"})
    EXPECT_EQ(StripMarkup(broken), broken);
}

TEST_F(InterfaceLayout, ATermFollowsTheLanguageUntilTextReplacesIt) {
  Text& label = *world.Build("{active: false, Text: {term: Kit/cancel}}").GetComponent<Text>();
  EXPECT_EQ(label.GetText(), "Cancel");
  Localization::SetLanguage("Spanish");
  EXPECT_EQ(label.GetText(), "Cancelar");
  // SetText cuts the tie to the term, so the next change of language leaves the name alone.
  label.SetText("Ada");
  Localization::SetLanguage("English");
  EXPECT_EQ(label.GetText(), "Ada");
}

}  // namespace
}  // namespace vorrak
