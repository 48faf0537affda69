/*
 * Spawns numbers and words through the manager, steps the world's clock and reads back their text,
 * place, colour and active state. The base fixture builds a camera and a manager; derived fixtures
 * alter the manager's prefabs through the constructor's argument, and one adds the canvases on
 * which labels stand in for the texts in the world. Texts are reused once their life is over, so
 * many tests run the clock past a second between cases to start the next one with nothing showing.
 * The crowd tests then check the rules for merging, spacing and giving way.
 */
#include "client_match/visuals/floating_numbers_manager.h"

#include <functional>

#include "engine/draw/camera.h"
#include "engine/draw/particle_system.h"
#include "engine/draw/screen.h"
#include "engine/draw/world_text.h"
#include "engine/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "support/common/test_world.h"
#include "units/unit_faction.h"

namespace vorrak {
namespace {

const Vec3 kOrigin{4, 6, -2};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kCyan{0, 1, 1, 1};
constexpr Color kAurum{1, 235 / 255.0f, 4 / 255.0f, 1};

// Compares axis by axis within a thousandth of a unit, as the places are sums of floats and seldom
// match exactly.
void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

// The manager as the match scene has it, under a camera that looks along the world's forward axis.
class FloatingNumbers : public testing::Test {
 protected:
  // The argument is pasted into the manager's scene text between two other fields, so it has to
  // bring its own trailing comma. The doubled braces there are fmt's escape for single ones.
  explicit FloatingNumbers(
      std::string_view sparks = "critParticleSystemPrefab: match/feedback/critical_sparks,") {
    world.Build("{tag: MainCamera, Camera: {}, position: [0, 10, -30]}");
    manager = world
                  .Build(fmt::format(R"(
name: Logic
FloatingNumbersManager: {{floatingNumberPrefab: match/feedback/floating_number, {}
                         goldParticleSystemPrefab: match/feedback/gold_sparks, numberFadeCurve: {{0: 0, 1: 1}}}}
)",
                                     sparks))
                  .GetComponent<FloatingNumbersManager>();
    // One frame passes before a test spawns anything, so that the manager has been stepped once by
    // then.
    world.StepFrames();
  }

  // The texts ever made, shown or not.
  std::vector<Handle<WorldText>> Texts() {
    std::vector<Handle<WorldText>> texts;
    // Goes through the manager's direct children in order and skips those without a text, such as
    // the sparks. Inactive ones stay in the list, so its size tells how many texts were made and
    // not how many show.
    for (const Handle<GameObject>& child : manager->Host().Children()) {
      if (const auto text = child->GetComponentInChildren<WorldText>()) texts.push_back(text);
    }
    return texts;
  }
  // The last text made.
  WorldText& Text() { return *Texts().back(); }
  // The text hangs under the number's own object, and it is that parent whose place and active
  // state the tests read. At least one text must have been made before, since back() on an empty
  // vector is undefined.
  GameObject& Number() { return *Text().Host().Parent(); }
  // The crit sparks are made before the gold ones.
  Vec3 SparksAt(int index) {
    // Counts just the children that carry a particle system, so index 0 is the critical sparks and
    // 1 the gold ones when both exist. An index past the last throws through at() instead of
    // reading outside the vector.
    std::vector<Vec3> positions;
    for (const Handle<GameObject>& child : manager->Host().Children()) {
      if (child->GetComponent<ParticleSystem>()) positions.push_back(child->Position());
    }
    return positions.at(index);
  }

  // A number starts 2.7 under the point it is spawned for: from a height of 6 that is 3.3.
  const Vec3 kSpawnPoint = kOrigin - kUp * 2.7f;
  const Vec3 kDeeper = kForward * 0.5f;

