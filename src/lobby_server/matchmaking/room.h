#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lobby_server/users/users.h"

namespace vorrak {

class Party;
class Rooms;

// The participants of one match, from the first request until its last human is back. A slot's number is
// its lane, and its parity the team. It raises its registry's events.
class Room : public std::enable_shared_from_this<Room> {
 public:
  // Rooms::Create makes them.
  Room(Rooms& registry, int size, bool isChallenge);

  // Whether the id can stand for a human among the slots on a match server's command line.
  static bool CanSeatAccount(std::string_view accountId);

  const std::string& ID() const { return id; }
  int Size() const { return static_cast<int>(slots.size()); }
  bool IsFriendChallenge() const { return isFriendChallenge; }
  // Its match has been asked for, and it takes no one any more.
  bool IsLaunched() const { return isLaunched; }

  // These are snapshots, in slot order.
  UserList Occupants() const;
  UserList Humans() const;
  std::vector<Peer> Endpoints() const { return PeersOf(Occupants()); }
  std::vector<std::shared_ptr<Party>> Parties() const { return parties; }

  int PlayerCount() const { return static_cast<int>(Occupants().size()); }
  int HumanCount() const { return static_cast<int>(Humans().size()); }
  int GetTeamSize(TEAM_ID team) const;
  // Bots do not count.
  bool IsEmpty() const { return HumanCount() == 0; }
  bool IsFull() const { return PlayerCount() == Size(); }
  bool IsInMatch() const;
  bool AreAllReady() const;
  bool HasUser(const User& user) const;
  bool HasParty(const Party& party) const;
  bool CanAddParty(int partySize) const { return TeamWithSpace(partySize).has_value(); }

  // Gives the lowest free slot of that team, or of either for `Undefined`. The user must have a loadout.
  std::optional<int> AddUser(User& user, TEAM_ID team = TEAM_ID::Undefined);
  // As a block on one team; in a challenge, against each other.
  bool AddParty(Party& party);
  void RemoveUser(const User& user);
  // Unseats its members. `cause` is who asked for that, if anyone did.
  void RemoveParty(Party& party, const User* cause);
  // Leaves its members seated, as if each had come alone.
  void ForgetParty(const Party& party);
  void Launch();

  // Writes each seat into its user's loadout first.
  std::vector<PlayerLoadoutData> Loadouts();
  // "A1,bot,C3,bot", in which an empty slot is a bot's too.
  std::string GetPlayersString() const;
  std::string GetBotDataString();

  bool isPractice = false;
  bool isOnboarding = false;
  // Who left its match before the end: told once its match server has ended, since only then does the
  // backend surely hold what that match earned them.
  std::vector<std::string> leftBeforeTheEnd;
  // Its match server has ended; one that ends as its last human leaves may do so before the lobby hears
  // that they left.
  bool hasMatchServerEnded = false;

 private:
  friend class Rooms;

  std::optional<TEAM_ID> TeamWithSpace(int partySize) const;
  void AssignSlots();
  void UpdateRoomStats();

  Rooms& registry;
  // Counts up in the order of creation.
  std::uint64_t serial;
  std::string id;
  // A free one is empty.
  UserList slots;
  std::vector<std::shared_ptr<Party>> parties;
  bool isFriendChallenge;
  bool isLaunched = false;
};

}  // namespace vorrak
