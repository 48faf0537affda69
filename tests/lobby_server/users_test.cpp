/*
 * Checks who the lobby takes a connection to be, what happens when an account logs in twice, and
 * what players learn of each other through status requests and chat. Calls carry ids and names
 * that the sender chose, and the tests send wrong ones on purpose to show that the account behind
 * the connection decides. As a refused call often gets no answer, an empty News list is frequently
 * the result wanted.
 */
#include "content/records/friend_status.h"
#include "lobby_server/lobby_fixture.h"

namespace vorrak {
namespace {

using std::string;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

class LobbyUsers : public LobbyFixture {};

TEST_F(LobbyUsers, AConnectionIsOnlyEverTheAccountOfItsToken) {
  Visitor& ann = Join("ann");
  // Eve is connected but not logged in, so a call that let her in as ann or as an invented account
  // would raise the user count or change ann's entry.
  Visitor& eve = Connect("eve");
  eve.Call("UserConnectedToLobby", ann.id, "ann");
  eve.Call("UserConnectedToLobby", "made-up", "ghost");
  eve.Call("CreateParty", ann.id, MatchType::TwoVsTwo);
  ann.Call("UserConnectedToLobby", ann.id, "renamed");
  Settle();

  EXPECT_EQ(Server().users.Count(), 1u);
  EXPECT_EQ(Server().users.GetWithID(ann.id)->name, "ann");
  EXPECT_THAT(ann.News(), IsEmpty());
  EXPECT_THAT(eve.News(), IsEmpty());
  for (const char* id : {"", "bot", "a b", "a,b", "a=b", "a\n"}) EXPECT_FALSE(Room::CanSeatAccount(id)) << id;
}

TEST_F(LobbyUsers, ASecondLoginIsRefusedWhileTheFirstAnswers) {
  Visitor& first = Join("ann");
  Visitor& second = Join("ann");
  EXPECT_THAT(first.News(), ElementsAre("LobbyPing"));
  // The ping went to the first connection, and an answer from the second must not count for it.
  // Otherwise the second login would be refused right here.
  second.Call("ReceivePing");
  Settle();
  EXPECT_THAT(second.News(), IsEmpty());

  first.Call("ReceivePing");
  group.StepSeconds(5);
  EXPECT_THAT(second.News(), ElementsAre("DenyConnection"));
  // The account must still belong to the first connection after the second has been denied.
  EXPECT_EQ(Server().users.GetWithID(first.id)->peer, first.link.Self());
}

TEST_F(LobbyUsers, ASecondLoginTakesOverASilentOrBrokenFirstWithItsParty) {
  Visitor* current = &Join("ann");
  Visitor& bob = Join("bob");
  const string party = FormParty(MatchType::TwoVsTwo, {current, &bob});

  for (const bool breaks : {false, true}) {
    // Join runs before the exchange, so the old visitor is still the holder when the new login
    // arrives. The second round takes over from the winner of the first.
    Visitor& old = *std::exchange(current, &Join("ann"));
    if (breaks) group.network.Cut(old.world);
    // A silent holder is given time to answer the ping, so the wait is longer than for a broken
    // link, which is known to be gone almost at once.
    group.StepSeconds(breaks ? 0.5 : 3.5);
    bob.Call("BroadcastPartyMessage", party, "bob", "still there?");
    Settle();

    EXPECT_EQ(old.link.Status(), ConnectionStatus::Disconnected);
    EXPECT_THAT(current->News(), ElementsAre("RecievePartyMessage"));
    // Bob hears the chat message and nothing else: the seat passes to the new connection without a
    // leave, a join or an update.
    EXPECT_THAT(bob.News(), ElementsAre("RecievePartyMessage"));
  }
}

TEST_F(LobbyUsers, TellsEachFriendsStatusByPrecedence) {
  Visitor& asker = Join("asker");
  Visitor& idle = Join("idle");
  Visitor& playing = Join("playing");
  Visitor& mate = Join("mate");
  Visitor& queued = Join("queued");
  Visitor& gone = Join("gone");
  FormParty(MatchType::ThreeVsThree, {&asker, &mate});
  playing.Call("UserStartingMatch", playing.id);
  queued.FindMatch(6);
  asker.Call("InviteFriends", asker.id, std::vector{mate.id, queued.id, gone.id}, MatchType::ThreeVsThree);
  Settle();
  // Gone leaves only after the invitation was sent, so that both Offline and InviteSent apply to
  // this player.
  gone.link.Disconnect(Notify::Yes, 0);

  const auto ask = [&](bool isForInvitation) {
    // Idle is listed twice on purpose: six ids must give six records in the order asked,
    // duplicates included.
    const std::vector ids{idle.id, playing.id, mate.id, queued.id, gone.id, idle.id};
    asker.Call("RequestFriendsStatus", asker.id, ids, "request 7", isForInvitation);
    Settle();
    const auto [count, records, action] =
        asker.Last<int, std::vector<FriendStatus>, string>("RecievedFriendStatus");
    EXPECT_EQ(count, 6);
    EXPECT_EQ(action, "request 7");
    std::vector<FriendStatusType> statuses;
    for (const FriendStatus& record : records) statuses.push_back(record.status);
    return statuses;
  };
  using enum FriendStatusType;
  EXPECT_THAT(ask(false), ElementsAre(Available, InMatch, Available, InMatchmaking, Offline, Available));
  // Asked for an invitation, a party mate turns from Available into InParty, and an invited friend
  // who left from Offline into InviteSent. Queued was invited as well but stays InMatchmaking,
  // which therefore ranks above the invitation.
  EXPECT_THAT(ask(true), ElementsAre(Available, InMatch, InParty, InMatchmaking, InviteSent, Available));
}

TEST_F(LobbyUsers, GroupChatIsForMembersUnderTheirOwnNames) {
  Visitor& ann = Join("ann");
  Visitor& bob = Join("bob");
  Visitor& eve = Join("eve");
  const string party = FormParty(MatchType::ThreeVsThree, {&ann, &bob});
  ann.Call("RequestMatchmaking", party, ann.id);
  Settle();
  ClearNews();

  // Both speakers claim to be ann. Each member gets exactly one message of each kind, so eve's
  // were dropped and bob's arrive under his own name.
  for (Visitor* speaker : {&bob, &eve}) {
    speaker->Call("BroadcastPartyMessage", party, "ann", "to the party");
    speaker->Call("BroadcastRoomMessage", ann.RoomId(), "ann", "to the room");
  }
  Settle();
  for (Visitor* member : {&ann, &bob}) {
    EXPECT_THAT(member->News(), ElementsAre("RecievePartyMessage", "RecieveRoomMessage"));
  }
  EXPECT_THAT((ann.Last<string, string, string>("RecievePartyMessage")),
              FieldsAre(party, "bob", "to the party"));
  EXPECT_THAT(eve.News(), IsEmpty());
}

TEST_F(LobbyUsers, APrivateMessageReachesOnlyAnAvailableFriend) {
  Visitor& ann = Join("ann");
  Visitor& bob = Join("bob");
  const auto lastHeardBy = [](Visitor& visitor) {
    return visitor.Last<string, string, string>("RecievePrivateMessage");
  };
  ann.Call("BroadcastPrivateMessage", bob.id, "Oracle", "hello", ann.id);
  // Ann sends this to herself as if from bob. It must vanish, so the last thing she hears is the
  // copy of her own "hello", whose first field names the friend and not the sender.
  ann.Call("BroadcastPrivateMessage", ann.id, "bob", "forged", bob.id);
  Settle();
  EXPECT_THAT(lastHeardBy(bob), FieldsAre(ann.id, "ann", "hello"));
  EXPECT_THAT(lastHeardBy(ann), FieldsAre(bob.id, "ann", "hello"));

  bob.Call("UserStartingMatch", bob.id);
  Settle();
  // An unknown id and a friend in a match get the same notice from "Oracle", so the answer does
  // not reveal which of the two it was.
  for (const string& receiver : {bob.id, string("nobody")}) {
    ann.Call("BroadcastPrivateMessage", receiver, "ann", "again", ann.id);
    Settle();
    EXPECT_THAT(lastHeardBy(ann),
                FieldsAre(receiver, "Oracle", "Could not send message, Reciever is not available."));
  }
  EXPECT_EQ(bob.Count("RecievePrivateMessage"), 1);
}

}  // namespace
}  // namespace vorrak
