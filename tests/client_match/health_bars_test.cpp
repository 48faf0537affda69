/*
 * Gives units of chosen kind, lane and hit points their bars, then reads the bars' size, colour,
 * marks, opacity and place on the screen. Some tests assign a bar directly through Bar(), which
 * works once for a unit; others enter the combat phase and let the controller hand bars out from
 * the events or the lane's units. The tests of placement set a screen size, step the world so that
 * the layout follows, and compare rectangles in pixels. The last groups follow a bar through
 * defeat, a change of lane and its return to the pool.
 */
#include "client_match/visuals/unit_health_bars.h"

#include <limits>

#include "client_match/visuals/floating_numbers_manager.h"
#include "engine/draw/camera.h"
#include "engine/draw/screen.h"
#include "engine/draw/world_text.h"
#include "engine/localization.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "match/lanes/lane.h"
#include "match/lanes/player_lane_identity.h"
#include "match_hud.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr Color kAlly{0x3F / 255.0f, 0xD8 / 255.0f, 0xFF / 255.0f, 1};
constexpr Color kEnemy{0xFF / 255.0f, 0x5D / 255.0f, 0x6C / 255.0f, 1};

class HealthBars : public MatchHud {
 protected:
  // Runs after `bars` below has been built, because members are initialised before the
  // constructor's body.
  HealthBars() { Record().AssignTeamAndLaneID(0, TEAM_ID::TeamA); }

  // A unit of lane `lane` with that many hit points, all of them left.
  UnitInfo& Unit(float maxHP, std::string_view kind = "guardian", LaneId lane = 0,
                 std::string_view extra = "") {
    // The name of the data is made from kind and hit points, so 800 on a guardian gives
    // test_guardian_800. Units alike in both share one entry, which is provided before the unit
    // that names it is built.
    const std::string id = fmt::format("test_{}_{}", kind, static_cast<int>(maxHP));
    Assets::Provide("units/data/" + id, fmt::format("{{type: UnitData, maxHP: {}, tier: 2}}", maxHP));
    // `extra` is appended right after the assetID, so it has to begin with a comma, as in ",
    // isBoss: true".
    UnitInfo& unit =
        *world.Build(fmt::format("{{extends: units/base/{}, UnitInfo: {{assetID: {}{}}}}}", kind, id, extra))
             .GetComponent<UnitInfo>();
    unit.SetCreatorLaneID(lane);
    // Comes after the build, when the unit has its data, so that the hit points left start at its
    // maximum.
    unit.Stats().ResetHp();
    return unit;
  }

  HealthBarView& Bar(UnitInfo& unit) {
    // A unit that has a bar already gets an empty handle, so a test must keep the reference from
    // its first call instead of asking again.
    const Handle<HealthBarView> bar = bars.AssignHealthBarToUnit(unit);
    EXPECT_TRUE(bar);
    return *bar;
  }

  // The floating numbers as the match scene has them, drawn on their canvas, which is given too, as a combat
  // begins.
  std::pair<FloatingNumbersManager&, GameObject&> NumbersInCombat() {
    FloatingNumbersManager& numbers = *world
                                           .Build(R"(
name: Numbers
FloatingNumbersManager: {floatingNumberPrefab: match/feedback/floating_number,
                         critParticleSystemPrefab: match/feedback/critical_sparks,
                         labelPrefab: ui/match/floating_number_label, numberFadeCurve: {0: 0, 1: 1}}
)")
                                           .GetComponent<FloatingNumbersManager>();
    // The canvas for the labels is built before combat begins, and two frames pass, so that the
    // first blow of a test finds numbers, labels and bars in place. Both results are references to
    // objects in the fixture's world.
    GameObject& labels = world.Build("extends: ui/match/floating_numbers");
    Enter(MatchPhase::Combat);
    world.StepFrames(2);
    return {numbers, labels};
  }

  static Color Fill(HealthBarView& bar) { return bar.HealthSlider().fill->GetComponent<Image>()->color; }

  UnitHealthBarsContoller& bars = *Panel("ui/match/health_bars").GetComponent<UnitHealthBarsContoller>();
};

// The marks are fractions of the bar's width: 1500 hit points give 500 / 1500 and 1000 / 1500. No
// mark is put on the right end of 1000 or 1500, though 500 has its one mark there, and 499 falls
// short of the first.
TEST_F(HealthBars, MarkEveryFivehundredHitPointsFromTheLeft) {
  using testing::ElementsAre;
  using testing::FloatNear;
  EXPECT_THAT(Bar(Unit(500)).PipFractions(), ElementsAre(FloatNear(1, 0.01f)));
  EXPECT_THAT(Bar(Unit(1000)).PipFractions(), ElementsAre(FloatNear(0.5f, 0.01f)));
  EXPECT_THAT(Bar(Unit(1500)).PipFractions(),
              ElementsAre(FloatNear(1 / 3.0f, 0.01f), FloatNear(2 / 3.0f, 0.01f)));
  EXPECT_THAT(Bar(Unit(499)).PipFractions(), testing::IsEmpty());
}

