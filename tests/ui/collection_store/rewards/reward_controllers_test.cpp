/*
 * Checks the reward screens on a virtual calendar: the daily login, the resupply crate, rewarded
 * advertisements and the level-up after a match, and then the texts of the reward window and the
 * catalogue. The controller tests start from a RewardRig, which sets the clock, provides one
 * settings text and registers the services globally. A test puts stored dates and counts into
 * UserRewards, raises an event or calls a view, and reads back the requests sent or what the
 * widgets show. Stored values have to be in place before the controller or event that reads them.
 */
#include "content/settings/rewards_settings.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/widgets.h"
#include "services/account/account.h"
#include "services/data/cloud_data_store.h"
#include "services/match/match_results_panel_manager.h"
#include "services/onboarding_progress.h"
#include "services/rewards/rewards_handler.h"
#include "services/rewards/user_rewards.h"
#include "services/service.h"
#include "support/common/test_world.h"
#include "support/services/scripted_lobby.h"
#include "support/services/test_account.h"
#include "ui/collection_store/rewards/bottom_bar.h"
#include "ui/collection_store/rewards/daily_login.h"
#include "ui/collection_store/rewards/item_sprites.h"
#include "ui/collection_store/rewards/reward_reveals.h"
#include "ui/social_account/match_flow/match_results_view.h"

namespace vorrak {
namespace {

using std::chrono::hours;
using std::chrono::minutes;

// Year and month are fixed, so the cases differ only in the day and the time of day.
DateTime At(int day, int hour, int minute = 0, int second = 0) {
  return DateTime(std::chrono::sys_days(std::chrono::year(2026) / 12 / day)) + hours(hour) + minutes(minute) +
         std::chrono::seconds(second);
}

// The tests do their sums with these numbers: a reset at hour 5, three days in the login view,
// three wins for a crate, and three advertisements in a window of 24 hours. Changing one of them
// changes the expectations below.
constexpr auto kRewards = R"(
type: RewardsSettings
dailyLoginUtcResetHour: 5
daysToPreviewInView: 3
dailyLoginRewards: [day_1, day_2, day_3, day_4, day_5, day_6, day_7]
boosterPackResetTimeInHours: 24
winsRequiredForDailyMultiWinReward: 3
dailyMultiWinRewardId: crate
lastDailyWinKey: LastDailyWin
dailyWinCountKey: DailyWinCount
lastLoginKey: LastLogin
lastFreeBoosterKey: LastFreeBooster
adRewardCooldownTimeInHours: 24
maxAdsBeforeCooldown: 3
rewardedAdId: rewarded_video
)";

// The services that the reward controllers reach for, on a virtual calendar that starts at `now`.
class RewardRig {
 public:
  // The order matters: the settings are provided before any object that names test/rewards is
  // built, and the services are registered before the handler is created. The last frame gives the
  // new objects a first update before a test touches them.
  explicit RewardRig(DateTime now) : world({.startDate = now}) {
    Assets::Provide("test/rewards", kRewards);
    GameObject& services = world.Build(R"(
name: Services
CloudDataStore: {}
UserRewards: {rewardsSettings: test/rewards}
)");
    services.AddComponent<ScriptedLobby>();
    account = services.AddComponent<TestAccount>();
    Service::SwapService(services.GetComponent<CloudDataStore>());
    Service::SwapService(services.GetComponent<UserRewards>());
    lobby = services.GetComponent<ScriptedLobby>();
    // Names the interface explicitly. Without it the service type would be deduced from the
    // handle, and the lobby would be registered as a ScriptedLobby instead of an ILobbyConnecter.
    // The account below needs the same.
    Service::SwapService<ILobbyConnecter>(Handle<ILobbyConnecter>(*lobby));
    Service::SwapService<IAccount>(Handle<IAccount>(*account));
    settings = Assets::Load<RewardsSettings>("test/rewards");
    handler = world.Build("name: Handler\nRewardsHandler: {rewardSettings: test/rewards}")
                  .GetComponent<RewardsHandler>();
    world.StepFrames(1);
  }