  TestWorld world;
  Handle<FloatingNumbersManager> manager;
};

TEST_F(FloatingNumbers, APlainNumberDriftsUpFromBelowTheOriginAndFadesOutAfterItsSecond) {
  manager->SpawnDamageFloatingNumber(35, UnitFaction::Defender, kOrigin, false);
  EXPECT_EQ(Text().text, "35");
  EXPECT_EQ(Text().color, kRed);
  EXPECT_EQ(Text().fontSize, 4);
  EXPECT_FALSE(Text().isHeading);
  ExpectNear(Number().Position(), kSpawnPoint);
  // The drift is one unit a second: half a second lifts the number from 3.3 to 3.8, and half of
  // its opacity is gone by then.
  world.StepSeconds(0.5);
  ExpectNear(Number().Position(), kSpawnPoint + kUp * 0.5f);
  EXPECT_NEAR(Text().color.a, 0.5f, 0.05f);
  // Half a second and 0.6 s make 1.1 s, just past the number's life, after which its object must
  // be switched off.
  world.StepSeconds(0.6);
  EXPECT_FALSE(Number().IsActive());
}

TEST_F(FloatingNumbers, LoudTextsComeNearerTheViewerWithTheirSparksJustBeyond) {
  // What sets one loud text apart from another: `lift` is added to the common starting place,
  // `sparks` is the index for SparksAt, and `drifts` is false for a text that must stand still.
  struct Case {
    std::string_view what;
    std::function<void(FloatingNumbersManager&)> spawn;
    std::string text;
    Color color;
    bool isHeading;
    Vec3 lift;
    int sparks;
    bool drifts;
  };
  for (const Case& c : {
           Case{"a critical hit",
                [](auto& m) { m.SpawnDamageFloatingNumber(80, UnitFaction::Attacker, kOrigin, true); },
                "80",
                kRed,
                true,
                {},
                0,
                false},
           Case{"gold", [](auto& m) { m.SpawnAurumFloatingNumberCallback(12, kOrigin); }, "+12", kAurum,
                false, kUp, 1, true},
           Case{"an evade", [](auto& m) { m.SpawnEvadeFloatingTextCallback(UnitFaction::Defender, kOrigin); },
                "Dodge!", kCyan, false, kUp * 2.0f, 0, true},
       }) {
    SCOPED_TRACE(c.what);
    c.spawn(*manager);
    EXPECT_EQ(Text().text, c.text);
    EXPECT_EQ(Text().color, c.color);
    EXPECT_EQ(Text().fontSize, 5);
    // The evade's font is left out of the comparison, so the value in its case carries no
    // expectation.
    if (c.what != "an evade") EXPECT_EQ(Text().isHeading, c.isHeading);
    // For gold the height comes to 3.3 + 1 = 4.3, for an evade to 3.3 + 2 = 5.3, while a critical
    // hit stays at 3.3.
    ExpectNear(Number().Position(), kSpawnPoint + kDeeper + c.lift);
    // The sparks are placed before the text is lifted.
    ExpectNear(SparksAt(c.sparks), Text().Host().Position() - c.lift + kDeeper);
    // The start is taken from the number itself, so that the check below measures the drift alone:
    // 0.5 up in half a second, or nothing.
    const Vec3 spawned = Number().Position();
    world.StepSeconds(0.5);
    ExpectNear(Number().Position(), c.drifts ? spawned + kUp * 0.5f : spawned);
    // Brings the case to 1.1 s, so its number is over before the next one spawns and cannot merge
    // with it or push it aside.
    world.StepSeconds(0.6);
  }
}

TEST_F(FloatingNumbers, AnEvadeIsToldInThePlayersLanguage) {
  // The language is set by a static call and not on the fixture's world, hence the return to
  // English at the end.
  Localization::SetLanguage("Spanish");
  manager->SpawnEvadeFloatingTextCallback(UnitFaction::Attacker, kOrigin);
  EXPECT_EQ(Text().text, "¡Esquiva!");
  Localization::SetLanguage("English");
}

// A crowd dodges within a few frames: each word stands clear of the others, as the letters are laid out, and
// about the line over the lowest at most, so that the words never pile into a tower over the crowd.
TEST_F(FloatingNumbers, EvadesInACrowdStandClearOfEachOtherWithoutPilingUp) {
  for (const char* language : {"English", "Spanish"}) {
    SCOPED_TRACE(language);
    Localization::SetLanguage(language);
    // Six dodges 0.6 apart cover 3 units in six frames, far closer together than the words are
    // given time to fade, so they compete for room.
    for (int i = 0; i < 6; ++i) {
      manager->SpawnEvadeFloatingTextCallback(UnitFaction::Attacker, kOrigin + kRight * (0.6f * i));
      world.StepFrames();
    }
    struct Shown {
      Vec2 middle;
      Vec2 half;
    };
    std::vector<Shown> shown;
    float lineHeight = 0;
    for (const Handle<WorldText>& text : Texts()) {
      // A word may have been left out for want of room, so just the active ones are measured.
      if (!text->Host().IsActive()) continue;
      // Font size times units per point gives the letters' size in world units, the measure in
      // which the places are compared.
      const float height = text->fontSize * text->unitsPerPoint;
      lineHeight = 1.6f * height;
      const TextStyle style{
          .font = text->isHeading ? Font::Heading : Font::Bold, .wraps = false, .overflows = true};
      // The text is laid out at the style's own size and then scaled: 60 wide at size 20 is 3 per
      // unit of size, so at a height of 0.5 the word is 1.5 wide. The empty box does no harm, as
      // the style neither wraps nor cuts off.
      const float width = LayOutText(text->text, style, Vec2()).size.x / style.size * height;
      // The camera looks along the world's forward axis.
      shown.push_back({Vec2(text->Position()), Vec2(width, FontMetrics::kCapHeight * height) / 2.0f});
    }
    // Has to stop the test here, because minmax of an empty range is undefined; a single word
    // would also leave nothing to compare.
    ASSERT_GE(shown.size(), 2u) << "the crowd says that it dodges";
    const auto [lowest, highest] =
        std::ranges::minmax(shown, {}, [](const Shown& word) { return word.middle.y; });
    // Words in their own place or one line up differ by one line at most; a third storey would
    // bring the difference to two lines.
    EXPECT_LT(highest.middle.y - lowest.middle.y, 2 * lineHeight) << "the words pile up";
    for (std::size_t a = 0; a < shown.size(); ++a) {
      for (std::size_t b = a + 1; b < shown.size(); ++b) {
        // Two boxes are clear of each other once their centres are as far apart as both halves
        // together on either axis: halves of 0.8 need 1.6 sideways, whatever the heights.
        const Vec2 apart = glm::abs(shown[a].middle - shown[b].middle);
        EXPECT_TRUE(apart.x >= shown[a].half.x + shown[b].half.x ||
                    apart.y >= shown[a].half.y + shown[b].half.y)
            << "evades " << a << " and " << b << " touch";
      }
    }
    // Longer than a word's life, so that the next language begins with an empty view.
    world.StepSeconds(1.2);
  }
  Localization::SetLanguage("English");
}

// Hits of one kind on one unit within a blink are one number, their sum: a unit under a crowd's blows shows a
// figure it can be read by, not a pile of them. Another kind, another unit or a later hit has its own.
TEST_F(FloatingNumbers, HitsOfOneKindOnOneUnitInABlinkShowAsTheirSum) {
  using Spawn = std::function<void(FloatingNumbersManager&, Vec3)>;
  // Each of these takes the place as an argument, so that one case can strike the same unit again
  // and another can move along to a neighbour.
  const Spawn damage = [](auto& m, Vec3 at) {
    m.SpawnDamageFloatingNumber(10, UnitFaction::Attacker, at, false);
  };
  const Spawn healing = [](auto& m, Vec3 at) {
    m.SpawnHealingFloatingNumber(5, UnitFaction::Attacker, at, false);
  };
  const Spawn critical = [](auto& m, Vec3 at) {
    m.SpawnDamageFloatingNumber(30, UnitFaction::Attacker, at, true);
  };
  const Spawn gold = [](auto& m, Vec3 at) { m.SpawnAurumFloatingNumberCallback(12, at); };
  const Spawn evade = [](auto& m, Vec3 at) { m.SpawnEvadeFloatingTextCallback(UnitFaction::Attacker, at); };
  // Spawn number i happens at i times `apart` from the origin, `between` seconds after the one
  // before it. `shown` lists the expected texts in no particular order.
  struct Case {
    const char* what;
    std::vector<Spawn> spawns;
    Vec3 apart;
    double between;
    std::vector<std::string> shown;
  };
  // Three blows of 10 fall at 0, 0.1 and 0.2 s and read 30, whereas two that are 0.5 s apart stay
  // separate. Dodges merge as well, but into one word, as there is nothing to add up.
  for (const Case& c : {
           Case{"three blows", {damage, damage, damage}, {}, 0.1, {"30"}},
           Case{"heals", {healing, healing}, {}, 0.1, {"+10"}},
           Case{"critical blows", {critical, critical}, {}, 0.1, {"60"}},
           Case{"gold", {gold, gold}, {}, 0.1, {"+24"}},
           Case{"dodges", {evade, evade, evade}, {}, 0.1, {"Dodge!"}},
           Case{"a blow and a heal", {damage, healing}, {}, 0.1, {"10", "+5"}},
           Case{"a plain and a critical blow", {damage, critical}, {}, 0.1, {"10", "30"}},
           Case{"blows on two units side by side", {damage, damage}, kRight * 1.0f, 0.1, {"10", "10"}},
           Case{"blows half a second apart", {damage, damage}, {}, 0.5, {"10", "10"}},
       }) {
    SCOPED_TRACE(c.what);
    for (std::size_t i = 0; i < c.spawns.size(); ++i) {
      if (i > 0) world.StepSeconds(c.between);
      c.spawns[i](*manager, kOrigin + c.apart * static_cast<float>(i));
    }
    world.StepFrames();
    std::vector<std::string> shown;
    for (const Handle<WorldText>& text : Texts()) {
      if (text->Host().IsActive()) shown.push_back(text->text);
    }
    // Both lists are sorted because the order in which texts were made is not part of the rule.
    // Duplicates survive the sorting, so two separate tens still differ from one.
    std::ranges::sort(shown);
    std::vector<std::string> expected = c.shown;
    std::ranges::sort(expected);
    EXPECT_EQ(shown, expected);
    // Clears the case's numbers, as otherwise the next case would list them among its own or add
    // its hits to them.
    world.StepSeconds(1.2);
  }
}

TEST_F(FloatingNumbers, ReuseATextOnlyOnceItsLifeIsOver) {
  // The heals lie a unit apart so that they do not merge into a sum. After the loop the oldest is
  // 0.5 s old and still alive, so ten texts had to be made.
  for (int i = 0; i < 10; ++i) {
    manager->SpawnHealingFloatingNumber(i, UnitFaction::Attacker, kOrigin + kRight * static_cast<float>(i),
                                        false);
    world.StepSeconds(0.05);
  }
  EXPECT_EQ(Texts().size(), 10u);
  EXPECT_EQ(Text().text, "+9");
  // The first heal is now 1.1 s old and the tenth 0.65 s. The eleventh therefore takes over the
  // first text instead of making another, and the count stays at ten.
  world.StepSeconds(0.6);
  manager->SpawnHealingFloatingNumber(10, UnitFaction::Attacker, kOrigin, false);
  EXPECT_EQ(Texts().size(), 10u);
  EXPECT_EQ(Texts().front()->text, "+10");
}

// Gives the base constructor another text in place of its default one for the critical sparks.
class FloatingNumbersWithoutSparks : public FloatingNumbers {
 protected:
  FloatingNumbersWithoutSparks() : FloatingNumbers("") {}
};

// A critical hit takes on a plain number's ways here: size 4 instead of 5, no step of kDeeper, and
// a drift of half a unit in half a second where it would otherwise stand still.
TEST_F(FloatingNumbersWithoutSparks, ShowLoudTextsAsPlainOnes) {
  manager->SpawnDamageFloatingNumber(80, UnitFaction::Attacker, kOrigin, true);
  EXPECT_EQ(Text().fontSize, 4);
  ExpectNear(Number().Position(), kSpawnPoint);
  world.StepSeconds(0.5);
  ExpectNear(Number().Position(), kSpawnPoint + kUp * 0.5f);
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

// As the match scene has them: the numbers drawn on a canvas of their own, between the units' bars and the
// rest of the interface.
class FloatingNumbersOverTheBars : public FloatingNumbers {
 protected:
  FloatingNumbersOverTheBars()
      : FloatingNumbers(
            "critParticleSystemPrefab: match/feedback/critical_sparks, labelPrefab: "
            "ui/match/floating_number_label,") {}

  // The base fixture is complete before these are built, so the world and the manager exist, and
  // declaration order puts the bars' canvas in the world before the numbers'.
  GameObject& bars = world.Build("extends: ui/match/health_bars");
  GameObject& numbers = world.Build("extends: ui/match/floating_numbers");
};

TEST_F(FloatingNumbersOverTheBars, ReadOverTheUnitsBarsWhereAndAsLargeAsTheWorldWouldDrawThem) {
  const std::vector<Canvas*> order = Canvas::InOrder();
  // A canvas that is missing from the list gets the list's size as its place. That would pass as
  // being after the bars, which is why the second check below asks for a place inside the list.
  const auto place = [&](const GameObject& canvas) {
    return std::ranges::find(order, canvas.GetComponent<Canvas>().Get()) - order.begin();
  };
  EXPECT_GT(place(numbers), place(bars)) << "drawn after the bars, so over them";
  EXPECT_LT(place(numbers), static_cast<std::ptrdiff_t>(order.size())) << "on an active canvas";

  for (const glm::ivec2& screen : {glm::ivec2(1024, 768), {1280, 720}, {2560, 1080}}) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    Screen::SetResolution(screen.x, screen.y);
    manager->SpawnDamageFloatingNumber(80, UnitFaction::Attacker, kOrigin, true);
    world.StepSeconds(0.2);
    WorldText& shown = Text();
    EXPECT_FALSE(shown.isDrawnInWorld) << "the world leaves it to the label";
    const Handle<WorldTextLabel> follower = Number().GetComponentInChildren<WorldTextLabel>();
    ASSERT_FALSE(follower) << "the label lies on the canvas, not on the number";
    const std::vector<Handle<WorldTextLabel>> labels = numbers.GetComponentsInChildren<WorldTextLabel>();
    ASSERT_FALSE(labels.empty());
    // The class has to be named in full, because the fixture's Text() hides it in this scope. The
    // last label belongs to the last text, as the two are made together.
    const Handle<vorrak::Text> label = labels.back()->GetComponent<vorrak::Text>();
    EXPECT_EQ(label->GetText(), "80");
    EXPECT_EQ(label->color, shown.color);
    const Handle<Camera> camera = Camera::Main();
    // The label lies on the canvas, so the text's place in the world is projected to pixels before
    // the two centres are compared.
    const Vec2 at(camera->WorldToScreenPoint(shown.Position()));
    const Rect box = label->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(box.Center().x, at.x, 1);
    EXPECT_NEAR(box.Center().y, at.y, 1);
    // The expected size in pixels is the distance on the screen between the text's place and a
    // point one letter height above it. The label's own size is in canvas units: 20 at a scale of
    // 1.5 is 30 pixels.
    const float size = shown.fontSize * shown.unitsPerPoint;
    const float pixels = Vec2(camera->WorldToScreenPoint(shown.Position() + kUp * size)).y - at.y;
    EXPECT_NEAR(label->size * Canvas::Scale(), pixels, 0.5f) << "as large as the world would draw it";
    world.StepSeconds(1.2);
    EXPECT_EQ(label->color.a, 0) << "gone with its number";
  }
}

// A late wave's crowd under fire, every unit struck again and again: a plain number keeps to its place or the
// line over it, or is not shown, so that no tower of numbers hides the units; a critical hit shows and keeps
// its time; and the plain numbers of a crowd go sooner than a lone one would.
TEST_F(FloatingNumbersOverTheBars, InACrowdUnderFireThePlainNumbersGiveWayAndTheCriticalHitsShow) {
  // The crowd is four rows of eight: 0.8 apart sideways, from 3 left of the origin to 2.6 right of
  // it, and 0.7 apart upwards.
  Screen::SetResolution(1280, 720);
  std::vector<Vec3> crowd;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 8; ++column)
      crowd.push_back(kOrigin + kRight * (0.8f * static_cast<float>(column) - 3) + kUp * (0.7f * row));
  }
  const Handle<Camera> camera = Camera::Main();
  // The labels are made with their texts, in the same order.
  const auto shownLabel = [&](std::size_t index) -> std::optional<std::pair<Rect, Vec2>> {
    const std::vector<Handle<WorldTextLabel>> labels = numbers.GetComponentsInChildren<WorldTextLabel>();
    const Handle<vorrak::Text> label = labels.at(index)->GetComponent<vorrak::Text>();
    // A label that has all but faded counts as not shown, so that the last traces of old numbers
    // are not held to the rules of place.
    if (label->color.a <= 0.05f) return std::nullopt;
    const Handle<RectTransform> rect = label->GetComponent<RectTransform>();
    // The extent of the letters as laid out is used instead of the label's rectangle, which may be
    // larger than what is drawn.
    const Vec2 half = label->Block(rect->ActualSize()).size * Canvas::Scale() / 2.0f;
    const Vec2 at = rect->ScreenRect().Center();
    return std::pair(Rect(at - half, at + half),
                     Vec2(camera->WorldToScreenPoint(Texts().at(index)->Position())));
  };
  int plainShown = 0;
  int criticalHits = 0;
  for (int step = 0; step < 30; ++step) {
    for (int blow = 0; blow < 8; ++blow) {
      // Since 5 and 32 share no factor, the eight blows of a step land on eight different units:
      // step 0 strikes 0, 5, 10 and so on to 30, then 35 - 32 = 3.
      const std::size_t struck = static_cast<std::size_t>(step * 3 + blow * 5) % crowd.size();
      manager->SpawnDamageFloatingNumber(10 + blow, UnitFaction::Attacker, crowd[struck], false);
    }
    // True for steps 0, 5, 10, 15, 20 and 25, which makes the six critical hits counted below,
    // with the texts 900 to 925.
    const bool isCritical = step % 5 == 0;
    if (isCritical)
      manager->SpawnDamageFloatingNumber(900 + step, UnitFaction::Attacker, crowd[(step * 7) % crowd.size()],
                                         true);
    world.StepFrames();
    const std::vector<Handle<WorldText>> texts = Texts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const std::optional<std::pair<Rect, Vec2>> shown = shownLabel(i);
      // Matches just the critical hit of this very step, one frame after it was spawned, so that
      // each is counted once.
      if (texts[i]->text == std::to_string(900 + step)) {
        ++criticalHits;
        EXPECT_TRUE(shown) << "the critical hit " << texts[i]->text << " is shown";
      }
      if (!shown || texts[i]->isHeading) continue;
      ++plainShown;
      const float height = shown->first.Size().y;
      // The bound is measured from the place where the world would draw the number, in heights of
      // its own letters: at 20 pixels a number may sit less than 60 above its place.
      EXPECT_LT(shown->first.Center().y - shown->second.y, 3 * height)
          << "step " << step << ": \"" << texts[i]->text << "\" rose "
          << shown->first.Center().y - shown->second.y << " pixels over its place, in a tower of numbers";
    }
    world.StepSeconds(0.1);
  }
  EXPECT_EQ(criticalHits, 6);
  EXPECT_GT(plainShown, 100) << "the crowd's numbers showed";

  // One more of each kind beside the crowd, while it is still under fire.
  manager->SpawnDamageFloatingNumber(4321, UnitFaction::Attacker, kOrigin + kRight * 9.0f, false);
  manager->SpawnDamageFloatingNumber(9999, UnitFaction::Attacker, kOrigin - kRight * 9.0f, true);
  // Seven steps of 0.1 s make 0.7 s, less than the second that a lone number has, so a plain
  // number that is gone by now was cut short by the crowd.
  for (int step = 0; step < 7; ++step) {
    for (int blow = 0; blow < 8; ++blow)
      manager->SpawnDamageFloatingNumber(10, UnitFaction::Attacker,
                                         crowd[(step * 3 + blow * 5) % crowd.size()], false);
    world.StepSeconds(0.1);
  }
  for (const Handle<WorldText>& text : Texts()) {
    if (text->text == "4321")
      EXPECT_FALSE(text->Host().IsActive()) << "a plain number in a crowd goes sooner";
    if (text->text == "9999") EXPECT_TRUE(text->Host().IsActive()) << "a critical hit keeps its time";
  }
}

