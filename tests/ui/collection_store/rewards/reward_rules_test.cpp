/*
 * Checks the rules behind the reward screens: reset and countdown arithmetic, the states of the
 * crate widget, the page that lists rewards to claim, and the show that reveals a crate's items.
 * The clock tests call plain functions with fixed times. The fixtures build a small scene from
 * text in a TestWorld, drive its view or controller, and read back texts and active flags.
 * RewardCenter and CrateReveal also install a CloudDataStore of their own through
 * Service::SwapService, and fill it before the code under test needs it.
 */
#include "content/cloud/backend_records.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "services/data/cloud_data_store.h"
#include "services/service.h"
#include "support/common/test_world.h"
#include "ui/collection_store/rewards/bottom_bar.h"
#include "ui/collection_store/rewards/reward_center.h"
#include "ui/collection_store/rewards/reward_clock.h"
#include "ui/collection_store/rewards/reward_reveals.h"

namespace vorrak {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// Builds a moment in December 2026 by adding to that day's midnight. As the tests share one month,
// differences can be read off the arguments: At(9, 5) lies 22 hours before At(10, 3).
DateTime At(int day, int hour, int minute = 0, int second = 0) {
  return DateTime(std::chrono::sys_days(std::chrono::year(2026) / 12 / day)) + hours(hour) + minutes(minute) +
         seconds(second);
}

// A full minute gains one too: exactly 1 minute left shows as 2, and 59 minutes as 0 h 60 min. The
// 60 is not carried into the hours, so 23:59:59 gives {23, 60} and not {24, 0}.
TEST(RewardClock, CountdownsShowWholeHoursAndTheMinutesRoundedUp) {
  struct Case {
    DateTime::duration left;
    ShownTimeLeft shown;
  };
  for (auto [left, shown] :
       {Case{hours(1) + minutes(29) + seconds(30), {1, 30}}, Case{minutes(1), {0, 2}},
        Case{minutes(59), {0, 60}}, Case{hours(23) + minutes(59) + seconds(59), {23, 60}}}) {
    EXPECT_EQ(RoundedUpTimeLeft(left), shown) << std::chrono::duration_cast<seconds>(left).count() << " s";
  }
  EXPECT_EQ(TimeLeftAsIs(minutes(59)), (ShownTimeLeft{0, 59}))
      << "the advertisement countdown does not round";
}

TEST(RewardClock, TheDailyLoginCountsFromTheMostRecentResetInTheLobbysTime) {
  // Before the reset hour the latest reset is yesterday's.
  EXPECT_EQ(DailyLoginResetTime(At(10, 3), 0, 5), At(9, 5));
  // The reset hour itself already belongs to the new day, so the comparison with it has to be
  // inclusive.
  EXPECT_EQ(DailyLoginResetTime(At(10, 5), 0, 5), At(10, 5));
  EXPECT_EQ(DailyLoginResetTime(At(10, 23), 0, 5), At(10, 5));
  // Three hours ahead of UTC, 02:00 UTC is already 05:00 in the lobby.
  EXPECT_EQ(DailyLoginResetTime(At(10, 2), 3, 5), At(10, 5));
  // 01:00 UTC is 04:00 in the lobby, an hour short of the reset. The expected values are lobby
  // times and are not converted back: a reset at 05:00 is At(9, 5), although it happens at 02:00
  // UTC.
  EXPECT_EQ(DailyLoginResetTime(At(10, 1), 3, 5), At(9, 5));

  // A login at 05:30 waits for the next day's reset; one at 04:00 is before today's.
  EXPECT_FALSE(At(10, 5, 30) < DailyLoginResetTime(At(10, 23), 0, 5));
  // The login stands on the left and the latest reset on the right; true means a reset has passed
  // since that login.
  EXPECT_TRUE(At(10, 4) < DailyLoginResetTime(At(10, 6), 0, 5));
  // At 06:00 on the 11th the latest reset is At(11, 5), which is later than the login at 05:30 on
  // the 10th.
  EXPECT_TRUE(At(10, 5, 30) < DailyLoginResetTime(At(11, 6), 0, 5));
  // Reconnecting after midnight but before the reset earns nothing more.
  EXPECT_FALSE(At(10, 6) < DailyLoginResetTime(At(11, 3), 0, 5));
}

// Days count from zero, so a calendar of 7 ends at day 6. Day 1 has no previous day although day 0
// exists, and the room goes to upcoming days instead: 1, 2, 3. Day 5 shows 4, 5, 6. On the last
// day the upcoming part is absent, which differs from an empty list.
TEST(RewardClock, TheLoginCalendarShowsTheDaysAroundTheOneGranted) {
  struct Case {
    int day;
    std::optional<int> previous;
    std::optional<std::vector<int>> upcoming;
  };
  for (const Case& c : {Case{0, std::nullopt, std::vector{1, 2}}, Case{1, std::nullopt, std::vector{2, 3}},
                        Case{5, 4, std::vector{6}}, Case{6, 5, std::nullopt}}) {
    const std::optional<CalendarWindow> window = CalendarAround(c.day, 7, 3);
    // The window is dereferenced below, so a missing one has to end the test here.
    ASSERT_TRUE(window) << c.day;
    EXPECT_EQ(window->today, c.day);
    EXPECT_EQ(window->previous, c.previous) << c.day;
    EXPECT_EQ(window->upcoming, c.upcoming) << c.day;
  }
  EXPECT_FALSE(CalendarAround(7, 7, 3)) << "a day beyond the calendar shows nothing";
}

// The crate widget with its three areas, the timer's designed text and a slider.
class CrateWidget : public testing::Test {
 protected:
  // One child serves several fields: Progress is both slider and area, and Ready and Timer are
  // each an area with its own text. Hiding an area therefore hides its text as well. The Timer's
  // text is written as a format with places for hours and minutes.
  void SetUp() override {
    crate = world
                .Build(R"(
name: Crate
ResupplyCrateView: {winRateSlider: Progress, winRateArea: Progress, crateCountArea: Ready, timerArea: Timer,
                    crateCountTxt: Ready, timerTxt: Timer}
children:
  - {name: Progress, Slider: {}}
  - {name: Ready, Text: {}}
  - {name: Timer, active: false, Text: {text: "{0} h {1} min"}}
)")
                .GetComponent<ResupplyCrateView>();
  }

