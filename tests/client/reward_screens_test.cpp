#include "client/lobby_visit.h"
#include "engine/engine.h"
#include "services/data/cloud_data_store.h"
#include "services/service.h"

namespace vorrak {
namespace {

TEST(RewardScreens, TheRewardCentreIsReachedFromTheMainMenuAndSaysWhenNothingWaits) {
  LobbyVisit visit;
  PlayerDriver& player = visit.player;
  player.Click("Bottom Bar/Rewards");
  player.WaitFor("Reward Center Page");
  player.WaitFor("Nothing Waiting");
  EXPECT_FALSE(player.CanClick("Claim Button"));
}

TEST(RewardScreens, AGuestIsOfferedTheLoginInsteadOfTheAccountButtons) {
  LobbyVisit visit("ada", {.isGuest = true});
  PlayerDriver& player = visit.player;
  player.Click("Settings Button");
  player.WaitFor("Settings Page");
  player.WaitFor("Log In Button");
  EXPECT_FALSE(player.Sees("Log Out Button"));
  EXPECT_FALSE(player.Sees("Link Button"));
  EXPECT_FALSE(player.Sees("Add Email Button"));
}

TEST(RewardScreens, ASignedInPlayerLogsOutFromTheSettings) {
  LobbyVisit visit;
  PlayerDriver& player = visit.player;
  player.Click("Settings Button");
  player.WaitFor("Settings Page");
  player.WaitFor("Log Out Button");
  EXPECT_FALSE(player.Sees("Log In Button"));
  EXPECT_FALSE(player.Sees("Link Button")) << "the account is linked already";
  EXPECT_FALSE(player.Sees("Add Email Button")) << "the account has an e-mail";
  player.Click("Log Out Button");
  player.WaitUntil("the login scene loads", [&] { return visit.IsIn("Login Stand-in"); }, 10);
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

TEST(ProfileScreens, TheCareerOpensFromTheMainMenuButAGuestIsAskedToLogIn) {
  {
    LobbyVisit visit;
    visit.player.Click("Career Button");
    visit.player.WaitFor("Career Page");
    EXPECT_TRUE(visit.player.SeesText("ada"));
  }
  LobbyVisit guest("bea", {.isGuest = true});
  guest.player.Click("Career Button");
  guest.player.WaitForText("Log in to keep a career");
  EXPECT_FALSE(guest.player.Sees("Career Page"));
}

}  // namespace
}  // namespace vorrak

namespace vorrak {
namespace {

TEST(DailyRewards, TheFirstVisitOfTheDayShowsTheLoginCalendarFromTheLobby) {
  LobbyVisit visit("ada", {.entersLobby = false});
  // As the start-up does before the lobby.
  bool hasCatalog = false;
  visit.Do([&] {
    CloudDataStore& cache = *Service::CloudData();
    cache.CatalogUpdated.Add(cache, [&](bool ok) { hasCatalog = ok; });
    cache.UpdateCatalog();
  });
  ASSERT_TRUE(visit.group.StepUntil([&] { return hasCatalog; }));
  visit.EnterLobby();
  PlayerDriver& player = visit.player;
  player.WaitFor("Daily Login Window", 10);
  EXPECT_EQ(player.TextOf("Daily Login Window/Panel/Days/Today/Day/Number"), "1");
  EXPECT_EQ(player.TextOf("Daily Login Window/Panel/Days/Today/Amount"), "100");
  EXPECT_EQ(player.TextOf("Daily Login Window/Panel/Days/Upcoming/2/Amount"), "100");
  EXPECT_EQ(player.TextOf("Daily Login Window/Panel/Days/Upcoming/3/Amount"), "200");
  player.Click("Daily Login Window/Panel/Collect");
  player.WaitUntilGone("Daily Login Window");
}

TEST(DailyRewards, AWatchedAdvertisementBringsTheLobbysReward) {
  LobbyVisit visit;
  PlayerDriver& player = visit.player;
  player.WaitFor("Daily Login Window", 10);
  player.Click("Daily Login Window/Panel/Collect");
  player.Click("Ad Center/Watch");
  player.WaitForText("Reward collected!", 10);
}

}  // namespace
}  // namespace vorrak
