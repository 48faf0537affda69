#include "services/rewards/interstitial_handler.h"

#include <gtest/gtest.h>

#include "engine/preferences.h"
#include "engine/system_info.h"
#include "engine/temp_folder.h"
#include "services/platform_extras.h"
#include "services/service.h"
#include "services/service_rig.h"
#include "support/services/test_social_login.h"

namespace vorrak {
namespace {

using Shown = std::vector<InterstitialType>;

class FakeStore : public Object, public IPlatformExtras {
 public:
  // Only counts the requests, so a test can tell a trip to the store from one to the support page.
  void AskForReview() override { ++reviews; }

  int reviews = 0;
};

// One opening of the lobby, on a day counted from the first, with the preferences of the days before.
struct LobbyVisit {
  LobbyVisit(const TempFolder& device, int day, std::string_view handlerFields, int played = 0,
             bool guest = false)
      : rig({.dataFolder = device.path,
             .startDate = *ParseDate("2030-03-12 12:00:00Z") + std::chrono::days(day)}) {
    // Set ahead of the login and the handler, so the rules are checked against the right kind of
    // player from the start.
    rig.account.isGuest = guest;
    rig.LogIn({.id = "player-1", .displayName = "Ada", .data = {{"TotalPlayed", std::to_string(played)}}});
    Service::SwapService<IFacebook>(Handle<IFacebook>(social));
    Service::SwapService<IPlatformExtras>(Handle<IPlatformExtras>(&store));
    GameObject& prompts = rig.world.Build(fmt::format(
        "InterstitialHandler: {{supportUrl: 'https://support.example/vorrak', {}}}", handlerFields));
    handler = prompts.GetComponent<InterstitialHandler>().Get();
    // The listener is added before the frames are stepped, because the prompts of this visit are
    // raised during them.
    handler->InterstitialEvent.Add(*handler, [this](InterstitialType type) { shown.push_back(type); });
    rig.world.StepFrames(3);
  }
  // Runs before the members are destroyed, so the preferences are written while the visit's world
  // still exists.
  ~LobbyVisit() { Preferences::Save(); }