  // Both helpers dereference the lookup without a check, so the name has to be one of the children
  // built in SetUp.
  bool Shows(std::string_view part) { return crate->Host().FindChild(part)->IsActiveSelf(); }
  std::string TextOf(std::string_view part) {
    return crate->Host().FindChild(part)->GetComponent<Text>()->GetText();
  }

  // Members are destroyed in reverse order, so the world stays first: the handles below it are
  // gone before the objects they refer to.
  TestWorld world;
  Handle<ResupplyCrateView> crate;
};

// Each setter call has to switch on its own area and switch off the one before. The last step
// matters as much as the first: a count of 0 must also end a running countdown, not only hide the
// crates.
TEST_F(CrateWidget, GoesFromProgressToCratesToACountdownAndBack) {
  crate->SetAvailableCrates(0);
  EXPECT_TRUE(Shows("Progress"));
  EXPECT_FALSE(Shows("Ready"));

  crate->SetAvailableCrates(2);
  EXPECT_TRUE(Shows("Ready"));
  EXPECT_FALSE(Shows("Progress"));
  EXPECT_EQ(TextOf("Ready"), "2");

  crate->SetTimeRemaining(1, 30);
  EXPECT_TRUE(Shows("Timer"));
  EXPECT_FALSE(Shows("Ready"));
  EXPECT_EQ(TextOf("Timer"), "1 h 30 min");
  // A second time is needed to test the format. Had the first call overwritten it with its result,
  // no places would be left to fill and the text would still read 1 h 30 min.
  crate->SetTimeRemaining(0, 5);
  EXPECT_EQ(TextOf("Timer"), "0 h 5 min") << "the designed text stays the format";

  crate->SetAvailableCrates(0);
  EXPECT_FALSE(Shows("Timer"));
  EXPECT_TRUE(Shows("Progress"));
}

TEST_F(CrateWidget, TheWinProgressIsClampedToAFullBar) {
  // The value is read from the slider, as this is where the clamping has to show: 4/3 goes in and
  // 1 comes out.
  const Handle<Slider> slider = crate->Host().FindChild("Progress")->GetComponent<Slider>();
  // Only the first entry names the pair type, from which the list's element type is deduced; the
  // braced ones are converted to it. The 0 comes after the full bar, so the bar must also be able
  // to go back.
  for (auto [progress, shown] : {std::pair{1.0f / 3, 1.0f / 3}, {4.0f / 3, 1.0f}, {0.0f, 0.0f}}) {
    crate->SetCurrentWinProgress(progress);
    EXPECT_FLOAT_EQ(slider->GetValue(), shown) << progress;
  }
}

// A reward page with a list, a claim button and layouts for one and two lines, over a cache of its own.
class RewardCenter : public testing::Test {
 protected:
  void SetUp() override {
    cache = world.Build("name: Cache\nCloudDataStore: {}").GetComponent<CloudDataStore>();
    Service::SwapService(cache);
    // The three chests bundle two lines, one line and six lines, which fit layout Two, layout One
    // and neither. The coins have an amount of 0 and the pack 3, so the two slots of layout Two
    // can be told apart.
    cache->CatalogItems = {
        Catalogued("event_chest", "Reward", "Event chest", {"coins", "pack"}),
        Catalogued("ladder_chest", "Reward", "Ladder chest", {"coins"}),
        Catalogued("big_chest", "Reward", "Big chest",
                   {"coins", "coins", "coins", "coins", "coins", "coins"}),
        Catalogued("coins", "StandardCurrency", "Coins", {}, 0),
        Catalogued("pack", "BoosterPack", "Pack", {}, 3),
    };
    // The row template, the None part and both layouts start inactive, so whichever of them a test
    // finds active was switched on by the controller.
    page = world
               .Build(R"(
name: Page
RewardCenterView:
  rowTemplate: List/Row
  noneAvailableGO: None
  claimBtn: Claim
  layouts:
    - {parent: One, slots: [{amountTxt: One/A}]}
    - {parent: Two, slots: [{amountTxt: Two/A}, {amountTxt: Two/B}]}
children:
  - {name: List, children: [{name: Row, active: false, RewardCenterButtonView: {rewardName: Name}, children: [{name: Name, Text: {}}]}]}
  - {name: None, active: false}
  - {name: Claim, Button: {}}
  - {name: One, active: false, children: [{name: A, Text: {}}]}
  - {name: Two, active: false, children: [{name: A, Text: {}}, {name: B, Text: {}}]}
)")
               .GetComponent<RewardCenterView>();
  }

