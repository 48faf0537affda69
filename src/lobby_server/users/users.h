#pragma once

#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "content/player/player_loadout_data.h"
#include "engine/bit_stream.h"
#include "engine/clock.h"
#include "engine/event.h"

namespace vorrak {

// A player who has announced themselves, or a bot in a room. Rooms, parties and invitations share it.
struct User : std::enable_shared_from_this<User> {
  static std::shared_ptr<User> Human(std::string id, std::string name, Peer peer);
  // A bot is always ready, and its identity is in its loadout alone.
  static std::shared_ptr<User> Bot(PlayerLoadoutData loadout);

  void UpdateEntryTime() { entryTime = Time::LocalNow(); }

  bool isBot = false;
  bool isReady = false;
  bool isInMatch = false;
  bool isInMatchmaking = false;
  std::string name;
  std::string id;
  // Changed through Users::Reconnect.
  Peer peer;
  // The last one sent.
  std::optional<PlayerLoadoutData> loadout;
  DateTime entryTime = Time::LocalNow();
};

using UserList = std::vector<std::shared_ptr<User>>;

// The connections of the humans among them, in order.
std::vector<Peer> PeersOf(const UserList& users);
UserList NotInMatch(UserList users);

// The registered users, by account and by connection.
class Users : public Object {
 public:
  // Refuses an account or a connection that has a user already.
  bool Add(const std::shared_ptr<User>& user);
  bool Remove(User& user);
  void Reconnect(User& user, Peer peer);

  std::shared_ptr<User> GetWithID(const std::string& id) const;
  std::shared_ptr<User> GetWithPeer(Peer peer) const;
  // The sender's user, provided that it is the account which the call claims to act for.
  std::shared_ptr<User> GetActing(Peer sender, std::string_view claimedId) const;
  std::size_t Count() const { return byId.size(); }

  Event<User&> UserAdded;
  // While it can still be found.
  Event<User&> UserRemoved;

 private:
  std::unordered_map<std::string, std::shared_ptr<User>> byId;
  std::map<Peer, std::shared_ptr<User>> byPeer;
};

}  // namespace vorrak