  ServiceRig rig;
  TestSocialLogin& social = GameObject::Create("Social").AddComponent<TestSocialLogin>();
  FakeStore store;
  InterstitialHandler* handler = nullptr;
  Shown shown;
};

// Three days from the first visit to the first showing, then seven from one showing to the next.
constexpr auto kRateAfterDays = "rules: [{interstitial: RateMyApp, daysToFire: 3, daysAfterfirstFire: 7}]";
// Five games for the first showing, then ten more than the count reached at each showing.
constexpr auto kPushAfterPlays =
    "rules: [{interstitial: PushNotifications, playsToFire: 5, playsIncrement: 10}]";

TEST(Prompts, NeverPromptAGuest) {
  TempFolder device;
  LobbyVisit visit(device, 0, kPushAfterPlays, 20, true);
  EXPECT_TRUE(visit.shown.empty());
}

TEST(Prompts, WaitTheDaysFromTheFirstVisitThenTheIntervalAfterAShowing) {
  TempFolder device;
  // With the first visit on day 0, the prompt is due on day 3 and again on day 3 + 7 = 10; day 9
  // is one day short.
  const std::pair<int, Shown> visits[] = {
      {0, {}}, {2, {}}, {3, {InterstitialType::RateMyApp}}, {9, {}}, {10, {InterstitialType::RateMyApp}}};
  for (const auto& [day, expected] : visits) {
    LobbyVisit visit(device, day, kRateAfterDays);
    EXPECT_EQ(visit.shown, expected) << "day " << day;
    // The visit takes place at noon but midnight is stored, so the interval counts calendar days
    // and not hours.
    if (day == 0) EXPECT_EQ(Preferences::GetString("RateMyAppLastAsked"), "2030-03-12 00:00:00Z");
  }
}

TEST(Prompts, WaitForMoreGamesAfterEachShowingCountedForThatPlayer) {
  TempFolder device;
  const struct {
    int day;
    // Shown at 5 games, the prompt is next due at 5 + 10 = 15, so 14 stays silent.
    int played;
    Shown expected;
  } visits[] = {{0, 4, {}},
                {1, 5, {InterstitialType::PushNotifications}},
                {2, 14, {}},
                {3, 15, {InterstitialType::PushNotifications}}};
  for (const auto& [day, played, expected] : visits) {
    LobbyVisit visit(device, day, kPushAfterPlays, played);
    EXPECT_EQ(visit.shown, expected) << "day " << day;
  }
  // This visit only opens the preferences again: with no games played it shows nothing. The key
  // starts with the player's name, which keeps the counts of players on one device apart, and 15 +
  // 10 = 25 is the next threshold.
  LobbyVisit last(device, 4, kPushAfterPlays);
  EXPECT_EQ(Preferences::GetInt("AdaPushNotificationsincrement"), 25);
}

TEST(Prompts, ShowOnePromptADayAtMost) {
  TempFolder device;
  // Three games satisfy both rules, and onlyFireOne is off, yet the second rule is still turned
  // down for the day; the log lines confirm that it was considered.
  LobbyVisit visit(device, 0,
                   "onlyFireOne: false, rules: [{interstitial: PushNotifications, playsToFire: 1}, "
                   "{interstitial: RateMyApp, playsToFire: 1}]",
                   3);
  EXPECT_EQ(visit.shown, Shown{InterstitialType::PushNotifications});
  EXPECT_TRUE(visit.rig.world.HasLogged("ALready fired an interstitial."));
  EXPECT_TRUE(visit.rig.world.HasLogged("Did not fire event."));
}

TEST(Prompts, StopAfterTheFirstAcceptanceOnlyWhereTheRuleSaysSo) {
  TempFolder device;
  constexpr auto kRules =
      "rules: [{interstitial: RateMyApp, playsToFire: 1, stopFiringEventIfConfirmed: true}]";
  {
    // The inner blocks end one visit, and so save its preferences, before the next visit starts on
    // the same folder.
    LobbyVisit visit(device, 0, kRules, 3);
    ASSERT_EQ(visit.shown.size(), 1u);
    visit.handler->HandleInterstitialCallback(InterstitialType::RateMyApp, false);
  }
  {
    LobbyVisit visit(device, 1, kRules, 3);
    ASSERT_EQ(visit.shown.size(), 1u) << "declining changes nothing";
    // The rating is given before the acceptance because the callback acts on the rating received
    // last.
    visit.handler->HandleRatingInterstitial(5);
    visit.handler->HandleInterstitialCallback(InterstitialType::RateMyApp, true);
  }
  LobbyVisit visit(device, 2, kRules, 3);
  EXPECT_TRUE(visit.shown.empty());
}

TEST(Prompts, FireAOnceRuleOnce) {
  TempFolder device;
  constexpr auto kRules = "rules: [{interstitial: RateMyApp, playsToFire: 1, fireOnce: true}]";
  // The temporary visit is destroyed at the end of this statement, so its preferences are saved
  // before the next line opens the second one.
  EXPECT_EQ(LobbyVisit(device, 0, kRules, 3).shown.size(), 1u);
  EXPECT_TRUE(LobbyVisit(device, 1, kRules, 3).shown.empty());
}

TEST(Prompts, InviteFriendsOnlyWhenLoggedInToTheSocialNetwork) {
  TempFolder device;
  LobbyVisit visit(device, 0, "rules: [{interstitial: FacebookInvite, playsToFire: 1}]", 3);
  EXPECT_TRUE(visit.shown.empty());

  visit.social.loggedIn = true;
  // Checks the rules again within the same visit. The prompt that was held back for lack of a
  // login has not used up its turn and can still be shown that day.
  visit.handler->CheckRules();
  EXPECT_EQ(visit.shown, Shown{InterstitialType::FacebookInvite});
}

TEST(Prompts, SendAGoodRatingToTheStoreAndAPoorOneToSupport) {
  TempFolder device;
  LobbyVisit visit(device, 0, "rules: []");
  std::vector<std::string> opened;
  // Collects opened addresses in place of a browser; the handler passed in is the listener's
  // owner.
  SystemInfo::Current().UrlOpened.Add(*visit.handler, [&](const std::string& url) { opened.push_back(url); });

  // A rating does nothing until the prompt is accepted. The line runs between 3, which opens the
  // support page, and 4, which asks for a store review.
  visit.handler->HandleRatingInterstitial(3);
  visit.handler->HandleInterstitialCallback(InterstitialType::RateMyApp, true);
  EXPECT_EQ(opened, std::vector<std::string>{"https://support.example/vorrak"});
  EXPECT_EQ(visit.store.reviews, 0);

  visit.handler->HandleRatingInterstitial(4);
  visit.handler->HandleInterstitialCallback(InterstitialType::RateMyApp, true);
  EXPECT_EQ(visit.store.reviews, 1);
  // Still the one address from the poor rating, so the good one did not open the support page as
  // well.
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace vorrak
