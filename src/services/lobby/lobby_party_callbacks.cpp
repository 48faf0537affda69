/*
 * Keeps a local copy of the player's party and turns the lobby's calls into events. Requests go
 * out by RPC and leave the member list alone; the handlers registered in Describe change it when
 * the lobby calls back, then tell listeners. The party's id, its mode and the members from before
 * a match are held by the lobby connector, not here. Handlers change the id through ChangePartyID,
 * which keeps those three in step.
 */
#include "services/lobby/lobby_party_callbacks.h"

#include <algorithm>

#include "engine/engine.h"
#include "services/account/account.h"
#include "services/service.h"

namespace vorrak {

VORRAK_TYPE(LobbyPartyCallbacks);

void LobbyPartyCallbacks::Describe(Type<LobbyPartyCallbacks>& type) {
  using Self = LobbyPartyCallbacks;
  // Calls arrive under the quoted names, so a string must stay as the lobby sends it even if the
  // method is renamed.
  type.Call("PartyCreatedCallback", &Self::PartyCreatedCallback, From::Server)
      .Call("OnJoinedParty", &Self::OnJoinedParty, From::Server)
      .Call("UpdateParty", &Self::UpdateParty, From::Server)
      .Call("OnUserReadyStatusChanged", &Self::OnUserReadyStatusChanged, From::Server)
      .Call("OnGrantedInviteRights", &Self::OnGrantedInviteRights, From::Server)
      .Call("OnUserPromoted", &Self::OnUserPromoted, From::Server)
      .Call("OnUserKicked", &Self::OnUserKicked, From::Server)
      .Call("UserLeftParty", &Self::UserLeftParty, From::Server)
      .Call("OnPartyClosed", &Self::OnPartyClosed, From::Server)
      .Call("OnPlayerReturned", &Self::OnPlayerReturned, From::Server)
      .Call("OnMatchmakingRequested", &Self::OnMatchmakingRequested, From::Server);
}

void LobbyPartyCallbacks::OnDestroy() {
  // The connector can be gone by now, hence the check. Outside a party an empty list is stored, so
  // that nobody from an earlier party turns up in Seats.
  if (ILobbyConnecter* lobby = Service::LobbyConnector().Get())
    lobby->PartyBeforeTheMatch = IsInParty() ? partyMembers : Members{};
  LobbyListener::OnDestroy();
}

LobbyPartyCallbacks::Members LobbyPartyCallbacks::Seats() const {
  Members seats = partyMembers;
  if (!IsInParty()) return seats;
  for (LobbyPartyMember member : Lobby().PartyBeforeTheMatch) {
    // With A and B listed, and A, B and C stored from before the match, only C is added.
    if (CopyOfMember(member.accountID)) continue;
    member.isReady = false;
    seats.push_back(std::move(member));
  }
  return seats;
}

bool LobbyPartyCallbacks::IsStillInTheMatch(const std::string& userID) const {
  const Members& before = Lobby().PartyBeforeTheMatch;
  // True for those whom Seats adds to the lobby's list, except the player.
  return IsInParty() && userID != AccountID() && !CopyOfMember(userID) &&
         std::ranges::find(before, userID, &LobbyPartyMember::accountID) != before.end();
}

bool LobbyPartyCallbacks::IsLeader() const {
  const std::optional<LobbyPartyMember> own = CopyOfMember(AccountID());
  return !own || own->isLeader;
}

bool LobbyPartyCallbacks::CanInvite() const {
  const std::optional<LobbyPartyMember> own = CopyOfMember(AccountID());
  return !own || own->canInvite;
}

void LobbyPartyCallbacks::CreateParty(MatchType matchType) {
  // The lobby's answer brings only an id and a size, so the mode waits here for
  // PartyCreatedCallback.
  requestedMode = matchType;
  Lobby().RPC("CreateParty", AccountID(), matchType);
}

void LobbyPartyCallbacks::StartJoining(MatchType mode) {
  JoiningParty = true;
  joiningMode = mode;
}

void LobbyPartyCallbacks::StopJoining() {
  // With no join pending, a late or repeated refusal raises nothing.
  if (!JoiningParty) return;
  JoiningParty = false;
  joiningMode = MatchType::None;
  JoinRefused.Raise();
}

void LobbyPartyCallbacks::LeaveParty() {
  if (!IsInParty()) return;
  // The request must go out first, because ChangePartyID empties CurrentParty. The id is dropped
  // without waiting for an answer, while partyMembers stays until a later call changes it.
  Lobby().RPC("LeaveParty", Lobby().CurrentParty, AccountID());
  ChangePartyID("");
}

void LobbyPartyCallbacks::GrantInviteRights(const std::string& userID, bool canInvite) {
  if (!IsInParty()) return;
  Lobby().RPC("ChangeInviteRights", Lobby().CurrentParty, AccountID(), userID, canInvite);
}

void LobbyPartyCallbacks::KickUser(const std::string& userID) {
  Lobby().RPC("KickUser", Lobby().CurrentParty, userID);
}

void LobbyPartyCallbacks::PromoteUser(const std::string& userID) {
  Lobby().RPC("PromoteUser", Lobby().CurrentParty, userID);
}

void LobbyPartyCallbacks::SetReadyStatus(bool status, const PlayerLoadoutData& loadout) {
  // The player's own entry changes only when OnUserReadyStatusChanged arrives.
  Lobby().RPC("SetPartyMemberReady", Lobby().CurrentParty, status, loadout);
}

void LobbyPartyCallbacks::RequestMatchmaking() {
  Lobby().RPC("RequestMatchmaking", Lobby().CurrentParty, AccountID());
}

void LobbyPartyCallbacks::UpdatePortrait(const std::string& portraitID) {
  if (IsInParty()) Lobby().RPC("PlayerUpdatedPortrait", AccountID(), portraitID);
}

void LobbyPartyCallbacks::PartyCreatedCallback(const std::string& partyID, int size) {
  // This raises PartyIDChanged before the mode, size and members are set. Listeners that need
  // those should wait for PartyCreated.
  ChangePartyID(partyID);
  Lobby().CurrentPartyMode = requestedMode;
  maxSize = size;
  LobbyPartyMember leader{.accountID = AccountID(), .userName = Service::Account()->DisplayName()};
  leader.isLeader = true;
  partyMembers = {std::move(leader)};
  PartyCreated.Raise();
}

void LobbyPartyCallbacks::OnJoinedParty(const std::string& partyID, const Members& members, int size) {
  JoiningParty = false;
  ChangePartyID(partyID);
  Lobby().CurrentPartyMode = joiningMode;
  // SetMembers reorders its own copy, so the event below can still pass on the lobby's order.
  SetMembers(members);
  maxSize = size;
  JoinedParty.Raise(members);
}

void LobbyPartyCallbacks::UpdateParty(int /*count*/, const Members& members) {
  SetMembers(members);
  PartyUpdated.Raise(partyMembers);
}

void LobbyPartyCallbacks::OnUserReadyStatusChanged(const std::string& userID,
                                                   const PlayerLoadoutData& loadout, bool isReady) {
  LobbyPartyMember* member = FindMember(userID);
  if (!member) return;
  member->loadout = loadout;
  member->isReady = isReady;
  UserReadyStatusChanged.Raise(*member);
}

void LobbyPartyCallbacks::OnGrantedInviteRights(bool canInvite, const std::string& userID) {
  LobbyPartyMember* member = FindMember(userID);
  if (!member) return;
  member->canInvite = canInvite;
  InviteRightsChanged.Raise(canInvite, userID == AccountID(), userID);
}

void LobbyPartyCallbacks::OnUserPromoted(const std::string& userID) {
  // The old flag is cleared before the new one is set. The search stops at the first leader it
  // finds, which could otherwise be the member just promoted.
  const auto formerLeader = std::ranges::find(partyMembers, true, &LobbyPartyMember::isLeader);
  if (formerLeader != partyMembers.end()) formerLeader->isLeader = false;
  LobbyPartyMember* promoted = FindMember(userID);
  if (!promoted) return;
  promoted->isLeader = true;
  PartyUpdated.Raise(partyMembers);
}

void LobbyPartyCallbacks::OnUserKicked(const std::string& userID) {
  if (userID == AccountID()) {
    // Copied before the list is emptied, so that UserLeft can still carry the entry. CurrentParty
    // holds the old id until after that event.
    const std::optional<LobbyPartyMember> own = CopyOfMember(userID);
    partyMembers.clear();
    if (own) UserLeft.Raise(*own);
    ChangePartyID("");
    return;
  }
  const std::optional<LobbyPartyMember> kicked = CopyOfMember(userID);
  if (!kicked) return;
  // Unlike with UserLeft for another member, listeners of UserKicked no longer find the member on
  // the list.
  RemoveMember(userID);
  UserKicked.Raise(*kicked);
}

void LobbyPartyCallbacks::UserLeftParty(const std::string& userID) {
  const std::optional<LobbyPartyMember> leaver = CopyOfMember(userID);
  if (!leaver) return;
  if (userID != AccountID()) {
    // Listeners still find the member on the list.
    UserLeft.Raise(*leaver);
    RemoveMember(userID);
    return;
  }
  // The player stays as the sole entry with the rights cleared. An empty list would make IsLeader
  // and CanInvite return true.
  LobbyPartyMember own = *leaver;
  own.isLeader = false;
  own.canInvite = false;
  own.isReady = false;
  partyMembers = {own};
  UserLeft.Raise(own);
  ChangePartyID("");
}

void LobbyPartyCallbacks::OnPartyClosed() {
  // Listeners of PartyIDChanged still see the old members here, while those of PartyClosed find
  // the list empty.
  ChangePartyID("");
  partyMembers.clear();
  PartyClosed.Raise();
}

void LobbyPartyCallbacks::OnPlayerReturned(int size) {
  maxSize = size;
  PlayerReturned.Raise(Lobby().CurrentParty);
}

void LobbyPartyCallbacks::ChangePartyID(std::string partyID) {
  // Only leaving resets the mode. For a new party the caller sets it after this returns.
  if (partyID.empty()) Lobby().CurrentPartyMode = MatchType::None;
  // Out of that party, or in another, the player awaits nobody from its match.
  if (partyID != Lobby().CurrentParty) Lobby().PartyBeforeTheMatch.clear();
  // The id is swapped before the event, so IsInParty already gives the new answer to listeners.
  // The event is raised even if both ids are equal.
  std::string old = std::exchange(Lobby().CurrentParty, partyID);
  PartyIDChanged.Raise(std::move(old), std::move(partyID));
}

void LobbyPartyCallbacks::SetMembers(Members members) {
  const auto own = std::ranges::find(members, AccountID(), &LobbyPartyMember::accountID);
  // Moves the player to the front and keeps the others in order: B, C, player, D becomes player,
  // B, C, D. A list without the player stays as it came.
  if (own != members.end()) std::rotate(members.begin(), own, own + 1);
  partyMembers = std::move(members);
}

// The pointer leads into partyMembers and holds only until that list changes. Use CopyOfMember
// when the entry must outlive a removal.
LobbyPartyMember* LobbyPartyCallbacks::FindMember(const std::string& userID) {
  const auto member = std::ranges::find(partyMembers, userID, &LobbyPartyMember::accountID);
  return member == partyMembers.end() ? nullptr : &*member;
}

std::optional<LobbyPartyMember> LobbyPartyCallbacks::CopyOfMember(const std::string& userID) const {
  const auto member = std::ranges::find(partyMembers, userID, &LobbyPartyMember::accountID);
  if (member == partyMembers.end()) return std::nullopt;
  return *member;
}

void LobbyPartyCallbacks::RemoveMember(const std::string& userID) {
  const auto member = std::ranges::find(partyMembers, userID, &LobbyPartyMember::accountID);
  if (member != partyMembers.end()) partyMembers.erase(member);
}

}  // namespace vorrak
