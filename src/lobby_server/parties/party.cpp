/*
 * Changes a party's members, leader, rights and status, and raises the matching events on its
 * registry. State is changed first and events are raised afterwards, so listeners read the new
 * state; someone who left or was kicked is then no longer listed and is passed along as an
 * argument. TakeOut is the one way out for both Leave and Kick, which keeps the registry's user
 * index in step with the member list.
 */
#include "lobby_server/parties/party.h"

#include <algorithm>

#include "core/guid.h"
#include "lobby_server/parties/parties.h"

namespace vorrak {

int GetPartySizeForMatchType(MatchType type) {
  switch (type) {
    // OneVsOne also gets 2, because both opponents sit in the one party; IsChallenge tells it from
    // a TwoVsTwo party by matchPlayerSize, not by this number.
    case MatchType::OneVsOne:
    case MatchType::TwoVsTwo:
      return 2;
    case MatchType::ThreeVsThree:
      return 3;
    default:
      return 0;
  }
}

LobbyPartyMember PartyMember::ToLobbyPartyMember() const {
  return {.isReady = user->isReady,
          .accountID = user->id,
          .userName = user->name,
          .isLeader = isLeader,
          .canInvite = canInvite,
          .loadout = user->loadout};
}

Party::Party(Parties& registry, User& creator, int maxSize, int matchPlayerSize)
    : registry(registry),
      id(Guid::New().ToBase64()),
      members{{.user = creator.shared_from_this(), .isLeader = true, .canInvite = true}},
      maxSize(maxSize),
      matchPlayerSize(matchPlayerSize) {}

bool Party::EveryoneReady() const {
  return std::ranges::all_of(PartyMembers(), &User::isReady);
}

std::shared_ptr<User> Party::Leader() const {
  const auto leader = std::ranges::find_if(members, &PartyMember::isLeader);
  return leader == members.end() ? nullptr : leader->user;
}

bool Party::CanUserInvite(const User& user) const {
  const PartyMember* member = Find(user);
  // The leader may invite whatever canInvite says, so withdrawing the right from them has no
  // effect while they lead.
  return member && (member->isLeader || member->canInvite);
}

UserList Party::PartyMembers() const {
  UserList users;
  for (const PartyMember& member : members) users.push_back(member.user);
  return users;
}

std::vector<LobbyPartyMember> Party::LobbyPartyMembers() const {
  std::vector<LobbyPartyMember> records;
  for (const PartyMember& member : members) records.push_back(member.ToLobbyPartyMember());
  return records;
}

std::vector<LobbyPartyMember> Party::LobbyPartyMembersNotInMatch() const {
  std::vector<LobbyPartyMember> records;
  // Find's result is not tested, so NotInMatch must hand back only users from the list it was
  // given.
  for (const auto& user : NotInMatch(PartyMembers())) records.push_back(Find(*user)->ToLobbyPartyMember());
  return records;
}

bool Party::Add(User& user) {
  if (!CanAdd()) return false;
  members.push_back({user.shared_from_this()});
  // Replaces an entry for another party without taking the user out of that party, so they must
  // have left it first, as OnAccepted in the invitations handler sees to.
  registry.byUserId[user.id] = shared_from_this();
  registry.PartyAddedUser.Raise(*this, user);
  registry.PartyUpdated.Raise(*this);
  return true;
}

void Party::Leave(User& user) {
  // The registry may let go of the party before this returns.
  const std::shared_ptr<Party> self = shared_from_this();
  const std::optional<PartyMember> leaver = TakeOut(user);
  if (!leaver) return;
  if (members.empty() || (IsChallenge() && leaver->isLeader)) {
    registry.Remove(*this);
    registry.PartyClosed.Raise(*this, user);
    return;
  }
  registry.UserLeftParty.Raise(*this, user);
  registry.PartyUpdated.Raise(*this);
  // Until now nobody leads, and Leader() gives null to listeners of the two events above. The
  // front is whoever joined earliest of those left: if the first of three members led and leaves,
  // the second takes over.
  if (leaver->isLeader) PromoteToLeader(*members.front().user);
}

// Unlike Leave, this neither closes the party nor passes the lead on, so the caller must not name
// the leader; ServerPartyHandler::KickUser checks for that.
void Party::Kick(User& user) {
  const std::optional<PartyMember> kicked = TakeOut(user);
  if (!kicked) return;
  registry.PartyKickedUser.Raise(*this, user);
  registry.PartyUpdated.Raise(*this);
}

void Party::PromoteToLeader(User& user) {
  PartyMember* promoted = Find(user);
  if (!promoted) return;
  for (PartyMember& member : members) member.isLeader = &member == promoted;
  promoted->canInvite = true;
  registry.PartyPromotedUser.Raise(*this, user);
}

void Party::AllowInvite(User& user, bool canInvite) {
  PartyMember* member = Find(user);
  if (!member) return;
  member->canInvite = canInvite;
  registry.PartyUpdated.Raise(*this);
  registry.InviteRightsGiven.Raise(*this, user, canInvite);
}

void Party::SetReady(User& user, bool isReady) {
  if (!HasMember(user)) return;
  user.isReady = isReady;
  registry.UserReady.Raise(*this, user);
}

void Party::ChangeStatus(PartyStatus newStatus) {
  // std::exchange stores the new status and returns the old one: going from InLobby to
  // InMatchmaking raises both events, and setting InMatchmaking again raises neither.
  if (std::exchange(status, newStatus) == newStatus) return;
  registry.PartyStatusChanged.Raise(*this, status);
  registry.PartyUpdated.Raise(*this);
}

void Party::StartMatchmaking() {
  ChangeStatus(PartyStatus::InMatchmaking);
  registry.PartyRequestedMatchmaking.Raise(*this);
}

void Party::ReturnedToLobby(User& user) {
  if (HasMember(user)) registry.PlayerReturnedToLobby.Raise(*this, user);
}

// Compares addresses and not account ids, so another User object with the same id is no member.
const PartyMember* Party::Find(const User& user) const {
  const auto found =
      std::ranges::find(members, &user, [](const PartyMember& member) { return member.user.get(); });
  return found == members.end() ? nullptr : &*found;
}

PartyMember* Party::Find(const User& user) {
  return const_cast<PartyMember*>(std::as_const(*this).Find(user));
}

std::optional<PartyMember> Party::TakeOut(const User& user) {
  const PartyMember* found = Find(user);
  if (!found) return std::nullopt;
  // Copied before the erase, since found points into the vector. The copy also keeps the user
  // alive should the member entry have been the last owner.
  PartyMember member = *found;
  members.erase(members.begin() + (found - members.data()));
  registry.Unindex(user, *this);
  return member;
}

}  // namespace vorrak
