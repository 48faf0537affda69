/*
 * Sends players' requests to a lobby that runs inside the test, and checks who is seated together,
 * when a match server starts and with what arguments, and what the players hear of it. Calls take
 * effect as the group of worlds is stepped, so Queue, Settle or a span of seconds stands between
 * acting and checking. Launched gathers one argument from the servers started so far, in order of
 * their start, so its size also tells how many there were. The waits are simulated time, built
 * from the lobby's own constants, and several tests stop just short of one to show that nothing
 * happened early.
 */
#include "content/bots/bot_generator.h"
#include "lobby_server/cluster/game_server_requestor.h"
#include "lobby_server/lobby_fixture.h"
#include "lobby_server/matchmaking/lobby_room_finder.h"

#include <fstream>
#include <sstream>

#include "engine/data/asset_store.h"
#include "engine/data/value.h"

namespace vorrak {
namespace {

using std::string;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::MatchesRegex;
using Loadouts = std::vector<PlayerLoadoutData>;

class LobbyMatches : public LobbyFixture {
 protected:
  using LobbyFixture::LobbyFixture;

  // Writes the seats as the match server's command line does, with a null seat as a bot: ann and
  // an empty seat give her id followed by ",bot".
  static string Slots(std::initializer_list<Visitor*> seats) {
    std::vector<string> ids;
    for (const Visitor* seat : seats) ids.push_back(seat ? seat->id : "bot");
    // Qualified because the fixture's own Join, which brings in a visitor, would otherwise hide
    // it.
    return vorrak::Join(ids, ",");
  }

  // Asks for a match on behalf of a whole party. Two frames are stepped so that the lobby has
  // dealt with the request before the test goes on.
  void Queue(const string& party, Visitor& leader) {
    leader.Call("RequestMatchmaking", party, leader.id);
    group.StepFrames(2);
  }

