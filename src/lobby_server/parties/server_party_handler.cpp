/*
 * Carries out the clients' party requests and tells the players concerned what changed. A request
 * resolves its ids to a user and a party and calls the party or the registry; the change comes
 * back as an event, and the handlers subscribed in Init send the messages. Changes made elsewhere,
 * such as an accepted invitation, are thereby reported in the same way. The matchmaker hears from
 * here which parties want a match and which have closed.
 */
#include "lobby_server/parties/server_party_handler.h"

#include "core/log.h"
#include "engine/engine.h"
#include "lobby_server/host/server_adapter.h"
#include "lobby_server/matchmaking/matchmaker.h"
#include "lobby_server/parties/parties.h"

namespace vorrak {
namespace {

std::vector<Peer> Everyone(const Party& party) {
  return PeersOf(party.PartyMembers());
}

std::vector<Peer> ThoseInLobby(const Party& party) {
  return PeersOf(NotInMatch(party.PartyMembers()));
}

// Adds someone who may already be out of the member list, such as a kicked player; the count keeps
// a peer that is listed from getting the message twice.
std::vector<Peer> With(std::vector<Peer> peers, const User& user) {
  if (std::ranges::count(peers, user.peer) == 0) peers.push_back(user.peer);
  return peers;
}

}  // namespace

VORRAK_TYPE(ServerPartyHandler);

void ServerPartyHandler::Describe(Type<ServerPartyHandler>& type) {
  using Self = ServerPartyHandler;
  type.Call("CreateParty", &Self::CreateParty, From::Client)
      .Call("LeaveParty", &Self::LeaveParty, From::Client)
      .Call("KickUser", &Self::KickUser, From::Client)
      .Call("PromoteUser", &Self::PromoteUser, From::Client)
      .Call("ChangeInviteRights", &Self::ChangeInviteRights, From::Client)
      .Call("SetPartyMemberReady", &Self::SetPartyMemberReady, From::Client)
      .Call("RequestMatchmaking", &Self::RequestMatchmaking, From::Client)
      .Call("PlayerUpdatedPortrait", &Self::PlayerUpdatedPortrait, From::Client);
}

void ServerPartyHandler::Init(IServerAdapter& newLobby, Users& newUsers, Matchmaker& newMatchmaker,
                              Parties& newParties) {
  lobby = newLobby;
  users = newUsers;
  matchmaker = newMatchmaker;
  parties = newParties;

  using Self = ServerPartyHandler;
  parties->PartyAddedUser.Add(*this, &Self::OnUserAdded);
  parties->PartyClosed.Add(*this, &Self::OnClosed);
  parties->PartyCreated.Add(*this, &Self::OnCreated);
  parties->PartyKickedUser.Add(*this, &Self::OnUserKicked);
  parties->PartyPromotedUser.Add(*this, &Self::OnUserPromoted);
  parties->PartyRequestedMatchmaking.Add(*this, &Self::OnMatchmakingRequested);
  parties->PartyUpdated.Add(*this, &Self::SendPartyUpdate);
  parties->UserReady.Add(*this, &Self::OnUserReady);
  parties->UserLeftParty.Add(*this, &Self::OnUserLeft);
  parties->InviteRightsGiven.Add(*this, &Self::OnInviteRightsGiven);
  parties->PlayerReturnedToLobby.Add(*this, &Self::OnPlayerReturned);
}

void ServerPartyHandler::CreateParty(const std::string& userID, MatchType matchType, CallInfo call) {
  const std::shared_ptr<User> user = users->GetActing(call.sender, userID);
  if (!user) return Log::Message("User does not exist. Return.");
  // Without this, Create would point the user's index entry at the new party while the old one
  // still listed them as a member.
  parties->LeaveCurrent(*user);
  parties->Create(*user, matchType);
}

void ServerPartyHandler::LeaveParty(const std::string& partyId, const std::string& userID, CallInfo call) {
  const std::shared_ptr<Party> party = parties->GetWithId(partyId);
  const std::shared_ptr<User> user = users->GetActing(call.sender, userID);
  if (party && user) party->Leave(*user);
}

void ServerPartyHandler::KickUser(const std::string& partyId, const std::string& userID, CallInfo call) {
  const std::shared_ptr<Party> party = FindLedBy(partyId, call.sender);
  const std::shared_ptr<User> user = users->GetWithID(userID);
  // The leader is refused because Kick passes no lead on. A user from some other party gets
  // through to Kick, which ignores them.
  if (party && user && user != party->Leader()) party->Kick(*user);
}

void ServerPartyHandler::PromoteUser(const std::string& partyId, const std::string& userID, CallInfo call) {
  const std::shared_ptr<Party> party = FindLedBy(partyId, call.sender);
  const std::shared_ptr<User> user = users->GetWithID(userID);
  if (party && user) party->PromoteToLeader(*user);
}

void ServerPartyHandler::ChangeInviteRights(const std::string& partyId, const std::string& granterID,
                                            const std::string& granteeID, bool canInvite, CallInfo call) {
  const std::shared_ptr<Party> party = parties->GetWithId(partyId);
  const std::shared_ptr<User> granter = users->GetActing(call.sender, granterID);
  const std::shared_ptr<User> grantee = users->GetWithID(granteeID);
  // Any member who may invite can grant or withdraw the right, not just the leader; a granter
  // outside the party fails CanUserInvite.
  if (party && granter && grantee && party->CanUserInvite(*granter)) party->AllowInvite(*grantee, canInvite);
}

void ServerPartyHandler::SetPartyMemberReady(const std::string& partyId, bool isReady,
                                             const PlayerLoadoutData& loadout, CallInfo call) {
  const std::shared_ptr<User> user = users->GetActing(call.sender, loadout.AccountID);
  if (!user) return;
  // Stored even if the party is not found, and before SetReady, whose event sends the loadout on
  // to the party.
  user->loadout = loadout;
  if (const std::shared_ptr<Party> party = parties->GetWithId(partyId)) party->SetReady(*user, isReady);
}

// Waiting until everyone is ready is the client's rule; but a member still in a match, or on its results,
// cannot be taken into another.
void ServerPartyHandler::RequestMatchmaking(const std::string& partyId, const std::string& userID,
                                            CallInfo call) {
  const std::shared_ptr<Party> party = parties->GetWithId(partyId);
  const std::shared_ptr<User> user = users->GetActing(call.sender, userID);
  if (!party || !user || !party->HasMember(*user)) return;
  LogInfo("{} Requested matchmaking.", user->name);
  // A repeated request stops here, as StartMatchmaking has moved the status on from InLobby. The
  // sizes compare the members who are free with all of them: with one of three still in a match, 2
  // is not 3 and nothing starts.
  if (user == party->Leader() && party->Status() == PartyStatus::InLobby && Matchmaker::CanMatch(*party) &&
      NotInMatch(party->PartyMembers()).size() == party->PartyMembers().size()) {
    party->StartMatchmaking();
  }
}

void ServerPartyHandler::PlayerUpdatedPortrait(const std::string& userID, const std::string& portraitID,
                                               CallInfo call) {
  const std::shared_ptr<User> user = users->GetActing(call.sender, userID);
  if (!user) return;
  // Without a chosen loadout the portrait is not kept, but the party is sent an update all the
  // same.
  if (user->loadout) user->loadout->PortraitID = portraitID;
  if (const std::shared_ptr<Party> party = parties->GetWithUser(*user)) SendPartyUpdate(*party);
}

std::shared_ptr<Party> ServerPartyHandler::FindLedBy(const std::string& partyId, Peer sender) const {
  std::shared_ptr<Party> party = parties->GetWithId(partyId);
  // Leader() is dereferenced untested, so a party found by id must have one: Leave promotes a
  // successor before it returns, and KickUser refuses the leader.
  return party && party->Leader()->peer == sender ? party : nullptr;
}

void ServerPartyHandler::OnCreated(Party& party) {
  lobby->RPC(party.Leader()->peer, "PartyCreatedCallback", party.ID(), party.MaxSize());
}

void ServerPartyHandler::OnUserAdded(Party& party, User& user) {
  // Party::Add raises this event before PartyUpdated, so the newcomer gets the full list, with
  // members in a match included, ahead of the first UpdateParty.
  lobby->RPC(user.peer, "OnJoinedParty", party.ID(), party.LobbyPartyMembers(), party.MaxSize());
}

void ServerPartyHandler::OnClosed(Party& party, User& closer) {
  // When the last member left, the list is empty and the closer alone is told; when a challenge's
  // leader left, the other player is told too.
  lobby->RPC(With(Everyone(party), closer), "OnPartyClosed");
  matchmaker->PartyClosed(party);
}

void ServerPartyHandler::OnUserKicked(Party& party, User& user) {
  lobby->RPC(With(Everyone(party), user), "OnUserKicked", user.id);
}

void ServerPartyHandler::OnUserPromoted(Party& party, User& user) {
  lobby->RPC(ThoseInLobby(party), "OnUserPromoted", user.id);
}

void ServerPartyHandler::OnMatchmakingRequested(Party& party) {
  lobby->RPC(Everyone(party), "OnMatchmakingRequested");
  matchmaker->FindMatchForParty(party);
}

void ServerPartyHandler::OnUserReady(Party& party, User& user) {
  // Stands in for a loadout not yet chosen and has just the id and name filled in.
  const PlayerLoadoutData unchosen{.AccountID = user.id, .DisplayName = user.name};
  lobby->RPC(ThoseInLobby(party), "OnUserReadyStatusChanged", user.id, user.loadout.value_or(unchosen),
             user.isReady);
}

void ServerPartyHandler::OnUserLeft(Party& party, User& leaver) {
  Log::Message("User: {} left  party: {}", leaver.name, party.ID());
  LogInfo("User left, setting ready to false.");
  for (const auto& member : party.PartyMembers()) {
    // Each reset raises UserReady and so sends a message of its own; with two of three members
    // ready, two go out, and the third is spared.
    if (member->isReady) party.SetReady(*member, false);
  }
  // Also to those in a match or on its results, who would otherwise keep a seat for the leaver.
  lobby->RPC(With(Everyone(party), leaver), "UserLeftParty", leaver.id);
}

void ServerPartyHandler::OnInviteRightsGiven(Party& party, User& user, bool canInvite) {
  // A leader whose own rights are changed gets one message, since With adds no peer twice.
  lobby->RPC(With({user.peer}, *party.Leader()), "OnGrantedInviteRights", canInvite, user.id);
}

void ServerPartyHandler::OnPlayerReturned(Party& party, User& user) {
  lobby->RPC(user.peer, "OnPlayerReturned", party.MaxSize());
  // Reaches the returning player only if NotInMatch already lets them through, so their state has
  // to change before ReturnedToLobby is called.
  SendPartyUpdate(party);
}

void ServerPartyHandler::SendPartyUpdate(Party& party) {
  const std::vector<LobbyPartyMember> records = party.LobbyPartyMembersNotInMatch();
  // Recipients and records both pass through NotInMatch, so a member in a match neither gets the
  // update nor appears in it.
  lobby->RPC(ThoseInLobby(party), "UpdateParty", static_cast<int>(records.size()), records);
}

}  // namespace vorrak