  UserRewards& Rewards() { return *Service::UserRewards(); }
  // Counts over the whole life of the rig, so a test that checks twice compares running totals.
  int Sent(std::string_view name) const {
    return static_cast<int>(std::ranges::count(lobby->sent, name, &ScriptedLobby::Sent::name));
  }

  // Comes first so that it is destroyed last, after the handles below that refer to objects in it.
  TestWorld world;
  Handle<ScriptedLobby> lobby;
  Handle<TestAccount> account;
  std::shared_ptr<RewardsSettings> settings;
  Handle<RewardsHandler> handler;
};

TEST(DailyLogin, AsksOnEachConnectionOnlyWhileTheLastLoginIsBeforeTheReset) {
  struct Case {
    DateTime lastLogin;
    DateTime now;
    bool asks;
  };
  // The reset is the latest time the clock passed the reset hour: a reconnection after midnight but before
  // the hour still belongs to the day that began at yesterday's reset.
  for (const Case& c : {Case{At(10, 5, 30), At(10, 23), false}, Case{At(10, 5, 30), At(11, 0, 30), false},
                        Case{At(10, 5, 30), At(11, 5), true}, Case{At(10, 4), At(10, 6), true},
                        Case{At(10, 4), At(10, 4, 30), false}, Case{At(9, 4), At(10, 4, 30), true},
                        Case{At(10, 5), At(10, 5, 1), false}}) {
    RewardRig rig(c.now);
    rig.Rewards().LastDailyLogin = c.lastLogin;
    GameObject& page = rig.world.Build("name: Login Page\nDailyLoginView: {}");
    DailyLoginController controller(*rig.handler, rig.settings, {}, *page.GetComponent<DailyLoginView>());
    // Two connections without a grant in between. Asking does not mark the day as taken, so a due
    // reward is asked for twice.
    rig.lobby->Connected.Raise();
    rig.lobby->Connected.Raise();
    EXPECT_EQ(rig.Sent("GrantDailyLoginReward"), c.asks ? 2 : 0)
        << DateText(c.lastLogin) << " at " << DateText(c.now);
  }
}

TEST(DailyLogin, ATutorialOnScreenHoldsTheRequestBack) {
  RewardRig rig(At(10, 12));
  GameObject& page = rig.world.Build("name: Login Page\nDailyLoginView: {}");
  DailyLoginController controller(*rig.handler, rig.settings, {}, *page.GetComponent<DailyLoginView>());
  Progress::SetOnboardingRunning(true);
  rig.lobby->Connected.Raise();
  EXPECT_EQ(rig.Sent("GrantDailyLoginReward"), 0);
  Progress::SetOnboardingRunning(false);
  // The connection during the tutorial is dropped, not queued: a new one is needed, and the total
  // is then 1. The stored login date is left at its default, which counts as before the reset.
  rig.lobby->Connected.Raise();
  EXPECT_EQ(rig.Sent("GrantDailyLoginReward"), 1);
}

TEST(DailyLogin, TheCalendarShowsTheGrantedDayAndTheNextOnes) {
  RewardRig rig(At(10, 12));
  // Previous starts with a text of its own, so the test can tell a view that was left alone from
  // one that was written to. The inactive Day is the template for the upcoming days.
  GameObject& page = rig.world.Build(R"(
name: Login Page
active: false
DailyLoginView: {todayView: Today, previousView: Previous, upcomingTemplate: Days/Day, ShowView: [{show: .}]}
children:
  - {name: Previous, DailyRewardView: {dayTxt: .}, Text: {text: none}}
  - {name: Today, DailyRewardView: {dayTxt: .}, Text: {}}
  - {name: Days, children: [{name: Day, active: false, DailyRewardView: {dayTxt: .}, Text: {}}]}
)");
  DailyLoginController controller(*rig.handler, rig.settings, {}, *page.GetComponent<DailyLoginView>());
  const auto shown = [&](std::string_view part) {
    return page.FindChild(part)->GetComponent<Text>()->GetText();
  };

  // The granted day is an index from zero: 1 is the second day and shows as "2". With three days
  // in view, "3" and "4" follow it.
  rig.handler->DailyLoginRewardGranted.Raise(1);
  EXPECT_TRUE(page.IsActiveSelf());
  EXPECT_EQ(shown("Today"), "2");
  EXPECT_EQ(shown("Previous"), "none") << "the second day shows no previous one";
  std::vector<std::string> upcoming;
  // The template stays among the children but inactive, so filtering on the active ones leaves
  // just the copies made for this grant.
  for (const Handle<GameObject>& day : page.FindChild("Days")->Children()) {
    if (day->IsActiveSelf()) upcoming.push_back(day->GetComponent<Text>()->GetText());
  }
  EXPECT_EQ(upcoming, (std::vector<std::string>{"3", "4"}));

  // Index 6 is the last of the seven rewards. Unlike the second day, it does fill the previous
  // view.
  rig.handler->DailyLoginRewardGranted.Raise(6);
  EXPECT_EQ(shown("Today"), "7");
  EXPECT_EQ(shown("Previous"), "6");
}

// The bottom bar's crate widget over a rig, with its slider and the countdown's designed text.
class CrateBar : public testing::Test {
 protected:
  // Wins and the last win are stored before the controller is built, because the tests read the
  // widget straight after its construction, with no event in between. The bar's other widgets are
  // passed as empty handles.
  void Make(DateTime now, int winsToday, DateTime lastWin) {
    rig = std::make_unique<RewardRig>(now);
    rig->Rewards().TotalDailyWins = winsToday;
    rig->Rewards().LastDailyWin = lastWin;
    widget = rig->world
                 .Build(R"(
name: Crate
ResupplyCrateView:
  winRateSlider: Progress
  winRateArea: Progress
  crateCountArea: Ready
  timerArea: Timer
  timerTxt: Timer
  ShowTooltip: [{target: Ready, call: Text.SetText, with: tip}]
children:
  - {name: Progress, Slider: {}}
  - {name: Ready, Text: {}}
  - {name: Timer, active: false, Text: {text: "{0}:{1}"}}
)")
                 .GetComponent<ResupplyCrateView>();
    bar = std::make_unique<BottomBarController>(*rig->handler, Handle<RewardUnlockAnimationController>(),
                                                rig->settings, widget, FreeBoosterWidget{},
                                                Handle<NumberView>(), Handle<BoosterPackTimerTracker>());
  }

