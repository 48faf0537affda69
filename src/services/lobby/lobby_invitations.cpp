/*
 * Keeps the list of open invitations in step with the lobby server. Requests go out as calls and,
 * except for a cancel, change nothing here; the server's callbacks add entries or take them out
 * and then raise the matching event. Entries are shared pointers looked up by ID, so whoever
 * receives an event can hold one after it has left the list. A callback with an invitation ID that
 * is not in the list raises nothing.
 */
#include "services/lobby/lobby_invitations.h"

#include <algorithm>

#include "core/log.h"
#include "engine/engine.h"
#include "services/account/account.h"
#include "services/service.h"

namespace vorrak {

VORRAK_TYPE(LobbyInvitations);

// With invitees {a, b}, adding b returns false and leaves the list alone; adding c returns true
// and appends it.
bool Invitation::AddInvitee(const std::string& id) {
  if (std::ranges::find(InviteeIDs, id) != InviteeIDs.end()) return false;
  InviteeIDs.push_back(id);
  return true;
}

void LobbyInvitations::Describe(Type<LobbyInvitations>& type) {
  using Self = LobbyInvitations;
  type.Call("InvitationCreatedCallback", &Self::InvitationCreatedCallback, From::Server)
      .Call("InvitationRecievedCallback", &Self::InvitationRecievedCallback, From::Server)
      .Call("InvitationCanceledCallback", &Self::InvitationCanceledCallback, From::Server)
      .Call("InvitationAcceptedCallback", &Self::InvitationAcceptedCallback, From::Server)
      .Call("InvitationDeclinedCallback", &Self::InvitationDeclinedCallback, From::Server)
      .Call("InvitationExpiredCallback", &Self::InvitationExpiredCallback, From::Server)
      .Call("PartyFullCallback", &Self::PartyFullCallback, From::Server)
      .Call("FriendUnavailableCallback", &Self::FriendUnavailableCallback, From::Server)
      .Call("InvitationError", &Self::InvitationError, From::Server);
}

void LobbyInvitations::InviteFriend(const std::string& friendID, MatchType gameType) {
  Lobby().RPC("InviteFriend", AccountID(), friendID, gameType);
}

void LobbyInvitations::InviteFriends(const std::vector<std::string>& friendIDs, MatchType gameType) {
  Lobby().RPC("InviteFriends", AccountID(), friendIDs, gameType);
}

void LobbyInvitations::AcceptInvitation(const std::string& invitationID) {
  Lobby().RPC("AcceptInvitation", AccountID(), invitationID);
}

void LobbyInvitations::DeclineInvitation(const std::string& invitationID) {
  Lobby().RPC("DeclineInvitation", AccountID(), invitationID);
}

void LobbyInvitations::CancelInvitation(const std::string& invitationID) {
  // Taken out before the server answers, so a later InvitationCanceledCallback for the same ID
  // finds nothing and raises no event. For an ID that is not open, no request is sent.
  if (Take(invitationID)) Lobby().RPC("CancelInvitation", AccountID(), invitationID);
}

std::vector<std::string> LobbyInvitations::GetAllInvitationIDs() const {
  std::vector<std::string> ids;
  for (const Shared& invitation : invitations) ids.push_back(invitation->ID);
  return ids;
}

void LobbyInvitations::InvitationCreatedCallback(const std::string& id, const std::string& inviteeID,
                                                 MatchType gameType) {
  InvitationCreated.Raise(Add({.ID = id,
                               .InviterID = AccountID(),
                               .InviterUserName = Service::Account()->DisplayName(),
                               .InviteeIDs = {inviteeID},
                               .GameType = gameType,
                               .WasCreatedByUser = true}));
}

void LobbyInvitations::InvitationRecievedCallback(const std::string& id, const std::string& inviterID,
                                                  MatchType gameType, const std::string& inviterName) {
  LogInfo("Recieved Invitation from: {}", inviterID);
  // WasCreatedByUser keeps its default of false, which tells a received invitation from one made
  // in InvitationCreatedCallback.
  InvitationRecieved.Raise(Add({.ID = id,
                                .InviterID = inviterID,
                                .InviterUserName = inviterName,
                                .InviteeIDs = {AccountID()},
                                .GameType = gameType}));
}

void LobbyInvitations::InvitationCanceledCallback(const std::string& id) {
  // Out of the list before the event, so a handler that calls GetAllInvitationIDs no longer finds
  // it. The accepted and declined callbacks work the same way.
  if (Shared invitation = Take(id)) InvitationCanceled.Raise(invitation);
}

void LobbyInvitations::InvitationAcceptedCallback(const std::string& id, const std::string& username) {
  if (Shared invitation = Take(id)) InvitationAccepted.Raise(invitation, username);
}

void LobbyInvitations::InvitationDeclinedCallback(const std::string& id, const std::string& username) {
  if (Shared invitation = Take(id)) InvitationDeclined.Raise(invitation, username);
}

void LobbyInvitations::InvitationExpiredCallback(const std::string& id) {
  Shared invitation = Find(id);
  if (!invitation) return;
  // Marked before the event, so handlers find Expired already true. The local pointer keeps the
  // invitation alive once Take has dropped the list's own.
  invitation->Expired = true;
  Take(id);
  InvitationExpired.Raise(invitation);
}

void LobbyInvitations::PartyFullCallback(const std::string& id, const std::string& partyID) {
  // Found but not taken: a full party leaves the invitation open, and it can still be cancelled by
  // its ID.
  if (Shared invitation = Find(id)) PartyFull.Raise(invitation, partyID);
}

void LobbyInvitations::InvitationError(const std::string& message) {
  Log::Message(message);
  Refused.Raise(message);
}

LobbyInvitations::Shared LobbyInvitations::Add(Invitation invitation) {
  // The list and the caller share one object. IDs are not compared here; if one came twice, Find
  // and Take would get the earlier entry.
  return invitations.emplace_back(std::make_shared<Invitation>(std::move(invitation)));
}

LobbyInvitations::Shared LobbyInvitations::Find(const std::string& id) const {
  const auto found =
      std::ranges::find(invitations, id, [](const Shared& invitation) { return invitation->ID; });
  return found == invitations.end() ? nullptr : *found;
}

LobbyInvitations::Shared LobbyInvitations::Take(const std::string& id) {
  const auto found =
      std::ranges::find(invitations, id, [](const Shared& invitation) { return invitation->ID; });
  if (found == invitations.end()) return nullptr;
  // Copied before the erase, which destroys the list's pointer and invalidates `found`. With IDs
  // {a, b, c}, Take(b) returns b and leaves {a, c}; a second Take(b) returns null.
  Shared invitation = *found;
  invitations.erase(found);
  return invitation;
}

}  // namespace vorrak