  // Members are set up in the order written, so the four have joined in this order before a test's
  // body begins. The references must stay good when a test joins a fifth.
  Visitor& ann = Join("ann");
  Visitor& bob = Join("bob");
  Visitor& cid = Join("cid");
  Visitor& dee = Join("dee");
};

TEST_F(LobbyMatches, TwoPlayersMeetAndGetTheirServerAfterTheWait) {
  ann.FindMatch(2);
  // Asking twice must not seat her twice: the news below has a single RegisterLobbyRoom. Cid wants
  // a match of four and so waits in a room of his own.
  ann.FindMatch(2);
  cid.FindMatch(4);
  Settle();
  bob.FindMatch(2);
  group.StepSeconds(1.2);
  EXPECT_THAT(ann.News(), ElementsAre("RegisterLobbyRoom", "UpdateRoom", "UpdateRoom"));
  EXPECT_THAT(bob.News(), ElementsAre("RegisterLobbyRoom", "UpdateRoom"));
  EXPECT_THAT(Launched("key"), IsEmpty());

  // With the 1.2 seconds above this makes 2.5 since Bob came, which is past the launch wait; at
  // 1.2 nothing had started.
  group.StepSeconds(1.3);
  const auto [ip, port, loadouts] = bob.Last<string, int, Loadouts>("ConnectToGameServer");
  EXPECT_EQ(ip, "127.0.0.1");
  EXPECT_EQ(port, lobby.cluster.Instances().at(0)->Get<InstanceClient>().Port());
  ASSERT_EQ(loadouts.size(), 2u);
  // Seats count from 0 and the teams alternate, so the second seat is slot 1 in lane 1 on team B.
  EXPECT_THAT(std::tie(loadouts[1].AccountID, loadouts[1].Slot, loadouts[1].laneID, loadouts[1].team),
              FieldsAre(bob.id, 1, 1, TEAM_ID::TeamB));
  EXPECT_EQ(cid.Count("ConnectToGameServer"), 0);

  // The room goes once both of its humans have returned from the finished match.
  for (Visitor* player : {&ann, &bob})
    player->Call("PlayerReturnedToLobby", ann.RoomId(), player->id, "", true);
  Settle();
  EXPECT_FALSE(Server().rooms.GetWithID(ann.RoomId()));
}

// The seats show a bot's rating as the match will count it: drawn near the humans' own.
TEST_F(LobbyMatches, ARatedRoomsBotsAreRatedNearItsHumans) {
  for (auto [player, rating] : {std::pair{&ann, 500}, {&bob, 700}}) {
    PlayerLoadoutData loadout = player->Loadout();
    loadout.Rating = rating;
    player->Call("FindMatchForUser", loadout, 4, false, false);
    Settle();
  }
  // The two waits follow each other: the room first waits for more humans, then, filled with bots,
  // for its launch.
  group.StepSeconds(kBotSeconds + kLaunchSeconds);
  const Loadouts seats = std::get<Loadouts>(ann.Last<string, int, Loadouts>("ConnectToGameServer"));
  ASSERT_EQ(seats.size(), 4u);
  int bots = 0;
  for (const PlayerLoadoutData& seat : seats) {
    if (seat.AccountID == ann.id || seat.AccountID == bob.id) continue;
    ++bots;
    // The humans' mean is (500 + 700) / 2 = 600. The range takes in its lower end but not its
    // upper one.
    EXPECT_GE(seat.Rating, 600 - kBotRatingSpread) << seat.DisplayName;
    EXPECT_LT(seat.Rating, 600 + kBotRatingSpread) << seat.DisplayName;
  }
  EXPECT_EQ(bots, 2);
}

class LobbyInSeoul : public LobbyMatches {
 protected:
  // The region shows in the command line as the time zone offset: Seoul is nine hours ahead of
  // UTC.
  LobbyInSeoul() : LobbyMatches({.region = Region::Seoul}) {}
};

TEST_F(LobbyInSeoul, WritesTheTutorialsCommandLine) {
  ann.Call("FindMatchForUser", ann.Loadout(), 1, true, true);
  group.StepSeconds(kLaunchSeconds);

  // The key is made afresh for each launch, so its form is checked first and its value is then
  // used to find it again in the key argument and in the log's name.
  const string key = Launched("key").at(0);
  EXPECT_THAT(key, MatchesRegex("[0-9a-f-]{36}"));
  EXPECT_THAT(lobby.cluster.Instances().at(0)->options.arguments,
              ElementsAre("vorrak-match", "isOnboarding=True", "numPlayers=1",
                          MatchesRegex("botData=.+-\\|-"), "isPractice=True",
                          "PlayersSlots=" + ann.id + ",bot", "timeZoneOffset=9", "key=" + key, "-logfile",
                          MatchesRegex("Linux_Vorrak_Match_Server_Cluster_Data/logs/" + key +
                                       "_2030-03-1[23]-[0-9]{2}-[0-9]{2}\\.log")));
  // Decoding is done with the lobby's world as the current one, as the test itself runs outside
  // it.
  const World::Scope scope(lobby.world);
  const PlayerLoadoutData bot = PlayerLoadoutData::DecodeAll(Launched("botData").at(0)).at(0);
  EXPECT_EQ(bot.DisplayName, "TrainingDummy");
  EXPECT_EQ(bot.Slot, 1);
}

TEST_F(LobbyMatches, BotsFillEachKindOfRoomAfterItsOwnWait) {
  const string party = FormParty(MatchType::TwoVsTwo, {&cid, &dee});
  ann.FindMatch(4);
  bob.FindMatch(6);
  // Stops half a second short of the bots' wait and clears the news, so the single UpdateRoom
  // heard in the next second must be the one that fills the room.
  group.StepSeconds(kBotSeconds - 0.5);
  ClearNews();
  group.StepSeconds(1);
  EXPECT_THAT(ann.News(), ElementsAre("UpdateRoom"));
  EXPECT_EQ(std::get<Loadouts>(ann.Last<int, Loadouts>("UpdateRoom")).size(), 4u);

  Queue(party, cid);
  // The party queued later and waits longer. Half a second before its time the other two rooms
  // have started and its own has not.
  group.StepSeconds(kLongBotSeconds - 0.5);
  EXPECT_THAT(Launched("PlayersSlots"),
              ElementsAre(Slots({&ann, {}, {}, {}}), Slots({&bob, {}, {}, {}, {}, {}})));
  group.StepSeconds(kLaunchSeconds);
  // The two members sit in slots 0 and 2, which are on the same team, with bots on the other.
  EXPECT_EQ(Launched("PlayersSlots").at(2), Slots({&cid, {}, &dee, {}}));
}

TEST_F(LobbyMatches, PartiesSitAsTeamsWhateverLoadoutTheySendLater) {
  Visitor& eve = Join("eve");
  const string first = FormParty(MatchType::ThreeVsThree, {&ann, &bob});
  const string second = FormParty(MatchType::ThreeVsThree, {&cid, &dee});
  Queue(first, ann);
  // The repeated request must leave no trace, which is why Bob hears of the search and of the room
  // once.
  Queue(first, ann);
  EXPECT_THAT(bob.News(),
              ElementsAre("UpdateParty", "OnMatchmakingRequested", "RegisterLobbyRoom", "UpdateRoom"));
  // A loadout sent after the seats are given out may not move him; he is still found in slot 2
  // below.
  bob.Call("SetPartyMemberReady", first, true, bob.Loadout());
  Queue(second, cid);
  eve.FindMatch(6);
  group.StepSeconds(kLongBotSeconds + kLaunchSeconds);

  // One party takes the even slots and the other the odd ones. Eve gets slot 4 beside Ann and Bob,
  // and the bot completes Cid and Dee's team in slot 5.
  EXPECT_THAT(Launched("PlayersSlots"), ElementsAre(Slots({&ann, &cid, &bob, &dee, &eve, {}})));
  EXPECT_EQ(std::get<Loadouts>(eve.Last<string, int, Loadouts>("ConnectToGameServer")).at(2).team,
            TEAM_ID::TeamA);
  EXPECT_EQ(Server().parties.GetWithId(second)->Status(), PartyStatus::InMatch);
}

TEST_F(LobbyMatches, APartyComesBackAndPlaysAgainWhileOthersLinger) {
  const string party = FormParty(MatchType::TwoVsTwo, {&ann, &bob});
  Queue(party, ann);
  // Cid and Dee fill the two seats left in the party's room, so it launches without waiting for
  // bots.
  cid.FindMatch(4);
  dee.FindMatch(4);
  group.StepSeconds(kLaunchSeconds);
  for (Visitor& player : visitors) player.Call("UserStartingMatch", player.id);
  Settle();
  ClearNews();

  bob.Call("PlayerReturnedToLobby", bob.RoomId(), bob.id, party, true);
  Settle();
  EXPECT_THAT(bob.News(), ElementsAre("OnPlayerReturned", "UpdateParty"));
  // One member's return is not enough; the party counts as in its match while the leader is still
  // there.
  EXPECT_EQ(Server().parties.GetWithId(party)->Status(), PartyStatus::InMatch);
  ann.Call("PlayerReturnedToLobby", ann.RoomId(), ann.id, party, true);
  Queue(party, ann);
  // Cid is still in the old room, so the party must have been given a new one.
  EXPECT_NE(ann.RoomId(), cid.RoomId());

  // One member's cancel ends the search for the whole party and removes its new room, while those
  // lingering in the old one hear nothing.
  bob.Call("UserExitedMatchmaking", bob.id);
  Settle();
  EXPECT_EQ(ann.First("PartyExitedMatchmaking"), "bob");
  EXPECT_FALSE(Server().rooms.GetWithID(ann.RoomId()));
  EXPECT_THAT(cid.News(), IsEmpty());

  ClearNews();
  // With false as the last argument he comes back without the match having ended for him, and this
  // time he leaves the party.
  bob.Call("PlayerReturnedToLobby", bob.RoomId(), bob.id, party, false);
  Settle();
  EXPECT_THAT(bob.News(), ElementsAre("OnUserReadyStatusChanged", "UserLeftParty"));
}

// A member still in the party's match, or on its results, keeps their place in it: neither the leader back in
// the lobby asking for another match nor a cancel of a search that is not there takes them out of it.
TEST_F(LobbyMatches, AMemberStillInThePartysMatchIsTakenNeitherIntoAnotherNorOutOfIt) {
  const string party = FormParty(MatchType::TwoVsTwo, {&ann, &bob});
  Queue(party, ann);
  group.StepSeconds(kLongBotSeconds + kLaunchSeconds);
  for (Visitor* player : {&ann, &bob}) player->Call("UserStartingMatch", player->id);
  Settle();
  const string room = bob.RoomId();
  ann.Call("PlayerReturnedToLobby", room, ann.id, party, true);
  Settle();
  // The count runs from the start of the test and already holds the first search, so what follows
  // is measured against it.
  const int asked = bob.Count("OnMatchmakingRequested");

  ann.Call("SetPartyMemberReady", party, true, ann.Loadout());
  Queue(party, ann);
  ann.Call("UserExitedMatchmaking", ann.id);
  Settle();
  EXPECT_EQ(bob.Count("OnMatchmakingRequested"), asked);
  EXPECT_EQ(bob.Count("PartyExitedMatchmaking"), 0);
  EXPECT_TRUE(Server().users.GetWithID(bob.id)->isInMatch);
  EXPECT_TRUE(Server().rooms.GetWithID(room)->HasUser(*Server().users.GetWithID(bob.id)));
  // The leader's own return has put the party back in the lobby, although Bob is still marked as
  // in the match and holds his place in the old room.
  EXPECT_EQ(Server().parties.GetWithId(party)->Status(), PartyStatus::InLobby);

  // Back, he is the party's again for its next match.
  bob.Call("PlayerReturnedToLobby", room, bob.id, party, true);
  Settle();
  Queue(party, ann);
  EXPECT_EQ(bob.Count("OnMatchmakingRequested"), asked + 1);
}

// Only the end of the match server's process says that the match is over: no client can say it, for itself
// or for another, nor be told of a match it was not in.
TEST_F(LobbyMatches, WhoLeftAStartedMatchHearsOfItsEndOnceItsMatchServerHasEnded) {
  ann.FindMatch(2);
  bob.FindMatch(2);
  cid.FindMatch(4);
  group.StepSeconds(kLaunchSeconds);
  for (Visitor* player : {&ann, &bob, &cid}) player->Call("UserStartingMatch", player->id);
  Settle();
  const string room = ann.RoomId();
  // Cid's room for four is still waiting for bots, so the one server is Ann and Bob's.
  ASSERT_EQ(lobby.cluster.Instances().size(), 1u);
  // Cid leaves a room whose match was never asked for, and then claims to have left Ann and Bob's.
  cid.Call("PlayerReturnedToLobby", cid.RoomId(), cid.id, "", false);
  cid.Call("PlayerReturnedToLobby", room, cid.id, "", false);
  bob.Call("PlayerReturnedToLobby", room, bob.id, "", false);
  Settle();
  // Ann says the match is over while it still goes on, and Bob, who left, says so too.
  ann.Call("PlayerReturnedToLobby", room, ann.id, "", true);
  bob.Call("PlayerReturnedToLobby", room, bob.id, "", true);
  Settle();
  EXPECT_EQ(bob.Count("LeftMatchEnded"), 0) << "its match server still runs";
  // The room is already gone here, yet Bob is told of the end further down. Whom to tell must
  // therefore outlast the room.
  EXPECT_FALSE(Server().rooms.GetWithID(room));

  // Ending the instance's world is this test's form of the match server's process ending.
  In(*lobby.cluster.Instances().front(), [] { World::Current().Quit(); });
  group.StepSeconds(1);
  EXPECT_THAT(lobby.cluster.Instances(), IsEmpty());
  EXPECT_EQ(bob.Count("LeftMatchEnded"), 1);
  EXPECT_EQ(ann.Count("LeftMatchEnded"), 0) << "who saw the end has the results already";
  EXPECT_EQ(cid.Count("LeftMatchEnded"), 0) << "not in that match";
}

TEST_F(LobbyMatches, ARoomLaunchesOnceAndNeverWithoutAHuman) {
  // Dee withdraws from her practice match before it starts, which would leave a room without a
  // human. Bob likewise gives up his seat beside Ann, and Cid takes it.
  dee.Call("FindMatchForUser", dee.Loadout(), 1, true, false);
  dee.Call("UserExitedMatchmaking", dee.id);
  ann.FindMatch(2);
  bob.FindMatch(2);
  bob.Call("UserExitedMatchmaking", bob.id);
  cid.FindMatch(2);
  group.StepSeconds(kLaunchSeconds);
  EXPECT_THAT(Launched("PlayersSlots"), ElementsAre(Slots({&ann, &cid})));

  // Neither a newcomer, the bot timer nor a ready check may start it again.
  group.network.Cut(cid.world);
  Settle();
  bob.FindMatch(2);
  Settle();
  // A started room takes nobody in, even with one of its players cut off, so Bob is put elsewhere.
  EXPECT_NE(bob.RoomId(), ann.RoomId());
  bob.Call("UserExitedMatchmaking", bob.id);
  ann.Call("SetReady", ann.RoomId(), ann.id);
  // Long enough for bots to arrive and for a launch after them, so a second start would have
  // happened by now.
  group.StepSeconds(kBotSeconds + kLaunchSeconds);
  EXPECT_EQ(Launched("key").size(), 1u);
  EXPECT_EQ(ann.Count("ConnectToGameServer"), 1);
}

TEST_F(LobbyMatches, ASeatGivenUpDuringTheWaitIsABots) {
  ann.FindMatch(2);
  bob.FindMatch(2);
  Settle();
  // Bob is still waiting, so the room and its launch stand. Her seat stays where it was, and he is
  // not moved up from slot 1.
  ann.Call("UserExitedMatchmaking", ann.id);
  group.StepSeconds(kLaunchSeconds);

  EXPECT_THAT(Launched("PlayersSlots"), ElementsAre(Slots({{}, &bob})));
  EXPECT_THAT(Launched("numPlayers"), ElementsAre("1"));
  EXPECT_THAT(Launched("botData"), ElementsAre(""));
}

TEST_F(LobbyMatches, AReadyCheckSkipsTheWait) {
  for (Visitor* player : {&ann, &bob}) player->FindMatch(2);
  group.StepFrames(2);
  // Cid is not in this room, so his word must not count. Ann hears of one ready player, Bob, and
  // is not told about herself.
  for (Visitor* player : {&ann, &bob, &cid}) player->Call("SetReady", ann.RoomId(), player->id);
  // Four frames are far less than the launch wait, so the start can be due to nothing but the
  // ready check.
  group.StepFrames(4);
  EXPECT_EQ(Launched("key").size(), 1u);
  EXPECT_EQ(ann.Count("SetPlayerReady"), 1);
  EXPECT_THAT((ann.Last<string, bool>("SetPlayerReady")), FieldsAre(bob.id, true));
}

TEST_F(LobbyMatches, AChallengeIsPrivateAndEitherSideCancelsItForBoth) {
  const string party = FormParty(MatchType::OneVsOne, {&ann, &bob});
  Queue(party, ann);
  bob.Call("UserExitedMatchmaking", bob.id);
  group.StepSeconds(kLaunchSeconds);
  for (Visitor* member : {&ann, &bob}) EXPECT_EQ(member->First("PartyExitedMatchmaking"), "bob");
  EXPECT_EQ(Server().rooms.Count(), 0u);

  // Cid's challenge has no opponent and Dee looks for any match of two, so each would suit the
  // other if challenges were open. The full challenge below is still the one launch.
  Queue(FormParty(MatchType::OneVsOne, {&cid}), cid);
  dee.FindMatch(2);
  Queue(party, ann);
  group.StepSeconds(kLaunchSeconds);
  EXPECT_THAT(Launched("PlayersSlots"), ElementsAre(Slots({&ann, &bob})));
}

TEST_F(LobbyMatches, IgnoresRequestsThatCouldNotMakeAMatch) {
  // Matches of 2, 4 and 6 are the sizes asked for elsewhere in these tests. One player is accepted
  // with the practice flag, which FindMatch does not set.
  for (int players : {-2, 0, 1, 3, 8, 2'000'000'000}) ann.FindMatch(players);
  // Ann sends Bob's loadout under her own connection, and the lobby must not seat either of them
  // for it.
  ann.Call("FindMatchForUser", bob.Loadout(), 2, false, false);
  Queue(FormParty(MatchType::Practice, {&bob}), bob);
  const string party = FormParty(MatchType::TwoVsTwo, {&cid});
  // Dee accepts the invitation but never sends SetPartyMemberReady, so the leader's request has to
  // be refused and the party stays in the lobby.
  cid.Call("InviteFriend", cid.id, dee.id, MatchType::TwoVsTwo);
  Settle();
  dee.Call("AcceptInvitation", dee.id, dee.First("InvitationRecievedCallback"));
  Settle();
  Queue(party, cid);

  EXPECT_EQ(Server().rooms.Count(), 0u);
  EXPECT_EQ(Server().parties.GetWithId(party)->Status(), PartyStatus::InLobby);
  EXPECT_FALSE(Server().users.GetWithID(ann.id)->isInMatchmaking);
}

TEST_F(LobbyMatches, OnlyAPlayersLatestRequestStartsAServer) {
  ann.FindMatch(4);
  // Each request replaces the one before. The wait is long enough for the abandoned room of four
  // to have filled with bots and started, had it survived.
  for (int i = 0; i < 5; ++i) ann.Call("FindMatchForUser", ann.Loadout(), 1, true, false);
  group.StepSeconds(kBotSeconds + kLaunchSeconds);
  EXPECT_THAT(Launched("isPractice"), ElementsAre("True"));
}

// What the catalogue gives every new account.
std::set<string> NewAccountItems() {
  std::ifstream file(DefaultAssetFolder() / "backend/catalog.json");
  std::stringstream text;
  text << file.rdbuf();
  const Value catalog = Value::ParseJson(text.str());
  // Finds the starter bundle and returns the ids inside it. If the catalogue has no such entry the
  // set is empty, which the test below rules out first, so that a bad lookup is not blamed on the
  // bots.
  for (const Value& item : catalog.At("items").Items()) {
    if (item.At("id").AsString() != "noobie_items") continue;
    std::set<string> ids;
    for (const Value& id : item.At("bundle").At("items").Items()) ids.insert(id.AsString());
    return ids;
  }
  return {};
}

TEST_F(LobbyMatches, APracticeBotFieldsOnlyWhatANewAccountCanOwn) {
  const std::set<string> owned = NewAccountItems();
  ASSERT_FALSE(owned.empty());
  // The table holds loadouts that a new account cannot have, so several draws would meet one.
  for (Visitor* player : {&ann, &bob, &cid, &dee})
    player->Call("FindMatchForUser", player->Loadout(), 1, true, false);
  group.StepSeconds(kLaunchSeconds);
  const std::vector<string> bots = Launched("botData");
  ASSERT_EQ(bots.size(), 4u);
  const World::Scope scope(lobby.world);
  for (const string& data : bots) {
    const PlayerLoadoutData bot = PlayerLoadoutData::DecodeAll(data).at(0);
    std::vector<string> fielded{bot.SelectedHero};
    // Either list may be absent from a loadout, so it is tested before it is read. The hero is a
    // single id and always goes in.
    for (const auto& ids : {bot.SelectedGuardians, bot.SelectedCards}) {
      if (ids) fielded.insert(fielded.end(), ids->begin(), ids->end());
    }
    for (const string& id : fielded) EXPECT_TRUE(owned.contains(id)) << bot.DisplayName << " fields " << id;
  }
}

class LobbyWithBrokenMatches : public LobbyMatches {
 protected:
  // The match program quits with code 1 as soon as it runs, so no server ever becomes ready for
  // players.
  LobbyWithBrokenMatches() : LobbyMatches({.matchProgram = [](LoggedWorld& world) { world.Quit(1); }}) {}
};

TEST_F(LobbyWithBrokenMatches, AFailedStartLeavesThePlayerFreeToCancel) {
  ann.Call("FindMatchForUser", ann.Loadout(), 1, true, false);
  group.StepSeconds(kLaunchSeconds);
  EXPECT_TRUE(lobby.world.HasLogged("No match server started"));
  // A request left pending would go on waiting for a server that cannot come. The player's room is
  // still there and goes when she cancels.
  EXPECT_EQ(In(lobby.world, [] { return FindComponent<GameServerRequestor>()->PendingCount(); }), 0u);

  ann.Call("UserExitedMatchmaking", ann.id);
  Settle();
  EXPECT_EQ(ann.Count("ConnectToGameServer"), 0);
  EXPECT_EQ(Server().rooms.Count(), 0u);
}

TEST(LobbyRoomFinder, SettlesForAnyRoomAfterFourStages) {
  TestWorld world;
  const LobbyRoomFinder finder;
  // Shared with the routine, which sets foundMatch on it while the test looks on. The 60 second
  // bound below turns a search that never settles into a failure instead of a hang.
  const auto request = std::make_shared<FindMatchRequest>();
  world.StartRoutine(finder.FindExpandingSearch(request, 5, 1000));
  while (!request->foundMatch && Time::Now() < 60) world.Step(0.1001);
  EXPECT_NEAR(Time::Now(), 10, 0.5);
}

}  // namespace
}  // namespace vorrak
