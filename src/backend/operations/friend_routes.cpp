/*
 * Lists, adds and removes a player's friends, each within the transaction of the Call it is given.
 * Since either player's id may be in either column of a friends row, the queries look at both.
 * Friends from the social network are worked out when the list is read; they have no row in that
 * table and do not count towards the limit.
 */
#include "backend/accounts/accounts.h"
#include "backend/refusal.h"
#include "backend/routes.h"
#include "net/backend/client_operations.h"

namespace vorrak::backend {
namespace {

constexpr int kMostFriends = 1000;

// A friendship is one row, made by whichever of the two added the other, and both see it.
bool AreFriends(const Call& call, const std::string& other) {
  // If A added B the row is (A, B): A's request matches the first half of the condition, and B's
  // the second.
  return call.database.QueryValue<int>(
             "SELECT COUNT(*) FROM friends WHERE (account_id = ? AND friend_id = ?) OR"
             " (account_id = ? AND friend_id = ?)",
             call.playerId, other, other, call.playerId) > 0;
}

FriendList ServeFriends(const Call& call, const GetFriends& request) {
  std::vector<FriendInfo> friends;
  // UNION drops duplicates, so someone who is both an added and a social friend is listed once.
  // The last SELECT finds accounts whose social id is among the player's social friends, and `? =
  // 1` empties it when includeSocial is false. Accounts without a name key sort first, and the id
  // settles ties.
  for (const auto& [id, name, socialId] : call.database.Query<std::string, std::string, std::string>(
           "SELECT id, display_name, social_id FROM accounts WHERE id IN ("
           " SELECT friend_id FROM friends WHERE account_id = ? UNION"
           " SELECT account_id FROM friends WHERE friend_id = ? UNION"
           " SELECT id FROM social_friends JOIN accounts USING (social_id) WHERE account_id = ? AND ? = 1"
           ") ORDER BY COALESCE(display_name_key, ''), id",
           call.playerId, call.playerId, call.playerId, int64_t{request.includeSocial})) {
    friends.push_back({id, name, socialId});
  }
  return {friends};
}

FriendAdded ServeAddFriend(const Call& call, const AddFriend& request) {
  const Account added = Accounts(call).Lookup(request.displayName, request.email);
  // Comes before the limit, so that adding an existing friend answers false even when the list is
  // full. It also finds a row made by the other player, which the ON CONFLICT below does not
  // cover, as (B, A) is not the same row as (A, B).
  if (AreFriends(call, added.info.playerId)) return {false};
  // Counts friendships from both sides, so being added by others fills the list too. With 999 one
  // more is accepted; with 1000 it is refused.
  if (call.database.QueryValue<int>("SELECT COUNT(*) FROM friends WHERE account_id = ? OR friend_id = ?",
                                    call.playerId, call.playerId) >= kMostFriends) {
    throw Refusal(ErrorCode::TooManyFriends, "The friend list is full");
  }
  return {call.database.Execute(
              "INSERT INTO friends (account_id, friend_id) VALUES (?, ?) ON CONFLICT DO NOTHING",
              call.playerId, added.info.playerId) == 1};
}

// Either of the two ends the friendship for both.
Done ServeRemoveFriend(const Call& call, const RemoveFriend& request) {
  // Removing someone who is not a friend deletes nothing and still succeeds.
  call.database.Execute(
      "DELETE FROM friends WHERE (account_id = ? AND friend_id = ?) OR (account_id = ? AND friend_id = ?)",
      call.playerId, request.playerId, request.playerId, call.playerId);
  return {};
}

}  // namespace

void AddFriendRoutes(Routes& routes) {
  routes.ForPlayers(ServeFriends, Effect::Read);
  routes.ForPlayers(ServeAddFriend, Effect::Write);
  routes.ForPlayers(ServeRemoveFriend, Effect::Write);
}

}  // namespace vorrak::backend