  // The class comes before the name here, but after it in CatalogItem. Both are strings, so
  // swapped arguments would compile. The bundled entries are ids of other catalogue items.
  static CatalogItem Catalogued(std::string id, std::string itemClass, std::string name,
                                std::vector<std::string> bundled, int amount = 1) {
    return {.id = std::move(id),
            .name = std::move(name),
            .itemClass = std::move(itemClass),
            .amount = amount,
            .bundledItems = std::move(bundled)};
  }

  // Adds straight to the cache's list, without an update call, so the tests do this before they
  // construct the controller. Every item is granted at noon, which leaves the day alone to decide
  // which is older.
  void Own(std::string id, std::string itemClass, int grantedDay) {
    cache->InventoryItems.push_back(
        std::make_shared<InventoryItem>(InventoryItem{.id = std::move(id),
                                                      .itemClass = std::move(itemClass),
                                                      .remainingUses = 1,
                                                      .grantedDate = At(grantedDay, 12)}));
  }

  GameObject& Part(std::string_view name) { return *page->Host().FindChild(name); }
  // Reads the rows in child order, which is the order on the page. Inactive rows are skipped
  // because the template is itself a child of the list.
  std::vector<std::string> Listed() {
    std::vector<std::string> names;
    for (const Handle<GameObject>& row : Part("List").Children()) {
      if (row->IsActiveSelf()) names.push_back(row->FindChild("Name")->GetComponent<Text>()->GetText());
    }
    return names;
  }

