/*
 * Serves what a logged-in player's client may read and change: profile, inventory, statistics,
 * leaderboards, its own data, containers and purchases. The handlers take the player from the
 * call, and only the combined info accepts another player's id, for which it gives less. Money and
 * items go through Holdings, which locks the player for the transaction. What a client may write
 * is decided by the title, and the same rule sorts data into user data and read-only data when it
 * is read.
 */
#include "backend/accounts/accounts.h"
#include "backend/players/holdings.h"
#include "backend/players/player_data.h"
#include "backend/players/statistics.h"
#include "backend/refusal.h"
#include "backend/routes.h"
#include "net/backend/client_operations.h"

namespace vorrak::backend {
namespace {

constexpr int kLargestPage = 100;

CombinedInfo ServeCombinedInfo(const Call& call, const GetCombinedInfo& request) {
  // Without an id the caller is meant. Naming one's own id has the same effect, because ownership
  // is decided by comparing the ids.
  const std::string& id = request.playerId.empty() ? call.playerId : request.playerId;
  const bool isOwn = id == call.playerId;
  // Comes before the other reads so that an unknown id is refused, whichever parts were asked for.
  const Account account = Accounts(call).Get(id);

  CombinedInfo info;
  if (request.account) info.account = account.InfoFor(call.playerId);
  if (request.statistics) info.statistics = ReadStatistics(call, id);
  // For another player these two parts are left empty without a refusal, so a client cannot take
  // an empty inventory as proof that the player owns nothing.
  if (isOwn && request.inventory) info.inventory = Holdings(call, id).Items();
  if (isOwn && request.currencies) info.currencies = Holdings(call, id).Balances();
  for (const auto& entry :
       ReadPlayerData(call, id, request.keys, isOwn ? Visibility::Private : Visibility::Public)) {
    // Each entry belongs to exactly one group. One whose group was not asked for is dropped, not
    // moved to the other.
    if (call.title.ClientMayWrite(entry.first)) {
      if (request.userData) info.userData.insert(entry);
    } else if (request.readOnlyData) {
      info.readOnlyData.insert(entry);
    }
  }
  return info;
}

Inventory ServeInventory(const Call& call, const GetInventory&) {
  Holdings holdings(call, call.playerId);
  return {holdings.Items(), holdings.Balances()};
}

Statistics ServeStatistics(const Call& call, const GetStatistics&) {
  return {ReadStatistics(call, call.playerId)};
}

Leaderboard ServeLeaderboard(const Call& call, const GetLeaderboard& request) {
  // Bounds the work of a single request: 100 entries are served, 101 are refused.
  RequireRange("count", request.count, 1, kLargestPage);
  return ReadLeaderboard(call, request.statistic, request.start, request.count);
}

Leaderboard ServeLeaderboardAroundMe(const Call& call, const GetLeaderboardAroundMe& request) {
  RequireRange("count", request.count, 1, kLargestPage);
  return ReadLeaderboardAround(call, request.statistic, Accounts(call).Get(call.playerId).info,
                               request.count);
}

void RequireClientKey(const Call& call, const std::string& key) {
  if (!call.title.ClientMayWrite(key)) {
    throw Refusal(ErrorCode::KeyNotWritable, fmt::format("Only the servers may write \"{}\"", key));
  }
}

Done ServeUpdateUserData(const Call& call, const UpdateUserData& request) {
  // All keys, written and removed, are checked before the first change, so a request with one
  // forbidden key changes nothing.
  for (const auto& [key, value] : request.data) RequireClientKey(call, key);
  for (const std::string& key : request.keysToRemove) RequireClientKey(call, key);
  // Removal comes first, so a key that is both removed and written ends up with its new value. In
  // the opposite order it would be lost.
  RemovePlayerData(call, call.playerId, request.keysToRemove);
  WritePlayerData(call, call.playerId, request.data,
                  request.isPublic ? Visibility::Public : Visibility::Private);
  return {};
}

Granted ServeUnlockContainer(const Call& call, const UnlockContainer& request) {
  call.title.RequireCatalog(request.catalog);
  return Holdings(call, call.playerId).Unlock(request.itemId);
}

Granted ServePurchase(const Call& call, const Purchase& request) {
  call.title.RequireCatalog(request.catalog);
  // The price is the one the client saw. Buy compares it with the catalogue and refuses a
  // difference, so the client can neither set a price nor be charged one it did not expect.
  return Holdings(call, call.playerId).Buy(request.itemId, request.currency, request.price);
}

}  // namespace

// The effect tells whether a handler changes stored data, so it has to be revised when a reading
// handler starts to write.
void AddPlayerRoutes(Routes& routes) {
  routes.ForPlayers(ServeCombinedInfo, Effect::Read);
  routes.ForPlayers(ServeInventory, Effect::Read);
  routes.ForPlayers(ServeStatistics, Effect::Read);
  routes.ForPlayers(ServeLeaderboard, Effect::Read);
  routes.ForPlayers(ServeLeaderboardAroundMe, Effect::Read);
  routes.ForPlayers(ServeUpdateUserData, Effect::Write);
  routes.ForPlayers(ServeUnlockContainer, Effect::Write);
  routes.ForPlayers(ServePurchase, Effect::Write);
}

}  // namespace vorrak::backend
