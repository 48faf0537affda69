/*
 * Plays several clients through the life of a party: invitations, joining, ready marks, shared
 * matchmaking, kicking, leaving and chat. One client acts, Settle carries the message to the lobby
 * and its answers to the others, and then each client's event lines are compared. Much of a
 * client's party state changes only on the lobby's answer, so checks made before a Settle see the
 * old state on purpose. Matchmaking for a party starts on a client only if its
 * MatchmakingRequested event has been tied to its matchmaking, which the tests do by hand.
 */
#include "lobby_server/users/users.h"
#include "services/lobby/lobby_client.h"

namespace vorrak {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ClientParty : public LobbyClientFixture {
 protected:
  // The leader invites each friend in turn, and each accepts.
  void FormParty(LobbyClient& leader, const std::vector<LobbyClient*>& friends) {
    // The party must exist before anyone is invited, hence the Settle after this. A TwoVsTwo party
    // holds two, so there is room for the leader and one friend.
    leader.Do([&] {
      leader.matchmaking->ChooseGameType(MatchType::TwoVsTwo);
      leader.party->CreateParty(MatchType::TwoVsTwo);
    });
    Settle();
    for (LobbyClient* friendly : friends) {
      leader.Do([&] { leader.invitations->InviteFriend(friendly->login.playerId, MatchType::TwoVsTwo); });
      // The friend reads lastInvitation next, which is set only once the invitation has come
      // through the lobby.
      Settle();
      friendly->Do([&] {
        // Raised by hand, as the client does not do it in AcceptInvitation for this test to see;
        // joining must lower it again, which the first test checks.
        friendly->party->JoiningParty = true;
        friendly->matchmaking->ChooseGameType(friendly->lastInvitation->GameType);
        friendly->invitations->AcceptInvitation(friendly->lastInvitation->ID);
      });
      Settle();
    }
  }