  TestWorld world;
  Handle<CloudDataStore> cache;
  Handle<RewardCenterView> page;
};

// The inventory is deliberately not empty: a pack is owned, but its class is not Reward, so it
// must not count.
TEST_F(RewardCenter, WithoutRewardsSaysSoAndCannotClaim) {
  Own("pack", "BoosterPack", 1);
  RewardCenterController controller(*page, {});
  EXPECT_TRUE(Part("None").IsActiveSelf());
  EXPECT_FALSE(Part("Claim").GetComponent<Button>()->IsInteractable());
  EXPECT_FALSE(Part("One").IsActiveSelf());
  EXPECT_FALSE(Part("Two").IsActiveSelf());
}

// Items are added in neither order of age nor order of name. By day the pack (1) comes before the
// event chest (3) and the ladder chest (9), but its class keeps it off the list, so the event
// chest leads and is selected at once.
TEST_F(RewardCenter, ListsTheOldestFirstAndShowsItsContents) {
  Own("ladder_chest", "Reward", 9);
  Own("pack", "BoosterPack", 1);
  Own("event_chest", "Reward", 3);
  RewardCenterController controller(*page, {});
  EXPECT_EQ(Listed(), (std::vector<std::string>{"Event chest", "Ladder chest"}));
  EXPECT_EQ(page->CurrentId(), "event_chest");
  EXPECT_FALSE(Part("None").IsActiveSelf());
  ASSERT_TRUE(Part("Two").IsActiveSelf());
  EXPECT_EQ(Part("Two").FindChild("A")->GetComponent<Text>()->GetText(), "1") << "an amount of 0 shows as 1";
  // Slots are filled in the order of the bundle: coins in A, the pack with its 3 in B.
  EXPECT_EQ(Part("Two").FindChild("B")->GetComponent<Text>()->GetText(), "3");

  // The ladder chest has a single line, so its layout must replace the one shown and not join it.
  page->OnRewardSelected("ladder_chest");
  EXPECT_TRUE(Part("One").IsActiveSelf());
  EXPECT_FALSE(Part("Two").IsActiveSelf());
}

TEST_F(RewardCenter, ContentsOfMoreThanFiveLinesShowNoLayoutButCanBeClaimed) {
  Own("big_chest", "Reward", 1);
  RewardCenterController controller(*page, {});
  // The same id six times gives six lines; repeated items are not merged into one.
  EXPECT_EQ(controller.GetDescription("big_chest").size(), 6u);
  EXPECT_FALSE(Part("One").IsActiveSelf());
  EXPECT_FALSE(Part("Two").IsActiveSelf());
  EXPECT_TRUE(Part("Claim").GetComponent<Button>()->IsInteractable());
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

// The crate show over a main menu, with no delays, and pictures named after the items.
class CrateReveal : public testing::Test {
 protected:
  // The show and the backdrop start inactive and the menu active, which is the state the tests
  // expect to find again at the end. Logic reaches its siblings by paths that start at the scene's
  // root.
  void SetUp() override {
    GameObject& scene = world.Build(R"(
name: Scene
children:
  - {name: Menu}
  - name: Show
    active: false
    RewardUnlockerAnimationView: {reward: Reward, rewardName: Reward/Name}
    children:
      - {name: Reward, active: false, children: [{name: Name, Text: {}}]}
  - {name: Backdrop, active: false}
  - name: Logic
    RewardUnlockAnimationController:
      animationView: /Scene/Show
      background: /Scene/Backdrop
      MainMenu: /Scene/Menu
      TurnOffMainMenuDelay: 0
      TurnOnBackgroundDelay: 0
      ShowRewardDelay: 0
)");
    menu = scene.FindChild("Menu");
    show = scene.FindChild("Show");
    reveal = scene.FindChild("Logic")->GetComponent<RewardUnlockAnimationController>();
    reveal->itemSprites = {};
    cache = world.Build("name: Cache\nCloudDataStore: {}").GetComponent<CloudDataStore>();
    Service::SwapService(cache);
    // The names differ from the ids, so reading Item a proves that the show looked the item up in
    // the catalogue.
    for (const char* id : {"a", "b", "c"})
      cache->CatalogItems.push_back({.id = id, .name = std::string("Item ") + id});
    world.StepFrames(1);
  }

  static InventoryItem Won(std::string id, std::string itemClass = "Card") {
    return {.id = std::move(id), .itemClass = std::move(itemClass)};
  }
  // Steps frames before it reads, as the show moves on over frames even when its delays are 0.
  // Each call therefore also advances the world.
  std::string Shown() {
    world.StepFrames(3);
    return show->FindChild("Reward/Name")->GetComponent<Text>()->GetText();
  }

  TestWorld world;
  Handle<GameObject> menu;
  Handle<GameObject> show;
  Handle<RewardUnlockAnimationController> reveal;
  Handle<CloudDataStore> cache;
};

// Items are taken from the end of the list: a, b, c appears as c, b, a. The last one won has
// another class, Hero, and is shown like the cards.
TEST_F(CrateReveal, ShowsTheItemsLastFirstAndGivesTheMenuBackAfterTheLast) {
  reveal->StartAnimation({Won("a"), Won("b"), Won("c", "Hero")});
  EXPECT_EQ(Shown(), "Item c");
  EXPECT_FALSE(menu->IsActiveSelf());
  for (const char* next : {"Item b", "Item a"}) {
    reveal->OnAcceptBtnPressed();
    EXPECT_EQ(Shown(), next);
  }
  // Item a was the last, so this third press has nothing more to show and ends the show.
  reveal->OnAcceptBtnPressed();
  world.StepFrames(1);
  EXPECT_TRUE(menu->IsActiveSelf());
  EXPECT_FALSE(show->IsActiveSelf());
}

// Item a is in the catalogue and is shown in the test above as a Card, so here its class alone
// keeps it out. With nothing left to show, the menu must not be switched off, as no accept press
// would follow to bring it back.
TEST_F(CrateReveal, ACrateOfNothingShowableChangesNothing) {
  reveal->StartAnimation({Won("a", "BundleCard")});
  world.StepFrames(3);
  EXPECT_TRUE(menu->IsActiveSelf());
  EXPECT_FALSE(show->IsActiveSelf());
}

}  // namespace
}  // namespace vorrak
