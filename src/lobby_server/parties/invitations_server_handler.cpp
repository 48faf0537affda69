/*
 * Turns the clients' requests to invite, accept, decline or cancel into calls on Invitations, and
 * answers through the lobby. It keeps no list of its own: a request that passes its checks ends in
 * Create or Conclude, and the events they raise come back to OnCreated, OnAccepted and OnRemoved,
 * which start the expiry, move the player into the party and send the callbacks. On acceptance the
 * party is therefore joined before the two sides are told. Init has to run before any request,
 * since it sets the handles they use.
 */
#include "lobby_server/parties/invitations_server_handler.h"

#include "content/records/invitation_refusals.h"

#include "core/log.h"
#include "engine/engine.h"
#include "lobby_server/host/server_adapter.h"
#include "lobby_server/parties/invitations.h"
#include "lobby_server/parties/parties.h"

namespace vorrak {

using matchmaking::Invitation;
using matchmaking::InvitationStatus;

VORRAK_TYPE(InvitationsServerHandler);

// The quoted names are registered apart from the C++ ones, so renaming a method leaves its call as
// it was. The arguments are what a client claims, which is why each of the five calls begins with
// GetActing.
void InvitationsServerHandler::Describe(Type<InvitationsServerHandler>& type) {
  using Self = InvitationsServerHandler;
  type.Field("defaultInvitationWaitTime", &Self::defaultInvitationWaitTime)
      .Call("InviteFriend", &Self::InviteFriend, From::Client)
      .Call("InviteFriends", &Self::InviteFriends, From::Client)
      .Call("AcceptInvitation", &Self::AcceptInvitation, From::Client)
      .Call("DeclineInvitation", &Self::DeclineInvitation, From::Client)
      .Call("CancelInvitation", &Self::CancelInvitation, From::Client);
}

void InvitationsServerHandler::Init(IServerAdapter& newLobby, Users& newUsers, Parties& newParties,
                                    matchmaking::Invitations& newInvitations) {
  lobby = newLobby;
  users = newUsers;
  parties = newParties;
  invitations = newInvitations;
  invitations->InvitationCreated.Add(*this, &InvitationsServerHandler::OnCreated);
  invitations->UserAcceptedInvitation.Add(*this, &InvitationsServerHandler::OnAccepted);
  invitations->InvitationRemoved.Add(*this, &InvitationsServerHandler::OnRemoved);
}

void InvitationsServerHandler::InviteFriend(const std::string& playerId, const std::string& friendId,
                                            MatchType matchType, CallInfo call) {
  const std::shared_ptr<User> inviter = users->GetActing(call.sender, playerId);
  if (!inviter) return;
  // A player without a party gets one here, before the friend is looked up, so the party exists
  // even if no invitation follows.
  const std::shared_ptr<Party> party = PartyToInviteTo(*inviter, matchType);
  const std::shared_ptr<User> invitee = users->GetWithID(friendId);
  if (!invitee) lobby->RPC(inviter->peer, "FriendUnavailableCallback", friendId);
  // The order matters: CheckMayInvite runs even for a missing friend, so its errors can follow
  // FriendUnavailableCallback, and invitee is tested before HasMember dereferences it.
  if (CheckMayInvite(*inviter, *party, party->CanUserInvite(*inviter)) && invitee &&
      !party->HasMember(*invitee)) {
    invitations->Create(*inviter, *invitee, matchType, party->ID());
  }
}

void InvitationsServerHandler::InviteFriends(const std::string& playerId,
                                             const std::vector<std::string>& friendIds, MatchType matchType,
                                             CallInfo call) {
  const std::shared_ptr<User> inviter = users->GetActing(call.sender, playerId);
  if (!inviter) return;
  const std::shared_ptr<Party> party = PartyToInviteTo(*inviter, matchType);
  // Here only the leader passes, while InviteFriend goes by CanUserInvite. One check serves the
  // whole list because an invitation takes no seat: with one seat free, three friends can be
  // invited, and CheckMayJoin decides as each accepts.
  if (!CheckMayInvite(*inviter, *party, party->Leader() == inviter)) return;
  for (const std::string& friendId : friendIds) {
    if (const std::shared_ptr<User> invitee = users->GetWithID(friendId)) {
      invitations->Create(*inviter, *invitee, matchType, party->ID());
    } else {
      lobby->RPC(inviter->peer, "FriendUnavailableCallback", friendId);
    }
  }
}

void InvitationsServerHandler::AcceptInvitation(const std::string& userID, const std::string& invitationID,
                                                CallInfo call) {
  const std::shared_ptr<User> user = users->GetActing(call.sender, userID);
  if (!user) return;
  const auto invitation = invitations->FindByID(invitationID);
  if (!invitation || invitation->recipient->id != userID) {
    return lobby->RPC(user->peer, "InvitationError",
                      "Error could not accept invitation. Invitation not found.");
  }
  // Decided first, because Conclude needs the final status. A refusal still uses the invitation
  // up, as Canceled, and OnRemoved reports it to both sides.
  const bool mayJoin = CheckMayJoin(*user, *invitation);
  invitations->Conclude(invitationID, mayJoin ? InvitationStatus::Accepted : InvitationStatus::Canceled);
}

void InvitationsServerHandler::DeclineInvitation(const std::string& userID, const std::string& invitationID,
                                                 CallInfo call) {
  if (!users->GetActing(call.sender, userID)) return;
  const auto invitation = invitations->FindByID(invitationID);
  if (!invitation || invitation->recipient->id != userID) {
    return lobby->RPC(call.sender, "InvitationError",
                      "Error could not decline invitation. Invitation not found.");
  }
  invitations->Conclude(invitationID, InvitationStatus::Declined);
}

void InvitationsServerHandler::CancelInvitation(const std::string& userID, const std::string& invitationID,
                                                CallInfo call) {
  if (!users->GetActing(call.sender, userID)) return;
  const auto invitation = invitations->FindByID(invitationID);
  // The inviter's id has to match here, where accepting and declining ask for the recipient's.
  if (!invitation || invitation->from->id != userID) {
    return lobby->RPC(call.sender, "InvitationError",
                      "Error could not cancel invitation. Invitation not found.");
  }
  invitations->Conclude(invitationID, InvitationStatus::Canceled);
}

std::shared_ptr<Party> InvitationsServerHandler::PartyToInviteTo(User& inviter, MatchType matchType) {
  std::shared_ptr<Party> party = parties->GetWithUser(inviter);
  // The match type counts only for a new party; one that exists keeps the sizes it was made with.
  return party ? party : parties->Create(inviter, matchType);
}

bool InvitationsServerHandler::CheckMayInvite(const User& inviter, const Party& party, bool hasRight) {
  // Both tests report, so an inviter who lacks the right in a full party gets two errors.
  if (!hasRight) {
    lobby->RPC(inviter.peer, "InvitationError", std::string(kMayNotInvite));
  }
  if (party.IsFull()) lobby->RPC(inviter.peer, "InvitationError", std::string(kInvitingPartyFull));
  return hasRight && !party.IsFull();
}

bool InvitationsServerHandler::CheckMayJoin(const User& user, const Invitation& invitation) {
  const std::shared_ptr<Party> party = parties->GetWithId(invitation.partyID);
  // A member passes even when the party is full, and OnAccepted then changes nothing. CanAdd is
  // asked and not IsFull, since a party of size 0 is never full and yet takes no one.
  if (party && (party->HasMember(user) || party->CanAdd())) return true;
  if (party) {
    lobby->RPC(user.peer, "PartyFullCallback", invitation.id, party->ID());
  } else {
    lobby->RPC(user.peer, "InvitationError", std::string(kInvitedPartyGone));
  }
  return false;
}

void InvitationsServerHandler::OnCreated(const Invitation& invitation) {
  // The timer is not called off when the invitation ends sooner; Conclude then finds no such id
  // and does nothing. The id is copied because the reference may not outlast this call.
  After(defaultInvitationWaitTime,
        [this, id = invitation.id] { invitations->Conclude(id, InvitationStatus::Expired); });
  const User& from = *invitation.from;
  const User& recipient = *invitation.recipient;
  lobby->RPC(from.peer, "InvitationCreatedCallback", invitation.id, recipient.id, invitation.matchType);
  lobby->RPC(recipient.peer, "InvitationRecievedCallback", invitation.id, from.id, invitation.matchType,
             from.name);
}

void InvitationsServerHandler::OnAccepted(const Invitation& invitation) {
  const std::shared_ptr<User> user = users->GetWithID(invitation.recipient->id);
  const std::shared_ptr<Party> party = parties->GetWithId(invitation.partyID);
  // A member must stop here, or LeaveCurrent would take them out of the very party they accepted.
  if (!user || !party || party->HasMember(*user)) return;
  parties->LeaveCurrent(*user);
  party->Add(*user);
}

void InvitationsServerHandler::OnRemoved(const Invitation& invitation) {
  // Peers are looked up afresh by account id, as the stored records may be of ended sessions. A
  // side that is not found is left out, so the list holds from none to two.
  std::vector<Peer> both;
  for (const auto& side : {invitation.from, invitation.recipient}) {
    if (const std::shared_ptr<User> user = users->GetWithID(side->id)) both.push_back(user->peer);
  }
  switch (invitation.status) {
    // Comes from the inviter's cancelling or from an acceptance that CheckMayJoin refused.
    case InvitationStatus::Canceled:
      return lobby->RPC(both, "InvitationCanceledCallback", invitation.id);
    case InvitationStatus::Expired:
      return lobby->RPC(both, "InvitationExpiredCallback", invitation.id);
    case InvitationStatus::Declined:
      return lobby->RPC(both, "InvitationDeclinedCallback", invitation.id, invitation.recipient->name);
    case InvitationStatus::Accepted:
      return lobby->RPC(both, "InvitationAcceptedCallback", invitation.id, invitation.recipient->name);
    case InvitationStatus::Pending:
      return Log::Message("Don't know why this was removed...");
  }
}

}  // namespace vorrak