  float Progress() { return widget->Host().FindChild("Progress")->GetComponent<Slider>()->GetValue(); }
  std::string Timer() { return widget->Host().FindChild("Timer")->GetComponent<Text>()->GetText(); }

  std::unique_ptr<RewardRig> rig;
  Handle<ResupplyCrateView> widget;
  // Comes after the rig, so it is destroyed first, while the handler it was given still exists.
  std::unique_ptr<BottomBarController> bar;
};

TEST_F(CrateBar, ShowsTodaysWinsTowardsTheCrate) {
  Make(At(10, 12), 1, At(10, 9));
  EXPECT_FLOAT_EQ(Progress(), 1.0f / 3);
}

TEST_F(CrateBar, YesterdaysWinsCountForNothingToday) {
  // The stored count of 2 belongs to the evening before. It has to be cleared in the stored data
  // too, or the next win would add to yesterday's.
  Make(At(10, 12), 2, At(9, 20));
  EXPECT_FLOAT_EQ(Progress(), 0);
  EXPECT_EQ(rig->Rewards().TotalDailyWins, 0);
}

TEST_F(CrateBar, OnceTheDaysCrateIsTakenItCountsDownToMidnight) {
  // Midnight is about 1:29:30 away and the text reads 1:30, so a started minute counts in full,
  // unlike in the advertisement countdown below. The target is midnight and not the login reset at
  // hour 5, which would give 6:30.
  Make(At(10, 22, 30, 30), 3, At(10, 22));
  EXPECT_TRUE(widget->Host().FindChild("Timer")->IsActiveSelf());
  EXPECT_EQ(Timer(), "1:30");
}

// Without a backend in the rig, asking it to open the crate would fail the test.
TEST_F(CrateBar, PressingWithoutACrateExplainsAndAsksNothing) {
  Make(At(10, 12), 1, At(10, 9));
  widget->OnCrateBtnClick();
  // The scene wires ShowTooltip to this text, which turns the tooltip into something a test can
  // read.
  EXPECT_EQ(widget->Host().FindChild("Ready")->GetComponent<Text>()->GetText(), "tip");
}

// The advertisement button and its countdown, with a stand-in advertisement that plays for a second.
class AdCenter : public testing::Test {
 protected:
  void Make(DateTime now, DateTime lastReward, int viewsInWindow,
            AdShowResult outcome = AdShowResult::Finished) {
    view = nullptr;
    // Assigning a new rig directly would build it while the old one still exists. Resetting first
    // finishes the old world before the new rig registers its services globally, which matters
    // where a test calls Make in a loop.
    rig.reset();
    rig = std::make_unique<RewardRig>(now);
    rig->Rewards().LastAdReward = lastReward;
    rig->Rewards().TotalAdViewsInTimespan = viewsInWindow;
    // The controller finds the handler by the path /Handler, so the name given in RewardRig has to
    // match.
    GameObject& center = rig->world.Build(R"(
name: Ad Center
AdCenterView: {watchBtn: Watch, timerTxt: Timer, timerArea: Timer}
LocalAdvertisements: {}
AdRewardController: {view: ., settings: test/rewards, rewardsHandler: /Handler, advertisements: .}
children:
  - {name: Watch, Button: {}}
  - {name: Timer, active: false, Text: {text: "{0}:{1}"}}
)");
    center.GetComponent<LocalAdvertisements>()->outcome = outcome;
    view = center.GetComponent<AdCenterView>();
    rig->world.StepFrames(1);
  }