// A crowd dodges so close together that the later words find no room and are left out: none of them, nor any
// other, stays on the screen once the crowd's words have had their time.
TEST_F(FloatingNumbersOverTheBars, EveryDodgeOfACrowdIsGoneOnceItsTimeIsOver) {
  Screen::SetResolution(1280, 720);
  for (int i = 0; i < 3; ++i) {
    manager->SpawnEvadeFloatingTextCallback(UnitFaction::Attacker, kOrigin + kRight * (0.55f * i));
    world.StepFrames();
  }
  world.StepSeconds(1.5);
  for (const Handle<WorldText>& text : Texts())
    EXPECT_FALSE(text->Host().IsActive()) << "\"" << text->text << "\" still stands";
  // The label lies on the canvas and not under the number, so switching the number off does not
  // hide it. Its colour has to be looked at as well.
  for (const Handle<WorldTextLabel>& label : numbers.GetComponentsInChildren<WorldTextLabel>()) {
    const Handle<vorrak::Text> shown = label->GetComponent<vorrak::Text>();
    EXPECT_EQ(shown->color.a, 0) << "\"" << shown->GetText() << "\" still shows";
  }
}

TEST_F(FloatingNumbersOverTheBars, ANumberFarOffTheViewWaitsHiddenAndShowsInPlaceOnceTheCameraTurnsToIt) {
  const Vec3 farOff = kOrigin + kRight * 300.0f;
  manager->SpawnDamageFloatingNumber(80, UnitFaction::Attacker, farOff, true);
  world.StepFrames();
  const std::vector<Handle<WorldTextLabel>> labels = numbers.GetComponentsInChildren<WorldTextLabel>();
  ASSERT_FALSE(labels.empty());
  const Handle<vorrak::Text> label = labels.back()->GetComponent<vorrak::Text>();
  // The label is there already but fully transparent, so the number is kept waiting and not
  // dropped.
  EXPECT_EQ(label->color.a, 0);

  const Handle<Camera> camera = Camera::Main();
  // The camera moves as far as the number lies off, so the number now stands before it just as one
  // at kOrigin would have before the move.
  camera->Host().SetPosition(camera->Host().Position() + kRight * 300.0f);
  world.StepFrames();
  WorldText& shown = Text();
  EXPECT_EQ(label->GetText(), "80");
  EXPECT_EQ(label->color, shown.color);
  const Vec2 at(camera->WorldToScreenPoint(shown.Position()));
  const Rect box = label->GetComponent<RectTransform>()->ScreenRect();
  EXPECT_NEAR(box.Center().x, at.x, 1);
  EXPECT_NEAR(box.Center().y, at.y, 1);
  const float pixels =
      Vec2(camera->WorldToScreenPoint(shown.Position() + kUp * shown.fontSize * shown.unitsPerPoint)).y -
      at.y;
  EXPECT_NEAR(label->size * Canvas::Scale(), pixels, 0.5f);
}

}  // namespace
}  // namespace vorrak
