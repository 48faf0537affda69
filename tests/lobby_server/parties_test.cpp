/*
 * Drives one lobby server with three joined players and checks how parties and invitations change.
 * Each test sends calls as a player, lets the network settle, then compares the names of the
 * callbacks each player heard, in order, with the exact list expected. Reading News empties it, so
 * every list covers just the calls since the previous reading or clearing, while First and Last
 * still find the latest arguments of a call that has been read or cleared away. Refusals matter as
 * much as successes, so silence is often the expected result.
 */
#include "lobby_server/lobby_fixture.h"

namespace vorrak {
namespace {

using std::string;
using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class LobbyParties : public LobbyFixture {
 protected:
  // Gives the invitation's id.
  string Invite(Visitor& from, Visitor& to, MatchType type = MatchType::TwoVsTwo) {
    from.Call("InviteFriend", from.id, to.id, type);
    Settle();
    ClearNews();
    // This works after ClearNews because clearing leaves the recorded arguments alone. First reads
    // the latest such call, so inviting the same friend twice gives two different ids.
    return to.First("InvitationRecievedCallback");
  }

  static std::vector<string> Members(const Visitor& viewer) {
    // Reads the latest update the viewer was sent, so it shows the party as that player sees it,
    // in seat order. It needs at least one UpdateParty to have arrived.
    const auto [count, members] = viewer.Last<int, std::vector<LobbyPartyMember>>("UpdateParty");
    std::vector<string> names;
    for (const LobbyPartyMember& member : members) names.push_back(member.userName);
    EXPECT_EQ(count, std::ssize(names));
    return names;
  }

  Visitor& ann = Join("ann");
  Visitor& bob = Join("bob");
  Visitor& cid = Join("cid");
};

TEST_F(LobbyParties, AnInvitationMakesAPartyAndMovesTheFriendIntoIt) {
  // Bob leads a party of his own first, so that accepting has something to close: he hears
  // OnPartyClosed before OnJoinedParty, and the count of 1 at the end shows his old party is gone.
  FormParty(MatchType::TwoVsTwo, {&bob});
  ann.Call("InviteFriend", ann.id, bob.id, MatchType::ThreeVsThree);
  Settle();
  EXPECT_THAT(ann.News(), ElementsAre("PartyCreatedCallback", "InvitationCreatedCallback"));
  EXPECT_THAT((ann.Last<string, int>("PartyCreatedCallback")), FieldsAre(testing::SizeIs(24), 3));
  const auto [invitation, inviter, type, name] =
      bob.Last<string, string, MatchType, string>("InvitationRecievedCallback");
  EXPECT_THAT(std::tie(inviter, type, name), FieldsAre(ann.id, MatchType::ThreeVsThree, "ann"));
  ClearNews();

  bob.Call("AcceptInvitation", bob.id, invitation);
  Settle();
  EXPECT_THAT(bob.News(),
              ElementsAre("OnPartyClosed", "OnJoinedParty", "UpdateParty", "InvitationAcceptedCallback"));
  EXPECT_THAT(ann.News(), ElementsAre("UpdateParty", "InvitationAcceptedCallback"));
  EXPECT_THAT(Members(bob), ElementsAre("ann", "bob"));
  EXPECT_EQ(Server().parties.Count(), 1u);
}

TEST_F(LobbyParties, AnInvitationEndsOnceAndOnlyByTheRightHand) {
  const string invitation = Invite(ann, bob);
  // Four wrong hands: an outsider, the outsider posing as bob, the inviter declining and the
  // invitee cancelling. Cid makes two of these calls yet hears one InvitationError, so the call
  // under bob's id is dropped without an answer.
  cid.Call("AcceptInvitation", cid.id, invitation);
  cid.Call("AcceptInvitation", bob.id, invitation);
  ann.Call("DeclineInvitation", ann.id, invitation);
  bob.Call("CancelInvitation", bob.id, invitation);
  Settle();
  for (Visitor& visitor : visitors) EXPECT_THAT(visitor.News(), ElementsAre("InvitationError"));

  bob.Call("DeclineInvitation", bob.id, invitation);
  Settle();
  EXPECT_THAT((ann.Last<string, string>("InvitationDeclinedCallback")), FieldsAre(invitation, "bob"));
  ann.Call("CancelInvitation", ann.id, Invite(ann, bob));
  Settle();
  EXPECT_THAT(bob.News(), ElementsAre("InvitationCanceledCallback"));

  Invite(ann, bob);
  // The invitation has to survive 58 seconds and be gone 2 seconds later, which puts its life at
  // about a minute. Both sides are told, and the registry must be empty too.
  group.StepSeconds(58);
  EXPECT_THAT(bob.News(), IsEmpty());
  group.StepSeconds(2);
  for (Visitor* side : {&ann, &bob}) EXPECT_THAT(side->News(), ElementsAre("InvitationExpiredCallback"));
  EXPECT_EQ(Server().invitations.Count(), 0u);
}

TEST_F(LobbyParties, ARefusedAcceptanceKeepsTheOldParty) {
  const string own = FormParty(MatchType::TwoVsTwo, {&cid});
  // Ann's first invitation creates her party and the later ones reuse it. Bob's acceptance fills
  // its two seats, which leaves three invitations open to a full party: two for cid and one for
  // bob, who is already inside.
  const string toFull = Invite(ann, cid);
  const string toClosed = Invite(ann, cid);
  const string spare = Invite(ann, bob);
  bob.Call("AcceptInvitation", bob.id, Invite(ann, bob));
  Settle();
  ClearNews();

  bob.Call("AcceptInvitation", bob.id, spare);
  cid.Call("AcceptInvitation", cid.id, toFull);
  Settle();
  // Bob already sits in the party, so his spare invitation is simply accepted, with no second
  // OnJoinedParty and no complaint about the full party.
  EXPECT_THAT(bob.News(), ElementsAre("InvitationAcceptedCallback"));
  EXPECT_THAT(cid.News(), ElementsAre("PartyFullCallback", "InvitationCanceledCallback"));

  // Once both members are out the party is gone, so cid's other invitation points at nothing.
  // Cid's own party must outlast both refusals, which means it may be left only after the new one
  // has a seat for him.
  for (Visitor* member : {&ann, &bob})
    member->Call("LeaveParty", ann.First("PartyCreatedCallback"), member->id);
  cid.Call("AcceptInvitation", cid.id, toClosed);
  Settle();
  EXPECT_THAT(cid.News(), ElementsAre("InvitationError", "InvitationCanceledCallback"));
  EXPECT_EQ(cid.First("InvitationError"), "Party not found.");
  EXPECT_TRUE(Server().parties.GetWithId(own));
}

TEST_F(LobbyParties, AFriendWhoCameBackAcceptsAsTheirNewSelf) {
  const string invitation = Invite(ann, bob);
  // The invitation belongs to the account and not to the connection: it outlives the disconnect,
  // and the new visitor can accept it with the old id.
  bob.link.Disconnect(Notify::Yes, 0);
  Visitor& back = Join("bob");
  back.Call("AcceptInvitation", back.id, invitation);
  Settle();
  EXPECT_THAT(back.News(), ElementsAre("OnJoinedParty", "UpdateParty", "InvitationAcceptedCallback"));

  back.link.Disconnect(Notify::Yes, 0);
  Settle();
  EXPECT_THAT(Members(ann), ElementsAre("ann"));
}

TEST_F(LobbyParties, InvitingTakesTheRightAndAFreePlace) {
  const string party = FormParty(MatchType::ThreeVsThree, {&ann, &bob});
  // Bob is not the leader, so granting himself the right has no effect and his invitation is
  // refused. Ann inviting herself is ignored without any callback.
  bob.Call("ChangeInviteRights", party, bob.id, bob.id, true);
  bob.Call("InviteFriend", bob.id, cid.id, MatchType::ThreeVsThree);
  ann.Call("InviteFriend", ann.id, ann.id, MatchType::ThreeVsThree);
  Settle();
  EXPECT_THAT(bob.News(), ElementsAre("InvitationError"));
  EXPECT_THAT(ann.News(), IsEmpty());

  ann.Call("ChangeInviteRights", party, ann.id, bob.id, true);
  Settle();
  // The granted right covers InviteFriend but not InviteFriends: the plural call is still refused
  // for lack of permission, while the single invitation to cid just below goes through.
  bob.Call("InviteFriends", bob.id, std::vector{cid.id}, MatchType::ThreeVsThree);
  Settle();
  EXPECT_THAT(bob.News(), ElementsAre("UpdateParty", "OnGrantedInviteRights", "InvitationError"));
  EXPECT_THAT(bob.First("InvitationError"), HasSubstr("permision"));
  cid.Call("AcceptInvitation", cid.id, Invite(bob, cid));
  Settle();
  ClearNews();

  // One call can draw several refusals, since the checks do not stop at the first. The friend is
  // not there, bob is the one who was given the right, and all three seats are taken. First reads
  // the latest error, which is the one about the full party.
  cid.Call("InviteFriend", cid.id, "offline", MatchType::ThreeVsThree);
  Settle();
  EXPECT_THAT(cid.News(), ElementsAre("FriendUnavailableCallback", "InvitationError", "InvitationError"));
  EXPECT_EQ(cid.First("InvitationError"), "Invitation not sent. Party is full.");
}

TEST_F(LobbyParties, ALeavingLeaderUnreadiesTheRestAndPassesTheLeadOn) {
  const string party = FormParty(MatchType::ThreeVsThree, {&ann, &bob, &cid});
  ann.Call("LeaveParty", party, ann.id);
  Settle();

  // Ann hears of her own leaving and nothing after it, because the new state goes to those who
  // remain. Cid hears one ready change for each of the two left, and the lead passes to bob, the
  // next in order.
  EXPECT_THAT(ann.News(), ElementsAre("UserLeftParty"));
  EXPECT_THAT(cid.News(), ElementsAre("OnUserReadyStatusChanged", "OnUserReadyStatusChanged", "UserLeftParty",
                                      "UpdateParty", "OnUserPromoted"));
  EXPECT_EQ(cid.First("OnUserPromoted"), bob.id);
  EXPECT_FALSE(std::get<bool>(cid.Last<string, PlayerLoadoutData, bool>("OnUserReadyStatusChanged")));
}

TEST_F(LobbyParties, OnlyTheLeaderKicksOrPromotesAndNoOneKicksTheLeader) {
  const string party = FormParty(MatchType::ThreeVsThree, {&ann, &bob, &cid});
  // None of these may reach ann: bob does not lead, so he cannot kick, promote himself, take cid
  // out through LeaveParty or start matchmaking, and ann cannot kick herself.
  bob.Call("KickUser", party, cid.id);
  bob.Call("PromoteUser", party, bob.id);
  bob.Call("LeaveParty", party, cid.id);
  bob.Call("RequestMatchmaking", party, bob.id);
  ann.Call("KickUser", party, ann.id);
  Settle();
  EXPECT_THAT(ann.News(), IsEmpty());

  // Both calls are sent before settling, so the promotion has to be handled first for bob's kick
  // to count. The kicked leader gets no UpdateParty, as she is no longer a member.
  ann.Call("PromoteUser", party, bob.id);
  bob.Call("KickUser", party, ann.id);
  Settle();
  EXPECT_THAT(ann.News(), ElementsAre("OnUserPromoted", "OnUserKicked"));
  EXPECT_THAT(cid.News(), ElementsAre("OnUserPromoted", "OnUserKicked", "UpdateParty"));
  EXPECT_THAT(Members(cid), ElementsAre("bob", "cid"));
}

TEST_F(LobbyParties, AChallengeClosesForBothWhenItsLeaderGoes) {
  const string party = FormParty(MatchType::OneVsOne, {&ann, &bob});
  // In a one against one party the lead is not passed on. Bob must be free afterwards, which his
  // next invitation shows by creating a new party.
  ann.Call("LeaveParty", party, ann.id);
  Settle();
  for (Visitor* member : {&ann, &bob}) EXPECT_THAT(member->News(), ElementsAre("OnPartyClosed"));

  bob.Call("InviteFriend", bob.id, cid.id, MatchType::OneVsOne);
  Settle();
  EXPECT_THAT(bob.News(), ElementsAre("PartyCreatedCallback", "InvitationCreatedCallback"));
}

// Yet they hear who leaves, or they would keep a seat for the leaver once back.
TEST_F(LobbyParties, AMemberInAMatchIsLeftOutOfUpdatesButHearsWhoLeaves) {
  const string party = FormParty(MatchType::ThreeVsThree, {&ann, &bob, &cid});
  bob.Call("UserStartingMatch", bob.id);
  // Changing the portrait forces an UpdateParty. Bob is in a match, so he neither receives it nor
  // appears in it, which is why cid sits at index 1 below and not at 2.
  cid.Call("PlayerUpdatedPortrait", cid.id, "new face");
  Settle();

  EXPECT_THAT(bob.News(), IsEmpty());
  EXPECT_THAT(Members(ann), ElementsAre("ann", "cid"));
  EXPECT_EQ(
      std::get<1>(ann.Last<int, std::vector<LobbyPartyMember>>("UpdateParty")).at(1).loadout->PortraitID,
      "new face");

  cid.Call("LeaveParty", party, cid.id);
  Settle();
  EXPECT_THAT(bob.News(), ElementsAre("UserLeftParty"));
  EXPECT_EQ(bob.First("UserLeftParty"), cid.id);
}

}  // namespace
}  // namespace vorrak
