/*
 * Serves the game servers, which may read and change any player's data, items, currencies and
 * statistics. Each handler names its player in the request, so the id is checked against the
 * accounts before it is used. Changes to items and money go through HoldingsOf, which checks the
 * id and then takes the player's lock. Granting to many players and changing a player in several
 * ways at once depend on that lock being taken before they read the data on which they decide.
 */
#include <limits>

#include "backend/accounts/accounts.h"
#include "backend/players/holdings.h"
#include "backend/players/player_data.h"
#include "backend/players/statistics.h"
#include "backend/refusal.h"
#include "backend/routes.h"

namespace vorrak::backend {
namespace {

// Ten times what a player's client may ask for at once.
constexpr int kLargestPage = 1000;

// Refuses an id that is no account's.
const std::string& Known(const Call& call, const std::string& playerId) {
  // Called for its refusal alone; the account itself is not needed. The id is handed back so that
  // the check fits into the call that uses it.
  Accounts(call).Get(playerId);
  return playerId;
}

Holdings HoldingsOf(const Call& call, const std::string& playerId) {
  // Known runs first and so meets the constructor's condition that the account exists.
  return {call, Known(call, playerId)};
}

// Keeps adding and subtracting apart: a negative amount would turn one into the other. It also
// makes the negation in ServeSubtractCurrency fit, since the lowest int has no positive
// counterpart.
int NotNegative(int amount) {
  RequireRange("amount", amount, 0, std::numeric_limits<int>::max());
  return amount;
}

Data ServeUserData(const Call& call, const GetUserData& request) {
  return {ReadPlayerData(call, Known(call, request.playerId), request.keys, Visibility::Private)};
}

Done ServeUpdatePlayerData(const Call& call, const UpdatePlayerData& request) {
  // The id is checked here, once, before anything changes. Removal precedes writing, so a key
  // named in both keeps the new value.
  RemovePlayerData(call, Known(call, request.playerId), request.keysToRemove);
  WritePlayerData(call, request.playerId, request.data, Visibility::Private);
  return {};
}

Inventory ServeInventory(const Call& call, const GetUserInventory& request) {
  Holdings holdings = HoldingsOf(call, request.playerId);
  return {holdings.Items(), holdings.Balances()};
}

Granted ServeGrant(const Call& call, const GrantItem& request) {
  return HoldingsOf(call, request.playerId).Grant({request.itemId});
}

// The player-data key and value that mark a player as given the season's grants; nothing when the
// statistic has no seasons.
std::optional<std::pair<std::string, std::string>> SeasonMark(const Call& call,
                                                              const std::string& statistic) {
  if (statistic.empty()) return std::nullopt;
  const Season season = call.title.SeasonOf(statistic, call.now);
  if (!season.end) return std::nullopt;
  // For a statistic "Wins" in season 7 this is "WinsRewardedSeason" with the value "7". The next
  // season has another number, so the old mark no longer matches and is overwritten.
  return std::pair{statistic + "RewardedSeason", std::to_string(season.number)};
}

Done ServeGrantToMany(const Call& call, const GrantItemsToUsers& request) {
  // In the order of the players, so that two such requests cannot each wait for the other's locks.
  std::map<std::string, Names> itemsByPlayer;
  for (const auto& [itemId, playerIds] : request.playersByItem) {
    // Turns items with their players into players with their items: A for p1 and p2, and B for p1,
    // become p1 with A and B, and p2 with A. A player listed twice under an item gets it twice.
    for (const std::string& playerId : playerIds) itemsByPlayer[playerId].push_back(itemId);
  }
  const auto mark = SeasonMark(call, request.oncePerSeasonOf);
  for (const auto& [playerId, itemIds] : itemsByPlayer) {
    // Takes the lock before the mark is read. Otherwise two requests could both find it missing
    // and both grant.
    Holdings holdings = HoldingsOf(call, playerId);
    if (mark) {
      const TextMap marked = ReadPlayerData(call, playerId, {mark->first}, Visibility::Private);
      // The mark belongs to the player and the statistic, not to the items. A second request in
      // the same season skips the player even if it brings other items.
      if (marked.contains(mark->first) && marked.at(mark->first) == mark->second) continue;
      WritePlayerData(call, playerId, {{mark->first, mark->second}}, Visibility::Private);
    }
    holdings.Grant(itemIds);
  }
  return {};
}

Done ServeItemData(const Call& call, const UpdateInventoryItemData& request) {
  HoldingsOf(call, request.playerId).ChangeItem({.instanceId = request.instanceId, .data = request.data});
  return {};
}

Done ServeItemUses(const Call& call, const ModifyItemUses& request) {
  HoldingsOf(call, request.playerId)
      .ChangeItem({.instanceId = request.instanceId, .usesChange = request.amount});
  return {};
}

Done ServeAddCurrency(const Call& call, const AddCurrency& request) {
  HoldingsOf(call, request.playerId).ChangeBalance(request.currency, NotNegative(request.amount));
  return {};
}

Done ServeSubtractCurrency(const Call& call, const SubtractCurrency& request) {
  HoldingsOf(call, request.playerId).ChangeBalance(request.currency, -NotNegative(request.amount));
  return {};
}

Statistics ServeStatistics(const Call& call, const GetUserStatistics& request) {
  return {OnlyNamed(ReadStatistics(call, Known(call, request.playerId)), request.names)};
}

Done ServeUpdateStatistics(const Call& call, const UpdateUserStatistics& request) {
  WriteStatistics(call, Known(call, request.playerId), request.statistics);
  return {};
}

Leaderboard ServeLeaderboard(const Call& call, const GetLeaderboardPage& request) {
  RequireRange("count", request.count, 1, kLargestPage);
  return ReadLeaderboard(call, request.statistic, request.start, request.count);
}

// Under the player's lock, so that of two requests that decided on the same data only the first is carried
// out.
void RequireUnchanged(const Call& call, const std::string& playerId, const TextMap& expected) {
  if (expected.empty()) return;
  Names keys;
  for (const auto& [key, value] : expected) keys.push_back(key);
  // Read now, under the lock that the caller already holds. Holdings must therefore be constructed
  // before this is called.
  const TextMap stored = ReadPlayerData(call, playerId, keys, Visibility::Private);
  for (const auto& [key, value] : expected) {
    const auto found = stored.find(key);
    // A key that is not stored is compared as well, not skipped, so an expectation about it can
    // fail.
    if ((found == stored.end() ? "" : found->second) != value) {
      throw Refusal(ErrorCode::DataChanged, "The player's data has changed in the meantime");
    }
  }
}

// Checks first, then changes, all under one lock. Nothing is undone by hand: when a later step is
// refused, the earlier ones are left to the transaction.
Granted ServeChangePlayer(const Call& call, const ChangePlayer& request) {
  Holdings holdings = HoldingsOf(call, request.playerId);
  RequireUnchanged(call, request.playerId, request.expectedData);
  // Has to precede the grants, or an item granted by this very request would count as owned
  // already.
  holdings.RequireNotOwned(request.notOwned);
  // Unlike the two currency operations this takes signed changes, so one request can charge one
  // currency and add another. ChangeBalance still refuses a balance below 0.
  for (const auto& [currency, change] : request.currencyChanges) holdings.ChangeBalance(currency, change);
  for (const ItemChange& change : request.itemChanges) holdings.ChangeItem(change);
  WritePlayerData(call, request.playerId, request.data, Visibility::Private);
  // Comes last, so that the item changes above apply to what the player had before the request.
  return holdings.Grant(request.grants);
}

}  // namespace

// Handlers that change stored data are registered as writes, the others as reads; a new handler
// has to be placed accordingly.
void AddServerRoutes(Routes& routes) {
  routes.ForServers(ServeUserData, Effect::Read);
  routes.ForServers(ServeInventory, Effect::Read);
  routes.ForServers(ServeStatistics, Effect::Read);
  routes.ForServers(ServeLeaderboard, Effect::Read);
  routes.ForServers(ServeUpdatePlayerData, Effect::Write);
  routes.ForServers(ServeGrant, Effect::Write);
  routes.ForServers(ServeGrantToMany, Effect::Write);
  routes.ForServers(ServeItemData, Effect::Write);
  routes.ForServers(ServeItemUses, Effect::Write);
  routes.ForServers(ServeAddCurrency, Effect::Write);
  routes.ForServers(ServeSubtractCurrency, Effect::Write);
  routes.ForServers(ServeUpdateStatistics, Effect::Write);
  routes.ForServers(ServeChangePlayer, Effect::Write);
}

}  // namespace vorrak::backend