TEST_F(HealthBars, SizeHeroesAndBossesLargerThanTheRest) {
  // The boss is built from the same base as common attackers, so its width of 460 comes from the
  // flag and not from the kind of unit.
  HealthBarView& boss = Bar(Unit(2000, "attacker", 0, ", isBoss: true"));
  EXPECT_EQ(boss.Rect().size, Vec2(460, 30));
  EXPECT_EQ(Bar(Unit(800)).Rect().size, Vec2(150, 30));
  HealthBarView& hero = Bar(Unit(1200, "hero"));
  EXPECT_EQ(hero.Rect().size, Vec2(280, 30));
  EXPECT_EQ(player.TextOf("Health Bar/Tier/Level"), "0")
      << "a hero counts its levels from 1 and has none yet";
}

// Seen from far down the lane, a boss walks high up the view; its bar stops just under the top bar and the
// wave's tier badge, as near the boss as they leave room for, and follows the boss again once the boss is
// lower down.
TEST_F(HealthBars, KeepABosssBarJustUnderTheTopBarAndItsBadgeOnEveryScreen) {
  GameObject& camera = world.Build("{tag: MainCamera, Camera: {}, position: [0, 0, -30]}");
  GameObject& top = Panel("ui/match/tug_of_war");
  UnitInfo& boss = Unit(2000, "attacker", 0, ", isBoss: true");
  HealthBarView& bar = Bar(boss);
  Enter(MatchPhase::Combat);
  world.StepFrames(2);
  // The point in the world over which the bar belongs: from the shadow at the boss's feet up by
  // its height and the bar's own offset.
  const Vec3 over =
      boss.hipShadow->Position() + Vec3{0, 1, 0} * (boss.GetUnitHeight() + boss.healthBarYOffset);
  for (const glm::ivec2& screen : {glm::ivec2(1024, 768), {1280, 720}, {2560, 1080}}) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    Screen::SetResolution(screen.x, screen.y);
    // Gives the height of that point as a share of the screen, 0 at the bottom and 1 at the top.
    // Lowering the camera in small steps makes the boss stand higher in the view, so the loops
    // below can stop at a wanted share on any screen size.
    const auto height = [&] {
      return Camera::Main()->WorldToScreenPoint(over).y / static_cast<float>(screen.y);
    };
    // From low down, the bar's point lies in the top bar, near the top edge of the screen.
    camera.SetPosition({0, 0, -30});
    while (height() < 0.93f) camera.SetPosition(camera.Position() - kUp * 0.05f);
    world.StepFrames(2);
    const Rect shown = bar.PlateOnScreen();
    // Collects the lower edge of whichever of the two parts hangs further down, as that is the
    // edge the bar has to stop under.
    float lowest = std::numeric_limits<float>::max();
    for (const char* path : {"Bar", "Bar/Tiers"}) {
      const Rect above = RectTransform::Of(*top.FindChild(path)).ScreenRect();
      lowest = std::min(lowest, above.min.y);
      EXPECT_TRUE(shown.Intersection(above).IsEmpty())
          << "the bar (" << shown.min.y << " to " << shown.max.y << ") under " << path << " (" << above.min.y
          << " to " << above.max.y << ")";
    }
    // Any lower and it stands over the front of the fight, away from the boss.
    EXPECT_LT(lowest - shown.max.y, 24 * Canvas::Scale())
        << "the bar's top at " << shown.max.y << " just under the badge's foot at " << lowest;
    // Together with the limit above, this pins the bar from both sides: clear of the top bar,
    // within 24 canvas units of it, and not pushed off the bottom.
    EXPECT_GE(shown.min.y, 0) << "on the screen";

    while (height() > 0.6f) camera.SetPosition(camera.Position() + kUp * 0.05f);
    // The camera has risen until the point is at 0.6 of the screen or lower, where nothing holds
    // the bar down any more, so its centre must match the projected point within a pixel.
    world.StepFrames(2);
    const Vec2 expected(Camera::Main()->WorldToScreenPoint(over));
    EXPECT_NEAR(bar.Rect().ScreenRect().Center().x, expected.x, 1) << "lower down, over the boss again";
    EXPECT_NEAR(bar.Rect().ScreenRect().Center().y, expected.y, 1);
  }
}

