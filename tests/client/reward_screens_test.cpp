#include "client/lobby_visit.h"
#include "engine/engine.h"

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

TEST(RewardScreens, AWatchedAdvertisementBringsTheLobbysReward) {
  LobbyVisit visit;
  PlayerDriver& player = visit.player;
  player.Click("Ad Center/Watch");
  player.WaitForText("Reward collected!", 10);
}

}  // namespace
}  // namespace vorrak