  // Names come in the client's own order, which puts the player first: ann sees "ann,bob" and bob
  // sees "bob,ann".
  static std::vector<std::string> MemberNames(LobbyClient& client) {
    std::vector<std::string> names;
    for (const LobbyPartyMember& member : client.party->PartyMembers()) names.push_back(member.userName);
    return names;
  }
};

TEST_F(ClientParty, AFriendJoinsByInvitationAndThePartyIsMatchedAsOne) {
  LobbyClient& ann = Connect("ann");
  LobbyClient& bob = Connect("bob");
  // A player without a party counts as a leader and may invite.
  ann.Do([&] {
    EXPECT_TRUE(ann.party->IsLeader()) << "outside a party";
    EXPECT_TRUE(ann.party->CanInvite());
  });
  FormParty(ann, {&bob});

  // Only the one who joins hears "JoinedParty"; the leader learns of it through "PartyUpdated".
  // The acceptance is told to both, under the name of the friend who accepted.
  EXPECT_THAT(ann.News(), ElementsAre("Connected", "PartyCreated", "InvitationCreated",
                                      "PartyUpdated ann,bob", "InvitationAccepted bob"));
  EXPECT_THAT(bob.News(), ElementsAre("Connected", "InvitationRecieved", "JoinedParty ann,bob",
                                      "PartyUpdated bob,ann", "InvitationAccepted bob"));
  EXPECT_EQ(bob.lastInvitation->InviterUserName, "ann");
  EXPECT_THAT(bob.lastInvitation->InviteeIDs, ElementsAre(bob.login.playerId));
  EXPECT_EQ(ann.lobby->CurrentParty, bob.lobby->CurrentParty);
  EXPECT_FALSE(bob.party->JoiningParty);
  EXPECT_EQ(bob.party->MaxSize(), 2);
  EXPECT_THAT(MemberNames(bob), ElementsAre("bob", "ann"));
  bob.Do([&] {
    EXPECT_FALSE(bob.party->IsLeader());
    // An accepted invitation is gone from the friend's own list.
    EXPECT_THAT(bob.invitations->GetAllInvitationIDs(), IsEmpty());
  });

  // Each member sends the loadout along with the ready mark. Settling in between fixes the order
  // of the two lines that ann hears.
  for (LobbyClient* member : {&ann, &bob}) {
    member->Do([&] { member->party->SetReadyStatus(true, member->matchmaking->GetLoadoutPacket()); });
    Settle();
  }
  EXPECT_THAT(ann.News(), ElementsAre("UserReadyStatusChanged ann true", "UserReadyStatusChanged bob true"));
  // Both members need this, not just the leader: ann alone makes the request, but the event is
  // raised on each client, and each starts its own matchmaking from it.
  for (LobbyClient* member : {&ann, &bob}) {
    member->party->MatchmakingRequested.Add(*member->matchmaking, &LobbyMatchmaking::StartPartyMatchmaking);
  }
  ann.Do([&] { ann.party->RequestMatchmaking(); });
  // Long enough for bots to take the two free places: the party brings two of the four players.
  group.StepSeconds(kLongBotSeconds + kLaunchSeconds);

  for (LobbyClient* member : {&ann, &bob}) {
    EXPECT_TRUE(member->Heard("MatchmakingRequested"));
    EXPECT_TRUE(member->Heard("MatchmakingStarted"));
    EXPECT_TRUE(member->Heard("ReceivedMatchAddress")) << member->login.displayName;
    EXPECT_EQ(member->settings->PlayersInMatch.size(), 4u);
    EXPECT_EQ(member->settings->LanesToCreate, 4);
    EXPECT_TRUE(Server().users.GetWithID(member->login.playerId)->isInMatch);
  }
  // Lanes alternate between the teams, so equal remainders mean the same side: lanes 0 and 2 are
  // together, lanes 0 and 1 are opponents.
  EXPECT_EQ(ann.settings->PlayerLaneID % 2, bob.settings->PlayerLaneID % 2) << "one party, one team";

  ClearNews();
  for (LobbyClient* member : {&ann, &bob}) {
    member->Do([&] { member->matchmaking->HandleReturnToLobby(true); });
    Settle();
  }
  EXPECT_THAT(bob.News(), ElementsAre("PlayerReturned", "PartyUpdated bob,ann"));
  EXPECT_EQ(ann.lobby->CurrentParty, bob.lobby->CurrentParty) << "a finished match keeps the party";
  EXPECT_FALSE(Server().users.GetWithID(bob.login.playerId)->isInMatch);
}

TEST_F(ClientParty, KickingAndLeavingShowOnEveryMembersList) {
  LobbyClient& ann = Connect("ann");
  LobbyClient& bob = Connect("bob");
  LobbyClient& cyd = Connect("cyd");
  ann.Do([&] { ann.party->CreateParty(MatchType::ThreeVsThree); });
  Settle();
  // Done step by step because FormParty makes a TwoVsTwo party, which has no room for a third
  // member.
  for (LobbyClient* friendly : {&bob, &cyd}) {
    ann.Do([&] { ann.invitations->InviteFriend(friendly->login.playerId, MatchType::ThreeVsThree); });
    Settle();
    friendly->Do([&] { friendly->invitations->AcceptInvitation(friendly->lastInvitation->ID); });
    Settle();
  }
  ann.Do([&] { ann.party->GrantInviteRights(bob.login.playerId, true); });
  Settle();
  bob.Do([&] { EXPECT_TRUE(bob.party->CanInvite()); });
  ClearNews();

  ann.Do([&] { ann.party->KickUser(cyd.login.playerId); });
  Settle();
  // Those who stay hear "UserKicked", while the one kicked hears "UserLeft" with her own name.
  EXPECT_THAT(ann.News(), ElementsAre("UserKicked cyd", "PartyUpdated ann,bob"));
  EXPECT_THAT(cyd.News(), ElementsAre("UserLeft cyd"));
  EXPECT_THAT(cyd.party->PartyMembers(), IsEmpty());
  // Being kicked puts a client back to the state outside a party, where it counts as a leader.
  // Leaving of one's own will does not do so at once, as the checks on bob below show.
  cyd.Do([&] {
    EXPECT_FALSE(cyd.party->IsInParty());
    EXPECT_TRUE(cyd.party->IsLeader());
  });

  // The party's name is cleared during the call, but the member list waits for the lobby's answer.
  // The checks before the Settle pin down this state in between.
  bob.Do([&] { bob.party->LeaveParty(); });
  EXPECT_EQ(bob.lobby->CurrentParty, "");
  EXPECT_THAT(MemberNames(bob), ElementsAre("bob", "ann")) << "until the lobby says so";
  Settle();
  EXPECT_THAT(MemberNames(bob), ElementsAre("bob"));
  bob.Do([&] {
    EXPECT_FALSE(bob.party->IsLeader()) << "having just left";
    EXPECT_FALSE(bob.party->CanInvite());
  });
  EXPECT_THAT(ann.News(), testing::Contains("UserLeft bob"));
  EXPECT_THAT(MemberNames(ann), ElementsAre("ann"));

  EXPECT_THAT(bob.News(), ElementsAre("UserKicked cyd", "PartyUpdated bob,ann", "UserLeft bob"));
  bob.Do([&] { bob.party->LeaveParty(); });
  Settle();
  EXPECT_THAT(bob.News(), IsEmpty()) << "leaving twice sends nothing";
}

TEST_F(ClientParty, InvitationsEndByTheLobbysWord) {
  LobbyClient& ann = Connect("ann");
  LobbyClient& bob = Connect("bob");
  ann.Do([&] { ann.party->CreateParty(MatchType::TwoVsTwo); });
  Settle();

  // Both invitations go out in the same step, and the one that cannot be delivered must not spoil
  // the other.
  ann.Do([&] {
    ann.invitations->InviteFriend(bob.login.playerId, MatchType::TwoVsTwo);
    ann.invitations->InviteFriend("nobody", MatchType::TwoVsTwo);
  });
  Settle();
  EXPECT_TRUE(ann.Heard("FriendUnavailable nobody"));
  bob.Do([&] { bob.invitations->DeclineInvitation(bob.lastInvitation->ID); });
  Settle();
  EXPECT_TRUE(ann.Heard("InvitationDeclined bob"));
  EXPECT_TRUE(bob.Heard("InvitationDeclined bob"));

  // Having declined once does not keep bob from being invited again.
  ann.Do([&] { ann.invitations->InviteFriend(bob.login.playerId, MatchType::TwoVsTwo); });
  Settle();
  ClearNews();
  // An unknown id must pass without any event on either side.
  ann.Do([&] { ann.invitations->CancelInvitation("an id the lobby never gave"); });
  ann.Do([&] { ann.invitations->CancelInvitation(ann.lastInvitation->ID); });
  Settle();
  EXPECT_THAT(ann.News(), IsEmpty()) << "the inviter has forgotten it already";
  EXPECT_THAT(bob.News(), ElementsAre("InvitationCanceled"));

  ann.Do([&] { ann.invitations->InviteFriend(bob.login.playerId, MatchType::TwoVsTwo); });
  Settle();
  // Holds on to the shared invitation, so its Expired flag can still be read after the service has
  // dropped it from its list.
  const LobbyInvitations::Shared held = bob.lastInvitation;
  ASSERT_FALSE(held->Expired);
  // By now the invitation must have run out, though it was still valid right after it arrived.
  group.StepSeconds(61);
  EXPECT_TRUE(held->Expired) << "a screen that holds it sees it expire";
  EXPECT_TRUE(ann.Heard("InvitationExpired"));
  bob.Do([&] { EXPECT_THAT(bob.invitations->GetAllInvitationIDs(), IsEmpty()); });
}

TEST_F(ClientParty, ChatReachesThePartyTheRoomAndOneFriendUnderThePlayersName) {
  LobbyClient& ann = Connect("ann");
  LobbyClient& bob = Connect("bob");
  FormParty(ann, {&bob});
  ClearNews();
  const std::string party = ann.lobby->CurrentParty;
  const std::string annId = ann.login.playerId;
  const std::string bobId = bob.login.playerId;

  ann.Do([&] {
    ann.chat->SendPartyMessage(party, "ready?");
    ann.chat->SendPrivateMessage(bobId, "psst");
  });
  Settle();
  // The sender gets her own messages back too. A private line carries the id of the other person
  // in the talk, so ann's names bob and bob's names ann.
  EXPECT_THAT(ann.News(), ElementsAre("Party " + party + " ann: ready?", "Private " + bobId + " ann: psst"));
  EXPECT_THAT(bob.News(), ElementsAre("Party " + party + " ann: ready?", "Private " + annId + " ann: psst"));

  for (LobbyClient* member : {&ann, &bob}) {
    member->party->MatchmakingRequested.Add(*member->matchmaking, &LobbyMatchmaking::StartPartyMatchmaking);
    member->Do([&] { member->party->SetReadyStatus(true, member->matchmaking->GetLoadoutPacket()); });
  }
  // Both ready marks must have reached the lobby before the leader asks for a match.
  Settle();
  ann.Do([&] { ann.party->RequestMatchmaking(); });
  // The room exists as soon as matchmaking has begun, so the chat need not wait for bots or for a
  // match server.
  Settle();
  ClearNews();
  const std::string room = bob.lobby->CurrentRoom;
  ASSERT_FALSE(room.empty());
  bob.Do([&] { bob.chat->SendRoomMessage(room, "gl hf"); });
  Settle();
  EXPECT_THAT(ann.News(), ElementsAre("Room " + room + " bob: gl hf"));
}

}  // namespace
}  // namespace vorrak