// A boss that has walked past the view, under and behind the camera or off the top of the screen, takes its
// bar with it: none is held under the top bar over no body.
TEST_F(HealthBars, DrawNoBarOverABossThatHasLeftTheView) {
  GameObject& camera = world.Build("{tag: MainCamera, Camera: {}, position: [0, 0, -30]}");
  UnitInfo& boss = Unit(2000, "attacker", 0, ", isBoss: true");
  UnitInfo& guardian = Unit(800);
  HealthBarView& bar = Bar(boss);
  HealthBarView& guardians = Bar(guardian);
  Enter(MatchPhase::Combat);
  world.StepFrames(2);
  // Shows that the bar is visible to begin with; without this, the zeros expected below could pass
  // for a bar that never appeared.
  ASSERT_EQ(bar.Alpha(), 1) << "in the view";
  const float top = static_cast<float>(Screen::Size().y);
  // The offsets run from the boss to the camera, which looks forward along the lane. With the
  // camera 4 or 2 units further on, the boss is at its back, where a plain projection could still
  // give a point on the screen.
  for (const auto& [where, what] : {std::pair(Vec3{0, 2, 4}, "behind the camera, a little above it"),
                                    std::pair(Vec3{0, -1, 2}, "behind the camera, below it")}) {
    SCOPED_TRACE(what);
    camera.SetPosition(boss.Position() + where);
    // The guardian is moved onto the boss's place so that a common bar is tested from the same
    // spot.
    guardian.Host().SetPosition(boss.Position());
    world.StepFrames(2);
    EXPECT_EQ(bar.Alpha(), 0) << "the boss's bar, at " << bar.PlateOnScreen().Center().y;
    EXPECT_EQ(guardians.Alpha(), 0) << "any bar";
  }
  // Looking along the lane from below, with the boss's feet above the top of the screen.
  camera.SetPosition(boss.Position() + Vec3{0, -40, -30});
  world.StepFrames(2);
  // A viewport height above 1 lies over the top edge, so this makes sure that even the boss's feet
  // are out of view before the bar is judged.
  ASSERT_GT(Camera::Main()->WorldToViewportPoint(boss.hipShadow->Position()).y, 1);
  // Either outcome will do: a transparent bar, or one whose lower edge is at or above the top of
  // the screen.
  EXPECT_TRUE(bar.Alpha() == 0 || bar.PlateOnScreen().min.y >= top)
      << "off the screen with the boss, not at " << bar.PlateOnScreen().min.y << " of " << top;
}

// The numbers that float up from the blows on a boss, plain and critical, rise clear of its bar, by which the
// player follows the fight, on every screen.
TEST_F(HealthBars, LeaveABosssBarInSightOfTheNumbersOfItsBlows) {
  world.Build("{tag: MainCamera, Camera: {}, position: [0, 0, -30]}");
  UnitInfo& boss = Unit(3000, "attacker", 0, ", isBoss: true");
  HealthBarView& bar = Bar(boss);
  auto [numbers, labels] = NumbersInCombat();
  for (const glm::ivec2& screen : {glm::ivec2(1024, 768), {1280, 720}, {2560, 1080}}) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    Screen::SetResolution(screen.x, screen.y);
    int checked = 0;
    for (int blow = 0; blow < 12; ++blow) {
      // The blows land at the top of the boss's body, right where its bar is, and move sideways
      // through -0.6, -0.3, 0, 0.3 and 0.6 before starting over.
      const Vec3 top = boss.Position() + kUp * boss.GetUnitHeight() + kRight * (0.3f * (blow % 5) - 0.6f);
      // Blows 0, 3, 6 and 9 are critical, so both kinds of number are held to the rule.
      numbers.SpawnDamageFloatingNumber(40 + blow, UnitFaction::Attacker, top, blow % 3 == 0);
      // The step comes at the end of each round, so the first look is taken before a frame has
      // passed since the blow, when a label in the wrong place would flash over the bar.
      for (int frame = 0; frame < 6; ++frame, world.StepFrames()) {
        const Rect plate = bar.PlateOnScreen();
        for (const Handle<WorldTextLabel>& label : labels.GetComponentsInChildren<WorldTextLabel>()) {
          const Handle<Text> text = label->GetComponent<Text>();
          if (text->color.a <= 0) continue;
          const Handle<RectTransform> rect = label->GetComponent<RectTransform>();
          // Measures the letters as laid out and turns canvas units into pixels, the unit of the
          // plate that they are compared with.
          const Vec2 half = text->Block(rect->ActualSize()).size * Canvas::Scale() / 2.0f;
          const Vec2 at = rect->ScreenRect().Center();
          ++checked;
          EXPECT_TRUE(Rect(at - half, at + half).Intersection(plate).IsEmpty())
              << "\"" << text->GetText() << "\" at " << at.x << ", " << at.y << " over the boss's bar from "
              << plate.min.x << ", " << plate.min.y << " to " << plate.max.x << ", " << plate.max.y;
        }
      }
    }
    // Guards against an empty success: if no label were visible, the loop above would have nothing
    // to fail on.
    EXPECT_GT(checked, 30) << "the numbers showed";
    // Lets the numbers run out, so that none placed for this screen size is judged by the next.
    world.StepSeconds(1.5);
  }
}

