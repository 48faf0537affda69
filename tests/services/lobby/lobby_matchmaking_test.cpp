/*
 * Follows a matchmaking request from the client to the lobby and back, until the client holds a
 * match server's address and tries to load the match. Each test compares two sides: the client's
 * settings and event lines, and the lobby's own record of the user. Requests are sent inside the
 * client's world, and the group must be stepped before the other side shows any effect. The
 * clients have no loading screen, so the error about the missing one serves as the sign that the
 * routine reached its end.
 */
#include "content/settings/deck_system_settings.h"
#include "lobby_server/users/users.h"
#include "services/lobby/lobby_client.h"
#include "skills/cards/deck_system_utility.h"

namespace vorrak {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

class ClientMatchmaking : public LobbyClientFixture {
 protected:
  // The matchmaking routine's last step shows the loading screen, which these clients do not have.
  static bool TriedToLoadTheMatch(LobbyClient& client) {
    return client.world.TakeError("empty handle to vorrak::LoadingScreen");
  }

  // Asks the lobby's record, not the client's, and an account the lobby does not know counts as
  // not in a match.
  bool IsInMatch(const LobbyClient& client) {
    const std::shared_ptr<User> user = Server().users.GetWithID(client.login.playerId);
    return user && user->isInMatch;
  }
};

TEST_F(ClientMatchmaking, APracticeRequestWaitsForTheLinkAndEndsWithAMatchServersAddress) {
  LobbyClient& ann = Add("ann");
  // The request is made before there is a link. The client counts as matchmaking from now on, but
  // "MatchmakingStarted" comes only after "Connected".
  ann.Do([&] { ann.matchmaking->StartMatchmaking(MatchType::Practice); });
  group.StepFrames(3);
  EXPECT_TRUE(ann.matchmaking->IsMatchmaking());
  EXPECT_EQ(ann.settings->MatchType, MatchType::Practice);
  // One lane for each player: a practice match has the player and one bot, so 2, while TwoVsTwo
  // makes 4 and ThreeVsThree 6.
  EXPECT_EQ(ann.settings->LanesToCreate, 2);
  EXPECT_THAT(ann.News(), IsEmpty());

  ann.Do([&] { ann.lobby->Connect(); });
  ASSERT_TRUE(group.StepUntil([&] { return ann.Heard("ReceivedMatchAddress"); }));
  EXPECT_THAT(ann.News(), ElementsAre("Connected", "MatchmakingStarted", "RoomUpdated 1", "RoomUpdated 2",
                                      "ReceivedMatchAddress"));
  // Matchmaking is over once the address has arrived, even though the loading step is still to
  // come.
  EXPECT_FALSE(ann.matchmaking->IsMatchmaking());
  EXPECT_TRUE(ann.world.HasLogged("Request for 1 players sent. Is Practice? True"));

  const MatchSettings& settings = *ann.settings;
  EXPECT_FALSE(settings.MatchServerIP.empty());
  EXPECT_GT(settings.MatchServerPort, 0);
  ASSERT_EQ(settings.PlayersInMatch.size(), 2u);
  // The player is looked up by account, as the order of the list is not promised. The lane must be
  // the slot the lobby gave to that very entry.
  const auto own =
      std::ranges::find(settings.PlayersInMatch, ann.login.playerId, &PlayerLoadoutData::AccountID);
  ASSERT_NE(own, settings.PlayersInMatch.end());
  EXPECT_EQ(settings.PlayerLaneID, own->Slot);
  EXPECT_EQ(own->DisplayName, "ann");
  EXPECT_THAT(settings.PlayersInMatch,
              Contains(testing::Field(&PlayerLoadoutData::AccountID, testing::StartsWith("BOT"))));

  Settle();
  EXPECT_TRUE(IsInMatch(ann)) << "the client said that the match is starting";
  // Time alone must not start the loading; the signal below does, one frame later.
  group.StepSeconds(5);
  EXPECT_FALSE(TriedToLoadTheMatch(ann)) << "the match scene waits for the loading screen's countdown";
  ann.Do([&] { ann.matchmaking->SignalTransitionToScene(); });
  group.StepFrames(1);
  EXPECT_TRUE(TriedToLoadTheMatch(ann));
}

TEST_F(ClientMatchmaking, TwoPlayersAreMatchedOneAgainstTheOtherOnTheirOwnLanes) {
  LobbyClient& ann = Connect("ann");
  LobbyClient& bob = Connect("bob");
  // Settling after each request lets ann's reach the lobby before bob's is sent.
  for (LobbyClient* player : {&ann, &bob}) {
    player->Do([&] { player->matchmaking->StartMatchmaking(MatchType::OneVsOne); });
    Settle();
  }
  ASSERT_TRUE(group.StepUntil(
      [&] { return ann.Heard("ReceivedMatchAddress") && bob.Heard("ReceivedMatchAddress"); }));

  EXPECT_EQ(ann.settings->MatchServerIP, bob.settings->MatchServerIP);
  EXPECT_EQ(ann.settings->MatchServerPort, bob.settings->MatchServerPort);
  // Who gets which lane is left open; the two must only differ and be 0 and 1.
  EXPECT_THAT((std::vector<int>{ann.settings->PlayerLaneID, bob.settings->PlayerLaneID}),
              testing::UnorderedElementsAre(0, 1));
  EXPECT_EQ(ann.settings->LanesToCreate, 2);
  // Without this check, two empty room names would pass the comparison below.
  EXPECT_FALSE(ann.lobby->CurrentRoom.empty());
  EXPECT_EQ(ann.lobby->CurrentRoom, bob.lobby->CurrentRoom);
}

TEST_F(ClientMatchmaking, ACancelledRequestHearsNothingMore) {
  LobbyClient& ann = Connect("ann");
  ann.Do([&] { ann.matchmaking->StartMatchmaking(MatchType::ThreeVsThree); });
  Settle();
  EXPECT_EQ(ann.settings->LanesToCreate, 6);
  EXPECT_TRUE(Server().users.GetWithID(ann.login.playerId)->isInMatchmaking);
  ClearNews();

  ann.Do([&] { ann.matchmaking->CancelMatchmaking(); });
  Settle();
  EXPECT_FALSE(Server().users.GetWithID(ann.login.playerId)->isInMatchmaking);
  // Bob asks for the same kind of match, so a request of ann's that was still queued could land in
  // his room. After 15 + 2.5 = 17.5 seconds he has an address, and ann must not have heard a word.
  LobbyClient& bob = Connect("bob");
  bob.Do([&] { bob.matchmaking->StartMatchmaking(MatchType::ThreeVsThree); });
  group.StepSeconds(kLongBotSeconds + kLaunchSeconds);

  EXPECT_THAT(ann.News(), IsEmpty());
  EXPECT_TRUE(bob.Heard("ReceivedMatchAddress"));
  EXPECT_FALSE(IsInMatch(ann));
}

TEST_F(ClientMatchmaking, ReturningFromAnUnfinishedMatchLeavesTheRoomAndTheParty) {
  LobbyClient& ann = Connect("ann");
  // This first call comes before there is any match to return from, and only has to get through
  // and log its line.
  ann.Do([&] { ann.matchmaking->HandleReturnToLobby(false); });
  EXPECT_TRUE(ann.world.HasLogged("handling return to lobby with room "));

  ann.Do([&] { ann.matchmaking->StartMatchmaking(MatchType::Practice); });
  ASSERT_TRUE(group.StepUntil([&] { return IsInMatch(ann); }));
  ann.Do([&] {
    // The name is planted, so the client has to clear it even though it means nothing to the
    // lobby. After a finished match, passed as true, the party is kept instead.
    ann.lobby->CurrentParty = "a party that the lobby no longer knows";
    ann.matchmaking->HandleReturnToLobby(false);
  });
  Settle();
  EXPECT_FALSE(IsInMatch(ann));
  EXPECT_EQ(ann.lobby->CurrentParty, "");
  EXPECT_FALSE(ann.lobby->CurrentRoom.empty()) << "the room is the lobby's to forget";
}

TEST_F(ClientMatchmaking, ALocalMatchGoesStraightToTheDevelopersServer) {
  LobbyClient& ann = Connect("ann");
  ann.Do([&] {
    // Has to be set before the request, which goes to this address without asking the lobby for
    // one.
    ann.matchmaking->LocalServerIP = "10.0.0.7";
    ann.matchmaking->StartMatchmaking(MatchType::Local);
  });
  EXPECT_TRUE(TriedToLoadTheMatch(ann));
  Settle();

  EXPECT_TRUE(ann.settings->IsLocalMatch);
  EXPECT_EQ(ann.settings->MatchServerIP, "10.0.0.7");
  // The test sets only the address; the port is the client's own for local matches.
  EXPECT_EQ(ann.settings->MatchServerPort, 9999);
  EXPECT_EQ(ann.settings->PlayerLaneID, 0);
  EXPECT_EQ(ann.settings->LanesToCreate, 2) << "the local match's own number of lanes";
  // The lobby never hears of a local match, so its record stays unchanged while the client itself
  // still counts as matchmaking.
  EXPECT_FALSE(Server().users.GetWithID(ann.login.playerId)->isInMatchmaking);
  EXPECT_TRUE(ann.matchmaking->IsMatchmaking());
}

TEST_F(ClientMatchmaking, TheTutorialPlaysAFixedLoadoutAndLoadsAtOnce) {
  LobbyClient& ann = Connect("ann");
  ann.Do([&] {
    DeckSystemUtility::Set(Assets::Load<DeckSystemSettings>("settings/deck_system"));
    // Ties the signal to the address event, so the match loads as soon as the address is there,
    // with no later call as in the practice test.
    ann.matchmaking->ReceivedMatchAddress.Add(*ann.matchmaking, &LobbyMatchmaking::SignalTransitionToScene);
    ann.matchmaking->StartMatchmaking(MatchType::Practice, true);
  });
  Settle();
  // Read from the lobby's record, which shows the loadout that was really sent and not just the
  // one chosen on the client.
  const std::optional<PlayerLoadoutData> sent = Server().users.GetWithID(ann.login.playerId)->loadout;
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->SelectedHero, "guardian_delta_watch");
  EXPECT_THAT(sent->SelectedGuardians, testing::Optional(ElementsAre("g1", "g2", "g3")));
  EXPECT_THAT(sent->SelectedCards, testing::Optional(ElementsAre("c0", "c1", "c2", "c3", "c4", "c5", "c6")));

  ASSERT_TRUE(group.StepUntil([&] { return ann.Heard("ReceivedMatchAddress"); }));
  EXPECT_TRUE(TriedToLoadTheMatch(ann));
}

}  // namespace
}  // namespace vorrak
