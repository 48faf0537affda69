/*
 * Registers lobby users under two keys, account id and connection, with both maps sharing the same
 * objects. Add fills both maps or neither, Remove clears both, and Reconnect moves a user to
 * another key in the connection map alone. GetActing builds on the connection lookup and gives
 * null both for an unknown sender and for an id that is not the sender's own.
 */
#include "lobby_server/users/users.h"

#include "lobby_server/lookup.h"

namespace vorrak {

std::shared_ptr<User> User::Human(std::string id, std::string name, Peer peer) {
  const auto user = std::make_shared<User>();
  user->id = std::move(id);
  user->name = std::move(name);
  user->peer = peer;
  return user;
}

std::shared_ptr<User> User::Bot(PlayerLoadoutData loadout) {
  const auto bot = std::make_shared<User>();
  bot->isBot = true;
  bot->isReady = true;
  bot->loadout = std::move(loadout);
  return bot;
}

std::vector<Peer> PeersOf(const UserList& users) {
  std::vector<Peer> peers;
  for (const auto& user : users) {
    if (!user->isBot) peers.push_back(user->peer);
  }
  return peers;
}

UserList NotInMatch(UserList users) {
  std::erase_if(users, [](const auto& user) { return user->isInMatch; });
  return users;
}

bool Users::Add(const std::shared_ptr<User>& user) {
  if (byId.contains(user->id) || byPeer.contains(user->peer)) return false;
  byId[user->id] = user;
  byPeer[user->peer] = user;
  UserAdded.Raise(*user);
  return true;
}

bool Users::Remove(User& user) {
  UserRemoved.Raise(user);
  // Holds the user through both erases, so that its id can still be read for the second one even
  // if the maps had the last references.
  const std::shared_ptr<User> stored = GetWithID(user.id);
  if (!stored) return false;
  byPeer.erase(stored->peer);
  byId.erase(stored->id);
  return true;
}

void Users::Reconnect(User& user, Peer peer) {
  // The old key is read from the user, so this must come before user.peer is overwritten, or the
  // old connection would still lead to the user.
  byPeer.erase(user.peer);
  byPeer[peer] = user.shared_from_this();
  user.peer = peer;
  user.UpdateEntryTime();
}

std::shared_ptr<User> Users::GetWithID(const std::string& id) const {
  return Lookup(byId, id);
}

std::shared_ptr<User> Users::GetWithPeer(Peer peer) const {
  return Lookup(byPeer, peer);
}

std::shared_ptr<User> Users::GetActing(Peer sender, std::string_view claimedId) const {
  std::shared_ptr<User> user = GetWithPeer(sender);
  return user && user->id == claimedId ? user : nullptr;
}

}  // namespace vorrak