// Equal blows on a creature under a hero's plate: each number, lifted clear of the plate, goes on rising from
// there for its life, so that one after another reads as a new number and none stands still.
TEST_F(HealthBars, LetTheNumbersLiftedOffAHerosPlateRiseOnFromThere) {
  // Added to the hero's height to get the height of the blow; at zero the blow lands level with
  // the top of the hero's body.
  constexpr float kPlaceUnderThePlate = 0;
  world.Build("{tag: MainCamera, Camera: {}, position: [0, 0, -30]}");
  UnitInfo& hero = Unit(1200, "hero", 0);
  const HealthBarView& plate = Bar(hero);
  auto [numbers, labels] = NumbersInCombat();
  for (const glm::ivec2& screen : {glm::ivec2(1024, 768), {1280, 720}, {2560, 1080}}) {
    SCOPED_TRACE(fmt::format("{}x{}", screen.x, screen.y));
    Screen::SetResolution(screen.x, screen.y);
    world.StepFrames(2);
    const Rect over = plate.PlateOnScreen();
    for (int blow = 0; blow < 3; ++blow) {
      // A creature before the hero, as tall.
      const Vec3 top = hero.Position() + kUp * (hero.GetUnitHeight() + kPlaceUnderThePlate) - kForward;
      numbers.SpawnDamageFloatingNumber(55, UnitFaction::Attacker, top, false);
      world.StepFrames();
      // The earlier blows' numbers are gone: one of each shows.
      Handle<Text> text;
      // Takes the label that is still visible. The blow before ended 1.2 s after its first frame,
      // so there is one to find and the choice is not in doubt.
      for (const Handle<WorldTextLabel>& label : labels.GetComponentsInChildren<WorldTextLabel>()) {
        if (label->GetComponent<Text>()->color.a > 0) text = label->GetComponent<Text>();
      }
      ASSERT_TRUE(text) << "blow " << blow << " shows";
      Handle<WorldText> number;
      for (const Handle<WorldText>& made : numbers.Host().GetComponentsInChildren<WorldText>()) {
        if (made->Host().IsActive()) number = made;
      }
      ASSERT_TRUE(number);
      // `shown` is where the label is drawn and `place` is where the world would draw the number.
      // The gap between the two is the lift that keeps the number off the plate.
      const auto shown = [&] { return text->GetComponent<RectTransform>()->ScreenRect().Center(); };
      const auto place = [&] { return Vec2(Camera::Main()->WorldToScreenPoint(number->Position())); };
      const Vec2 first = shown();
      const Vec2 firstPlace = place();
      EXPECT_GT(first.y, over.max.y) << "blow " << blow << " lifted over the plate";
      // A gap of more than 10 pixels proves that the number was lifted; without one, the check of
      // its rise would say nothing about lifted numbers.
      EXPECT_GT(first.y, firstPlace.y + 10) << "blow " << blow << " had its place under the plate";
      world.StepSeconds(0.6);
      ASSERT_GT(text->color.a, 0);
      // The place itself has to move, or the comparison below would hold for a number that stands
      // still.
      EXPECT_GT(place().y - firstPlace.y, 10) << "its place rose";
      // The label must rise as far as its place does, so the lift stays the same: if the place
      // goes up 40 pixels, the label goes up 39 to 41. One pinned to the plate's edge would fail.
      EXPECT_NEAR(shown().y - first.y, place().y - firstPlace.y, 1)
          << "blow " << blow << " rose from " << first.y << " to " << shown().y;
      world.StepSeconds(0.6);
    }
  }
}

// A boss's bar is as wide as a plate of several heroes and reads like one: the own hero's plate and a rival's
// that come level with it, at its side or before it, move off it as off each other.
TEST_F(HealthBars, KeepTheHeroesPlatesOffABosssBar) {
  world.Build("{tag: MainCamera, Camera: {}, position: [0, 0, -30]}");
  UnitInfo& boss = Unit(3000, "attacker", 1, ", isBoss: true");
  const HealthBarView& bossBar = Bar(boss);
  UnitInfo& own = Unit(1200, "hero", 0);
  UnitInfo& rival = Unit(1200, "hero", 1);
  const HealthBarView& ownPlate = Bar(own);
  const HealthBarView& rivalPlate = Bar(rival);
  Enter(MatchPhase::Combat);
  // Raising a hero by the difference in height brings the tops of both bodies level: a boss of 5
  // and a hero of 2 would need 3.
  const float level = boss.GetUnitHeight() - own.GetUnitHeight();
  int checked = 0;
  for (const glm::ivec2& screen : {glm::ivec2(1024, 768), {1280, 720}, {2560, 1080}}) {
    Screen::SetResolution(screen.x, screen.y);
    for (const float across : {-1.5f, 0.0f, 1.5f}) {
      for (const float height : {level - 0.4f, level, level + 0.4f}) {
        SCOPED_TRACE(fmt::format("{}x{}, {} across and {} up", screen.x, screen.y, across, height));
        // The rival mirrors the own hero's place and stands 2 units further along, so at 0 across
        // both plates and the boss's bar want nearly the same spot.
        own.Host().SetPosition(boss.Position() + kRight * across + kUp * height);
        rival.Host().SetPosition(boss.Position() - kRight * across + kUp * height + kForward * 2.0f);
        world.StepFrames(2);
        const Rect bossPlate = bossBar.PlateOnScreen();
        for (const HealthBarView* hero : {&ownPlate, &rivalPlate}) {
          ++checked;
          EXPECT_TRUE(hero->PlateOnScreen().Intersection(bossPlate).IsEmpty())
              << (hero == &ownPlate ? "the own hero's" : "the rival's") << " plate on the boss's bar";
        }
        EXPECT_TRUE(ownPlate.PlateOnScreen().Intersection(rivalPlate.PlateOnScreen()).IsEmpty())
            << "the heroes' plates on each other";
      }
    }
  }
  // Three screens, three places across, three heights and two plates make 54, so no combination
  // was skipped.
  EXPECT_EQ(checked, 54);
}

