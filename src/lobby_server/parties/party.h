#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/match_type.h"
#include "content/records/lobby_party_member.h"
#include "lobby_server/users/users.h"

namespace vorrak {

class Parties;

enum class PartyStatus { InLobby, InMatchmaking, InMatch };
VORRAK_ENUM(PartyStatus, InLobby, InMatchmaking, InMatch)

// 0 for a kind of match that has no parties.
int GetPartySizeForMatchType(MatchType type);

// Readiness is the user's own flag, so it is the same in a party and in a room.
struct PartyMember {
  LobbyPartyMember ToLobbyPartyMember() const;

  std::shared_ptr<User> user;
  bool isLeader = false;
  bool canInvite = false;
};

// Users who go into a match together. It sends nothing itself, but raises its registry's events. An
// operation that names someone who is no member does nothing.
class Party : public std::enable_shared_from_this<Party> {
 public:
  // Parties::Create makes them.
  Party(Parties& registry, User& creator, int maxSize, int matchPlayerSize);

  const std::string& ID() const { return id; }
  PartyStatus Status() const { return status; }
  int Size() const { return static_cast<int>(members.size()); }
  int MaxSize() const { return maxSize; }
  int MatchPlayerSize() const { return matchPlayerSize; }
  // Its two members play against each other.
  bool IsChallenge() const { return matchPlayerSize == 2; }
  // One of size 0 holds its creator and is never full, yet takes no one.
  bool IsFull() const { return Size() == maxSize; }
  bool CanAdd() const { return Size() < maxSize; }
  bool EveryoneReady() const;

  std::shared_ptr<User> Leader() const;
  bool HasMember(const User& user) const { return Find(user) != nullptr; }
  bool CanUserInvite(const User& user) const;
  // These are snapshots, in the order of joining.
  UserList PartyMembers() const;
  std::vector<LobbyPartyMember> LobbyPartyMembers() const;
  std::vector<LobbyPartyMember> LobbyPartyMembersNotInMatch() const;

  bool Add(User& user);
  // Closes the party when it was the last member or a challenge's leader; else passes the lead on.
  void Leave(User& user);
  void Kick(User& user);
  void PromoteToLeader(User& user);
  void AllowInvite(User& user, bool canInvite);
  void SetReady(User& user, bool isReady);
  void ChangeStatus(PartyStatus newStatus);
  void StartMatchmaking();
  void ReturnedToLobby(User& user);

 private:
  const PartyMember* Find(const User& user) const;
  PartyMember* Find(const User& user);
  std::optional<PartyMember> TakeOut(const User& user);

  Parties& registry;
  std::string id;
  PartyStatus status = PartyStatus::InLobby;
  std::vector<PartyMember> members;
  int maxSize;
  int matchPlayerSize;
};

}  // namespace vorrak