  bool WatchShows() { return view->Host().FindChild("Watch")->IsActiveSelf(); }
  std::string Timer() { return view->Host().FindChild("Timer")->GetComponent<Text>()->GetText(); }

  std::unique_ptr<RewardRig> rig;
  Handle<AdCenterView> view;
};

TEST_F(AdCenter, OnlyAFinishedAdvertisementAsksForTheReward) {
  for (auto [outcome, asks] :
       {std::pair{AdShowResult::Finished, 1}, {AdShowResult::Skipped, 0}, {AdShowResult::Failed, 0}}) {
    SCOPED_TRACE(EnumName(outcome));
    // The earliest date and no views mean that no countdown stands in the way of the
    // advertisement.
    Make(At(10, 12), kEarliestDate, 0, outcome);
    view->WatchAd();
    // Runs past the end of the one-second advertisement, so its outcome has been reported by the
    // checks below.
    rig->world.StepSeconds(1.5);
    EXPECT_EQ(rig->Sent("GrantAdReward"), asks);
    // Checks both directions: a failure must log this error, and a finished or skipped
    // advertisement must not.
    EXPECT_EQ(rig->world.TakeError("The ad failed to be shown."), outcome == AdShowResult::Failed);
  }
}

TEST_F(AdCenter, TheLastAdvertisementOfTheWindowStartsTheCountdown) {
  // Two of three views are used, so the grant is the third and closes the window. The 24 hours run
  // from the stored reward at 11:00, not from this grant: at 12:00 that leaves 23 hours less a
  // moment, and the countdown drops the started minute.
  Make(At(10, 12), At(10, 11), 2);
  EXPECT_TRUE(WatchShows());
  rig->handler->AdRewardGranted.Raise();
  EXPECT_FALSE(WatchShows());
  // From the reward before, an hour earlier, and a frame into the minute.
  EXPECT_EQ(Timer(), "22:59");
  EXPECT_EQ(rig->Rewards().TotalAdViewsInTimespan, 3);
}

TEST_F(AdCenter, ARewardAfterTheWindowStartsANewCount) {
  // The stored reward is 25 hours old, one more than the window. The old count of 3 is therefore
  // dropped, not raised to 4, and the new window starts at the present time.
  Make(At(10, 12), At(9, 11), 3);
  rig->handler->AdRewardGranted.Raise();
  EXPECT_TRUE(WatchShows());
  EXPECT_EQ(rig->Rewards().TotalAdViewsInTimespan, 1);
  EXPECT_EQ(rig->Rewards().LastAdReward, Time::UtcNow());
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

// The match results page, the level-up panel and the reward window of the lobby, for one player.
class LevelUpChain : public testing::Test {
 protected:
  void SetUp() override {
    // With idleSeconds at 0 the level-up panel needs no waiting time before it closes, so a few
    // frames are enough to see it go.
    GameObject& scene = rig.world.Build(R"(
name: Scene
children:
  - {name: Results, MatchResultsView: {}}
  - {name: Level Up, active: false, LevelUpView: {levelText: Level, idleSeconds: 0}, children: [{name: Level, Text: {}}]}
  - {name: Window, active: false, RewardWindowView: {itemName: Name}, children: [{name: Name, Text: {}}]}
)");
    results = scene.FindChild("Results")->GetComponent<MatchResultsView>();
    levelUp = scene.FindChild("Level Up");
    chain = std::make_unique<RewardAnimationController>(
        *results, scene.FindChild("Window")->GetComponent<RewardWindowView>(),
        levelUp->GetComponent<LevelUpView>(), Handle<PlayerBadgeLoader>(), Handle<PlayerDashboardView>(),
        ItemSpriteLookup{});
    // This id has to match the accountID in Finish, since that is how the controller can tell the
    // player's own result.
    rig.account->Become("player-1", "Ada");
  }

  void Finish(bool leveledUp) {
    MatchResultsParams own;
    own.accountID = "player-1";
    own.leveledUp = leveledUp;
    // The results are shared through a static accessor. Assigning the whole list, instead of
    // appending, keeps entries of an earlier test out.
    MatchResultsPanelManager::MatchResultValues() = {own};
    results->AnimationFinished.Raise();
  }

  RewardRig rig{At(10, 12)};
  Handle<MatchResultsView> results;
  Handle<GameObject> levelUp;
  std::unique_ptr<RewardAnimationController> chain;
};

TEST_F(LevelUpChain, WithoutALevelUpTheResultsAreLetGoAtOnce) {
  Finish(false);
  // With no level-up there is nothing left to show, so the results are dropped within the event
  // itself, with no frame stepped.
  EXPECT_FALSE(MatchResultsPanelManager::HasMatchResults());
  EXPECT_FALSE(levelUp->IsActiveSelf());
}

TEST_F(LevelUpChain, ALevelUpShowsTheNewLevelAndThenGoesAway) {
  Finish(true);
  EXPECT_TRUE(levelUp->IsActiveSelf());
  EXPECT_TRUE(MatchResultsPanelManager::HasMatchResults()) << "until the reward window is closed";
  // The panel closes by itself within these frames; the test does nothing to dismiss it.
  rig.world.StepFrames(3);
  EXPECT_FALSE(levelUp->IsActiveSelf());
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

TEST_F(AdCenter, AfterTheCountdownTheButtonComesBackAndStaysOnReopening) {
  Make(At(10, 12), At(10, 11), 2);
  rig->handler->AdRewardGranted.Raise();
  EXPECT_FALSE(WatchShows());
  // The limit is a full day of virtual seconds, while about 23 hours of the countdown remain. The
  // assertion stops the test here, as reopening proves nothing if the button never came back.
  ASSERT_TRUE(rig->world.StepUntil([&] { return WatchShows(); }, 24 * 3600));
  // Switches the view off and on as when its page is reopened. The stored count is still that of
  // the full window, and it must not bring the countdown back once the time is over.
  view->Host().SetActive(false);
  view->Host().SetActive(true);
  EXPECT_TRUE(WatchShows());
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

TEST(RewardWindow, NamesTheRewardsKindInThePlayersLanguage) {
  TestWorld world;
  // Gives one kind a localization term and another a plain name, and leaves Hero without an entry,
  // so the three ways to a label are covered.
  GameObject& window = world.Build(R"(
RewardWindowView:
  itemType: Type
  itemTypeDisplayName: [{type: BoosterPack, name: Rewards/type_booster}, {type: Card, name: Card}]
children: [{name: Type, Text: {}}]
)");
  RewardWindowView& view = *window.GetComponent<RewardWindowView>();
  const auto shown = [&] { return window.FindChild("Type")->GetComponent<Text>()->GetText(); };
  // Comes before SetType, so the label is looked up in Spanish when it is written.
  Localization::SetLanguage("Spanish");
  view.SetType(ItemType::BoosterPack);
  EXPECT_EQ(shown(), "Sobre");
  // A plain name stands as it is, and a kind without one reads as its own name.
  view.SetType(ItemType::Card);
  EXPECT_EQ(shown(), "Card");
  view.SetType(ItemType::Hero);
  EXPECT_EQ(shown(), "Hero");
  Localization::SetLanguage("English");
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

// The catalogue writes names and descriptions in one language, and some descriptions as terms.
TEST(CatalogueTexts, FollowThePlayersLanguage) {
  TestWorld world;
  Localization::SetLanguage("Spanish");
  struct Case {
    CatalogItem entry;
    const char* name;
    // A term, or the text itself.
    const char* description;
  };
  // The first two entries have no description, so the term is built from the id, as in
  // CardInfo/card_meteor_description. The crate's written English gives way to the Spanish text
  // for its id. The login day carries a term as its description, and the last entry has no terms
  // and keeps its own words.
  const Case cases[] = {
      {{.id = "guardian_bulwark_1", .name = "Bulwark"},
       "Baluarte",
       "GuardianInfo/guardian_bulwark_1_description"},
      {{.id = "card_meteor", .name = "Meteor"}, "Meteoro", "CardInfo/card_meteor_description"},
      {{.id = "resupply_crate", .name = "Resupply Crate", .description = "Credits and battle cards"},
       "Caja de suministros",
       "Créditos y cartas de batalla"},
      {{.id = "login_day_1", .name = "100 VP", .description = "Rewards/daily_credits"},
       "100 VP",
       "Rewards/daily_credits"},
      {{.id = "an_item_without_terms", .name = "Plain", .description = "As written"}, "Plain", "As written"},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(ItemName(each.entry), each.name) << each.entry.id;
    // Passing the expectation through the same lookup lets one column hold either a term or a
    // finished text.
    const std::string description = Localization::Get(each.description);
    EXPECT_EQ(ItemDescription(each.entry), description) << each.entry.id;
  }
  // Index 3 is the login day. The comparison in the loop would also hold if the term stayed unread
  // on both sides, so this line rules that out. Keep the index in step when cases are added or
  // moved.
  EXPECT_NE(ItemDescription(cases[3].entry), "Rewards/daily_credits") << "the term is read";
  // Puts the global language back for the tests that run afterwards.
  Localization::SetLanguage("English");
}

}  // namespace
}  // namespace vorrak