TEST_F(HealthBars, KeepAHerosPlateOffTheBarsOfTheGuardiansItStandsAmong) {
  world.Build("{tag: MainCamera, Camera: {}, position: [0, 0, -30]}");
  UnitInfo& hero = Unit(1200, "hero", 0);
  const HealthBarView& plate = Bar(hero);
  std::vector<const HealthBarView*> guardians;
  std::vector<UnitInfo*> guardianUnits;
  for (int i = 0; i < 3; ++i) {
    UnitInfo& guardian = Unit(800 + i, "guardian", 0);
    guardianUnits.push_back(&guardian);
    guardians.push_back(&Bar(guardian));
  }
  Enter(MatchPhase::Combat);
  // The difference in height serves as the guardians' bar offset below, which lifts their bars to
  // where the hero's plate belongs.
  const float level = hero.GetUnitHeight() - guardianUnits[0]->GetUnitHeight();
  int covered = 0;
  for (const glm::ivec2& screen : {glm::ivec2(1024, 768), {1280, 720}, {2560, 1080}}) {
    Screen::SetResolution(screen.x, screen.y);
    for (const float height : {level - 0.3f, level, level + 0.3f}) {
      SCOPED_TRACE(fmt::format("{}x{}, the guardians' bars {} up", screen.x, screen.y, height));
      for (int i = 0; i < 3; ++i) {
        // The guardians stand at -0.8, 0 and 0.8 to the side of the hero and half a unit further
        // on, so their bars leave the plate no gap at its own height.
        guardianUnits[i]->Host().SetPosition(hero.Position() + kRight * (static_cast<float>(i) - 1) * 0.8f +
                                             kForward * 0.5f);
        // Their bars at the height of the hero's, as a taller guardian's or one a step up the lane has them.
        guardianUnits[i]->healthBarYOffset = height;
      }
      world.StepFrames(2);
      const Rect shown = plate.PlateOnScreen();
      for (const HealthBarView* guardian : guardians) {
        EXPECT_TRUE(shown.Intersection(guardian->PlateOnScreen()).IsEmpty())
            << "the plate on a guardian's bar";
      }
      // Still over its own hero.
      const Rect body = ScreenBoxOf(hero, *Camera::Main());
      // The plate's own height is the measure for how far it may stray. With a plate of 30 pixels
      // and a body that ends at 400, its lower edge must lie between 397 and 490.
      const float plateHeight = shown.max.y - shown.min.y;
      EXPECT_GE(shown.min.y, body.max.y - plateHeight / 10) << "the plate sank onto its hero";
      EXPECT_LE(shown.min.y, body.max.y + 3 * plateHeight) << "the plate left its hero";
      ++covered;
    }
  }
  EXPECT_EQ(covered, 9);
}

TEST_F(HealthBars, NameAHerosPlayerAndThePracticeBotInThePlayersLanguage) {
  // Only the practice bot's name is looked up in the language; a player's name must come through
  // unchanged whatever the language is.
  for (auto [language, owner, shown] : {std::tuple{"Spanish", "TrainingDummy", "Muñeco"},
                                        {"English", "TrainingDummy", "Training Dummy"},
                                        {"Spanish", "Guest1a2b", "Guest1a2b"}}) {
    Localization::SetLanguage(language);
    UnitInfo& hero = Unit(1200, "hero");
    HealthBarView& bar = Bar(hero);
    // The name arrives by an event, so the bar has to be assigned before it is raised in order to
    // hear it.
    hero.Hero()->HeroNameReceived.Raise(hero, owner);
    EXPECT_EQ(bar.Host().FindChild("Name")->GetComponent<Text>()->GetText(), shown)
        << owner << " in " << language;
  }
}

