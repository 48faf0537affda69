/*
 * Checks the traffic between the reward components and their servers. Requests are read from what
 * the rig's lobby recorded as sent, answers are delivered by name and must come out as events, and
 * the fetcher stands in for the backend's inventory and crates. The handler and InviteRewards
 * share one scene object, so destroying it ends both of their subscriptions.
 */
#include "services/rewards/rewards_handler.h"

#include <gtest/gtest.h>

#include "services/player/user_data.h"
#include "services/service_rig.h"

namespace vorrak {
namespace {

struct RewardsHandlerTest : ::testing::Test {
  // Puts the counting profile in place before a test runs, so that the saving of starter decks
  // shows up in its saves.
  RewardsHandlerTest() { InstanceOf<IPlayerProfile>() = &profile; }

  // Reads the first argument of a recorded request as text, so it suits only requests that begin
  // with the account id.
  std::string SentAccount(std::size_t index) {
    return rig.lobby.sent.at(index).arguments.Read<std::string>();
  }

  ServiceRig rig;
  StarterDeckProfile profile;
  GameObject& lobbyScene = rig.world.Build(R"(
name: Rewards
RewardsHandler: {rewardSettings: test/rewards}
InviteRewards: {}
)");
  RewardsHandler& handler = *lobbyScene.GetComponent<RewardsHandler>();
  InviteRewards& invites = *lobbyScene.GetComponent<InviteRewards>();
};

TEST_F(RewardsHandlerTest, AsksTheLobbyInThePlayersName) {
  handler.UnlockFreeBooster();
  // An ordinary request, which the log holds as no error: an unexpected error line fails the test.
  handler.GrantNoobieItems();
  invites.SendInviteCountToServer(3, "player-1");

  ASSERT_EQ(rig.lobby.sent.size(), 3u);
  EXPECT_EQ(rig.lobby.sent[0].name, "UnlockBooster");
  EXPECT_EQ(SentAccount(0), "player-1");
  EXPECT_EQ(rig.lobby.sent[1].name, "GrantNoobieItems");
  EXPECT_EQ(SentAccount(1), "player-1");
  EXPECT_EQ(rig.lobby.sent[2].name, "UserInvited");
  // The arguments come out of the stream in the order they were written: the count first, then the
  // account id.
  BitStream& invited = rig.lobby.sent[2].arguments;
  EXPECT_EQ(invited.Read<int>(), 3);
  EXPECT_EQ(invited.Read<std::string>(), "player-1");
}

TEST_F(RewardsHandlerTest, TurnsTheLobbysAnswersIntoEvents) {
  int unlocked = 0;
  int adRewards = 0;
  std::vector<int> days;
  handler.BoosterPackUnlocked.Add(handler, [&] { ++unlocked; });
  handler.AdRewardGranted.Add(handler, [&] { ++adRewards; });
  handler.DailyLoginRewardGranted.Add(handler, [&](int day) { days.push_back(day); });

  // A refusal from the lobby must not look like an unlocked pack.
  rig.lobby.Deliver("ShowBoosterError");
  EXPECT_EQ(unlocked, 0);
  rig.lobby.Deliver("ShowUnlockedBooster");
  EXPECT_EQ(unlocked, 1);
  // The message also carries an item id, but listeners receive only the number, passed on
  // unchanged as 2.
  rig.lobby.Deliver("ShowDailyLoginReward", 2, std::string("login_day_3"));
  EXPECT_EQ(days, std::vector{2});
  rig.lobby.Deliver("ShowAdReward");
  EXPECT_EQ(adRewards, 1);
  EXPECT_EQ(rig.fetcher.currencyFetches, 1) << "the advertisement's reward is currency";
}

TEST_F(RewardsHandlerTest, PassesOnlyARealInvitationBonus) {
  std::vector<int> bonuses;
  invites.OnBonusGiven.Add(invites, [&](int amount) { bonuses.push_back(amount); });
  // An amount of 0 is dropped without an event, so the list holds only the 100.
  rig.lobby.Deliver("GrantedVP", 0);
  rig.lobby.Deliver("GrantedVP", 100);
  EXPECT_EQ(bonuses, std::vector{100});
}

TEST_F(RewardsHandlerTest, MakesTheStarterDecksOnceTheStarterBundleIsInTheInventory) {
  rig.account.isNew = true;
  // Delivered twice on purpose: the player stops being new, but the repeat must not lead to a
  // second set of decks.
  rig.lobby.Deliver("GrantedNoobieItems");
  rig.lobby.Deliver("GrantedNoobieItems");
  EXPECT_FALSE(rig.account.IsNew());
  EXPECT_EQ(profile.saves, 0) << "not before the inventory has come";

  // The first result after the grant, good or bad, makes the decks; the later answer finds that
  // done and the count stays at 1.
  rig.fetcher.FailInventory();
  EXPECT_EQ(profile.saves, 1) << "a failed refresh still makes them";
  rig.fetcher.AnswerInventory({});
  EXPECT_EQ(profile.saves, 1);
  EXPECT_EQ(rig.cache.User().Decks.Length(), 3);
}

TEST_F(RewardsHandlerTest, OpensTheResupplyCrateThroughTheBackend) {
  std::vector<std::optional<std::vector<InventoryItem>>> opened;
  handler.ResupplyCrateOpened.Add(handler, [&](const auto& items) { opened.push_back(items); });

  // The second request goes out before the first is answered, so both are waiting when the answers
  // arrive.
  handler.OpenResupplyCrate();
  handler.OpenResupplyCrate();
  EXPECT_EQ(rig.fetcher.containersOpened, (std::vector<std::string>{"resupply_crate", "resupply_crate"}));

  // The answers reach the requests in order: the first gets two items, the second a failure, which
  // listeners see as an empty optional.
  rig.fetcher.AnswerContainer(
      {ServiceRig::Item("vp_50", "StandardCurrency"), ServiceRig::Item("warden", "Guardian")});
  rig.fetcher.FailContainer("no crate to open");
  // Takes the expected error out of the log, where a line left over would fail the test.
  EXPECT_TRUE(rig.world.TakeError("no crate to open"));

  ASSERT_EQ(opened.size(), 2u);
  ASSERT_TRUE(opened[0]);
  EXPECT_EQ(opened[0]->size(), 2u);
  EXPECT_FALSE(opened[1]) << "a failure comes without a list";
}

TEST_F(RewardsHandlerTest, ListensToTheLobbyForItsOwnLifetime) {
  // The addresses are kept because the components are gone by the last checks; from then on they
  // are only compared, not followed.
  const Object* handlerAddress = &handler;
  const Object* invitesAddress = &invites;
  EXPECT_TRUE(rig.lobby.IsListening(handlerAddress));
  EXPECT_TRUE(rig.lobby.IsListening(invitesAddress));
  lobbyScene.Destroy();
  // The destruction is completed in the frame step, so the subscriptions are checked after it.
  rig.world.StepFrames();
  EXPECT_FALSE(rig.lobby.IsListening(handlerAddress));
  EXPECT_FALSE(rig.lobby.IsListening(invitesAddress));
}

}  // namespace
}  // namespace vorrak