TEST_F(HealthBars, ShowTheIconOfEachTierAndKeepTheLastForATierWithoutOne) {
  HealthBarView& bar = Bar(Unit(800));
  const Image& icon = *bar.Host().FindChild("Tier/Icon")->GetComponent<Image>();
  // The order of the cases matters, since all run on one bar: 5 follows 4 and keeps its icon,
  // while 0 and -1 follow 3 and keep that one.
  const struct {
    int tier;
    const char* icon;
  } cases[] = {{1, "match/tier_1"}, {4, "match/tier_4"}, {5, "match/tier_4"},
               {3, "match/tier_3"}, {0, "match/tier_3"}, {-1, "match/tier_3"}};
  for (const auto& [tier, expected] : cases) {
    bar.SetTierLevel(tier);
    EXPECT_EQ(icon.sprite.name, expected) << "tier " << tier;
  }
}

// The hero's bar is assigned second, with bars before and after it. Siblings further back in the
// order are drawn later, so its index has to be above that of the older and the newer bars alike.
TEST_F(HealthBars, DrawHeroesOverTheOtherBarsWhicheverCameFirst) {
  HealthBarView& early = Bar(Unit(600, "attacker"));
  HealthBarView& hero = Bar(Unit(1200, "hero"));
  HealthBarView& late = Bar(Unit(700, "attacker"));
  HealthBarView& guardian = Bar(Unit(800));
  for (HealthBarView* other : {&early, &late, &guardian})
    EXPECT_GT(hero.Host().SiblingIndex(), other->Host().SiblingIndex());
}

TEST_F(HealthBars, ColourUnitsBySideFromThePlayersLane) {
  // The side depends on kind and lane together: guardians are allies on the player's lane 0 and
  // enemies on lane 1, and attackers are the reverse.
  for (auto [kind, lane, color] : {std::tuple{"guardian", 0, kAlly},
                                   {"attacker", 0, kEnemy},
                                   {"guardian", 1, kEnemy},
                                   {"attacker", 1, kAlly}}) {
    HealthBarView& bar = Bar(Unit(600, kind, static_cast<LaneId>(lane)));
    EXPECT_EQ(Fill(bar), color) << kind << " on lane " << lane;
    EXPECT_EQ(bar.Host().FindChild("Side/Ally")->IsActive(), color == kAlly)
        << "a shape tells the sides apart too";
    EXPECT_EQ(bar.Host().FindChild("Side/Enemy")->IsActive(), color == kEnemy);
  }
}

TEST_F(HealthBars, ShowAVoidCreaturesBarOnlyOnceItFightsSoThatAPackMakesNoWall) {
  Logic().SetCurrentMatchPhase(MatchPhase::Combat);
  std::vector<UnitInfo*> pack;
  // Different hit points, 400 to 405, give each creature its own data and a name of its own in a
  // failure message.
  for (int i = 0; i < 6; ++i) pack.push_back(&Unit(400 + i, "attacker"));
  UnitInfo& boss = Unit(3000, "attacker", 0, ", isBoss: true");
  UnitInfo& guardian = Unit(800);
  UnitInfo& hero = Unit(1200, "hero");
  for (UnitInfo* unit : pack) Bar(*unit);
  for (UnitInfo* unit : {&boss, &guardian, &hero}) Bar(*unit);
  // Reads the opacity, because a creature's bar is assigned from the start and merely kept
  // invisible.
  const auto shown = [&](UnitInfo& unit) {
    return bars.BarOf(unit)->Host().GetComponent<CanvasGroup>()->alpha;
  };
  player.Frames();
  for (UnitInfo* unit : pack) EXPECT_EQ(shown(*unit), 0) << unit->assetID << " at full health";
  for (UnitInfo* unit : {&boss, &guardian, &hero}) EXPECT_EQ(shown(*unit), 1) << unit->assetID;

  // The new value is set before the event is raised, so that a listener that reads the unit's
  // health finds 200 and not the old figure.
  pack[2]->Stats().SetCurrentHp(200);
  pack[2]->HealthChanged.Raise(*pack[2]);
  player.Frames();
  EXPECT_EQ(shown(*pack[2]), 1) << "a hurt one";
  EXPECT_EQ(shown(*pack[3]), 0);

  // The event belongs to the unit that is struck and carries the striker, and it is the striker's
  // bar that must appear, though its own health has not changed.
  guardian.AttackedByOtherUnit.Raise(guardian, *pack[4]);
  // 402 is this creature's full health, so the bar must remember that the fight has begun instead
  // of going by the present health.
  pack[2]->Stats().SetCurrentHp(402);
  pack[2]->HealthChanged.Raise(*pack[2]);
  player.Frames();
  EXPECT_EQ(shown(*pack[4]), 1) << "one that strikes, unhurt";
  EXPECT_EQ(shown(*pack[2]), 1) << "a hurt one healed whole";
  EXPECT_EQ(shown(*pack[3]), 0);
}

TEST_F(HealthBars, FollowTheHealthAndGoBackToThePoolWhenTheUnitFalls) {
  UnitInfo& unit = Unit(1000);
  HealthBarView& bar = Bar(unit);
  EXPECT_FALSE(bars.AssignHealthBarToUnit(unit)) << "one bar a unit";
  unit.Stats().SetCurrentHp(250);
  unit.HealthChanged.Raise(unit);
  // 250 of 1000 hit points fill a quarter of the slider.
  EXPECT_FLOAT_EQ(bar.HealthSlider().GetValue(), 0.25f);
  // The defeat event alone gives the bar back, with the unit still in the world. The view is
  // switched off and not destroyed, so `bar` can still be read below.
  unit.UnitDefeated.Raise(unit);
  EXPECT_EQ(bars.BarCount(), 0);
  EXPECT_FALSE(bar.Host().IsActive());
  // The slider is full again, so the next unit to take this bar from the pool does not start with
  // the fallen one's health.
  EXPECT_FLOAT_EQ(bar.HealthSlider().GetValue(), 1);
}

TEST_F(HealthBars, ComeWithTheCombatPhaseAndGoWithTheBuildPhase) {
  player.Frames();
  UnitInfo& unit = Unit(1000);
  // The same event is raised before and after the change of phase, so the phase is what makes the
  // difference.
  Logic().UnitCreated.Raise(unit, 0);
  EXPECT_FALSE(bars.BarOf(unit)) << "no bars while building";
  Logic().SetCurrentMatchPhase(MatchPhase::Combat);
  Logic().UnitCreated.Raise(unit, 0);
  EXPECT_TRUE(bars.BarOf(unit));
  // A unit of lane 2 arrives during combat, so what keeps it without a bar is the lane and not the
  // phase.
  UnitInfo& elsewhere = Unit(1000, "guardian", 2);
  Logic().UnitCreated.Raise(elsewhere, 2);
  EXPECT_FALSE(bars.BarOf(elsewhere)) << "only the watched lane has bars";
  Enter(MatchPhase::Build);
  EXPECT_EQ(bars.BarCount(), 0);
}

// The watched lane's guardians fall and its wave walks on to the bastion: the boss and the creatures there
// keep their bars, by which the player sees how many come and how near they are to falling, and the last
// guardian its own. A creature that nothing has hurt shows its bar there too, as it does in no fight.
TEST_F(HealthBars, StayOverTheUnitsOfAnOverrunLane) {
  GameObject& home = world.Build("PlayerLaneIdentity: {unitCollection: Units}\nchildren: [{name: Units}]");
  home.GetComponent<PlayerLaneIdentity>()->RegisterAs(0);
  // Puts a unit into the lane in both ways, as a child of its Units object and as an entry in its
  // collection, so that the two agree.
  const auto add = [&](UnitInfo& unit) -> UnitInfo& {
    unit.Host().SetParent(*home.FindChild("Units"));
    LaneUtility::Get(0)->UnitCollection.Add(unit);
    return unit;
  };
  std::vector<UnitInfo*> guardians = {&add(Unit(600)), &add(Unit(610)), &add(Unit(620))};
  UnitInfo& foe = add(Unit(700, "attacker"));
  UnitInfo& boss = add(Unit(3000, "attacker", 0, ", isBoss: true"));
  UnitInfo& unhurt = add(Unit(710, "attacker"));
  world.StepFrames();
  // The creature is hurt before combat starts and no event is raised, so its bar has to find the
  // loss by itself when it is made.
  foe.Stats().SetCurrentHp(300);
  Enter(MatchPhase::Combat);
  world.StepFrames(2);
  ASSERT_TRUE(bars.BarOf(unhurt));
  EXPECT_EQ(bars.BarOf(unhurt)->Alpha(), 0) << "an unhurt creature in a lane that still holds";
  // Two of the three guardians fall and one lives on, so the lane counts as overrun while it still
  // has a guardian whose bar must stay.
  guardians[0]->Stats().SetCurrentHp(0);
  guardians[1]->Stats().SetCurrentHp(0);
  world.StepFrames(2);
  ASSERT_TRUE(LaneUtility::Get(0)->IsLeaking()) << "the lane is overrun";
  // The unhurt creature is the telling case: its bar was transparent in the lane that held and
  // must now be opaque, though nothing has struck it.
  for (const auto& [unit, what] :
       {std::pair(&foe, "the hurt creature"), std::pair(&boss, "the boss"),
        std::pair(guardians[2], "the last guardian"), std::pair(&unhurt, "the unhurt creature")}) {
    ASSERT_TRUE(bars.BarOf(*unit)) << what;
    EXPECT_EQ(bars.BarOf(*unit)->Alpha(), 1) << what;
  }
}

TEST_F(HealthBars, FollowTheLaneThatTheCameraHasMovedTo) {
  std::vector<UnitInfo*> lanes;
  for (const LaneId lane : {0, 1}) {
    GameObject& home = world.Build("PlayerLaneIdentity: {unitCollection: Units}\nchildren: [{name: Units}]");
    home.GetComponent<PlayerLaneIdentity>()->RegisterAs(lane);
    // Lane 1 holds one unit more, so that a count of its children alone would take its bars for lane 0's.
    for (int count = 0; count <= lane; ++count) {
      // Lane 0 gets a unit of 600 hit points and lane 1 two, of 601 and 611, so none of them share
      // their data.
      UnitInfo& unit = Unit(600 + 10 * count + lane, "guardian", lane);
      unit.Host().SetParent(*home.FindChild("Units"));
      LaneUtility::Get(lane)->UnitCollection.Add(unit);
      if (count == 0) lanes.push_back(&unit);
    }
  }
  world.StepFrames();
  Enter(MatchPhase::Combat);
  world.StepFrames();
  // No UnitCreated event was raised here, so the bar comes from the units that stood in the
  // watched lane as combat began.
  ASSERT_TRUE(bars.BarOf(*lanes[0]));
  EXPECT_FALSE(bars.BarOf(*lanes[1]));

  // Combat goes on while the view changes, so the bars of lane 0 must go and those of lane 1 come
  // without a new phase.
  Logic().LaneSwitchTransitionFinish(1);
  world.StepFrames();
  EXPECT_FALSE(bars.BarOf(*lanes[0]));
  EXPECT_TRUE(bars.BarOf(*lanes[1]));
}

TEST_F(HealthBars, KeepTheOthersBarsWhileAUnitFallsAndTakeItsBarBackOnceItIsGone) {
  GameObject& home = world.Build("PlayerLaneIdentity: {unitCollection: Units}\nchildren: [{name: Units}]");
  home.GetComponent<PlayerLaneIdentity>()->RegisterAs(0);
  std::vector<UnitInfo*> units;
  for (int count = 0; count < 3; ++count) {
    UnitInfo& unit = Unit(600 + 10 * count);
    unit.Host().SetParent(*home.FindChild("Units"));
    LaneUtility::Get(0)->UnitCollection.Add(unit);
    units.push_back(&unit);
  }
  world.StepFrames();
  Enter(MatchPhase::Combat);
  world.StepFrames();
  // The handles are kept so that the checks at the end can ask for the same bars and not merely
  // for some bar over each unit.
  const Handle<HealthBarView> second = bars.BarOf(*units[1]);
  const Handle<HealthBarView> third = bars.BarOf(*units[2]);
  ASSERT_TRUE(second && third);
  // Counts the active views themselves. The controller's own count could be right while a bar that
  // it has let go of still stood on the screen.
  const auto shownBars = [] {
    return std::ranges::count_if(FindComponents<HealthBarView>(),
                                 [](const auto& bar) { return bar->Host().IsActive(); });
  };
  EXPECT_EQ(shownBars(), 3);

  // The fall runs in stages with a frame between them: health to zero and the event, then the
  // body's removal. The lane's number of units changes along the way, and neither stage may lead
  // to all bars being made anew.
  UnitInfo& fallen = *units[0];
  fallen.Stats().SetCurrentHp(0);
  fallen.UnitDefeated.Raise(fallen);
  world.StepFrames();
  fallen.Host().Destroy();
  world.StepFrames();
  EXPECT_EQ(bars.BarOf(*units[1]), second) << "the bars of the others are not made again";
  EXPECT_EQ(bars.BarOf(*units[2]), third);
  EXPECT_EQ(bars.BarCount(), 2);
  EXPECT_EQ(shownBars(), 2) << "the fallen unit's bar is back in the pool";
}

TEST_F(HealthBars, GainPipsWithTheHitPointsOfAHerosNextLevel) {
  UnitInfo& hero = Unit(1200, "hero");
  HealthBarView& bar = Bar(hero);
  // The count is compared with its value before the level, so the test does not depend on how many
  // marks the hero starts with.
  const std::size_t before = bar.PipFractions().size();
  // The stat is raised before the event, which is what makes the bar count its marks again; 1000
  // more hit points at one mark for 500 are two more.
  hero.Stats().HeroicUnitStats.health += 1000;
  hero.Hero()->HeroLevelChanged.Raise(hero, 2);
  EXPECT_EQ(bar.PipFractions().size(), before + 2) << "a pip for every 500 hit points more";
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

TEST_F(HealthBars, LeaveOutThePipsWhenNoIntervalIsSet) {
  // A second controller is built beside the fixture's own, with an interval of zero. Its unit has
  // 1000 hit points, which give a mark at the half with the usual interval, so an empty list is
  // due to the setting alone.
  UnitHealthBarsContoller& unmarked =
      *world.Build("{extends: ui/match/health_bars, UnitHealthBarsContoller: {pipInterval: 0}}")
           .GetComponent<UnitHealthBarsContoller>();
  EXPECT_THAT(unmarked.AssignHealthBarToUnit(Unit(1000))->PipFractions(), testing::IsEmpty());
}

}  // namespace
}  // namespace vorrak
