// What a holder of the server key may ask of the backend. Each struct is the request; `Answer` is what a
// success brings.
#pragma once

#include "net/backend/records.h"

namespace vorrak::backend {

struct GetUserData {
  static constexpr auto kPath = "/server/get-user-data";
  using Answer = Data;
  std::string playerId;
  Names keys;  // empty for all
};
BOOST_DESCRIBE_STRUCT(GetUserData, (), (playerId, keys))

// Merges; keys that are not named keep their values.
struct UpdatePlayerData {
  static constexpr auto kPath = "/server/update-player-data";
  using Answer = Done;
  std::string playerId;
  TextMap data;
  Names keysToRemove;
};
BOOST_DESCRIBE_STRUCT(UpdatePlayerData, (), (playerId, data, keysToRemove))

struct GetUserInventory {
  static constexpr auto kPath = "/server/get-user-inventory";
  using Answer = Inventory;
  std::string playerId;
};
BOOST_DESCRIBE_STRUCT(GetUserInventory, (), (playerId))

// Bundles are expanded; containers stay closed.
struct GrantItem {
  static constexpr auto kPath = "/server/grant-item";
  using Answer = Granted;
  std::string playerId;
  std::string itemId;
};
BOOST_DESCRIBE_STRUCT(GrantItem, (), (playerId, itemId))

struct GrantItemsToUsers {
  static constexpr auto kPath = "/server/grant-items-to-users";
  using Answer = Done;
  std::map<std::string, Names> playersByItem;
  // A statistic with seasons: each player is given these once in its current season, however often they
  // are asked for. A statistic without seasons, or none, leaves every request to be given.
  std::string oncePerSeasonOf;
};
BOOST_DESCRIBE_STRUCT(GrantItemsToUsers, (), (playersByItem, oncePerSeasonOf))

struct UpdateInventoryItemData {
  static constexpr auto kPath = "/server/update-inventory-item-data";
  using Answer = Done;
  std::string playerId;
  std::string instanceId;
  TextMap data;
};
BOOST_DESCRIBE_STRUCT(UpdateInventoryItemData, (), (playerId, instanceId, data))

// An instance that is left with no use is gone, with its custom data.
struct ModifyItemUses {
  static constexpr auto kPath = "/server/modify-item-uses";
  using Answer = Done;
  std::string playerId;
  std::string instanceId;
  int amount = 0;
};
BOOST_DESCRIBE_STRUCT(ModifyItemUses, (), (playerId, instanceId, amount))

struct AddCurrency {
  static constexpr auto kPath = "/server/add-currency";
  using Answer = Done;
  std::string playerId;
  std::string currency;
  int amount = 0;
};
BOOST_DESCRIBE_STRUCT(AddCurrency, (), (playerId, currency, amount))

struct SubtractCurrency {
  static constexpr auto kPath = "/server/subtract-currency";
  using Answer = Done;
  std::string playerId;
  std::string currency;
  int amount = 0;
};
BOOST_DESCRIBE_STRUCT(SubtractCurrency, (), (playerId, currency, amount))

struct GetUserStatistics {
  static constexpr auto kPath = "/server/get-user-statistics";
  using Answer = Statistics;
  std::string playerId;
  Names names;  // empty for all
};
BOOST_DESCRIBE_STRUCT(GetUserStatistics, (), (playerId, names))

struct UpdateUserStatistics {
  static constexpr auto kPath = "/server/update-user-statistics";
  using Answer = Done;
  std::string playerId;
  Amounts statistics;
};
BOOST_DESCRIBE_STRUCT(UpdateUserStatistics, (), (playerId, statistics))

// A page past the end is empty.
struct GetLeaderboardPage {
  static constexpr auto kPath = "/server/get-leaderboard-page";
  using Answer = Leaderboard;
  std::string statistic;
  int start = 0;
  int count = 0;  // at most 1,000
};
BOOST_DESCRIBE_STRUCT(GetLeaderboardPage, (), (statistic, start, count))

struct ItemChange {
  std::string instanceId;
  // The custom data that the decision was based on; an empty value stands for an absent key. When the item
  // holds something else by now, the request fails with ItemChanged.
  TextMap expectedData;
  int usesChange = 0;
  TextMap data;
  // The uses that the decision was based on, when it rests on them; otherwise as `expectedData`.
  std::optional<int> expectedUses;
};
BOOST_DESCRIBE_STRUCT(ItemChange, (), (instanceId, expectedData, usesChange, data, expectedUses))

// Several changes to one player that all happen or all do not: a card's level with its price and copies, or
// a reward with the timer that it spends. It fails with InsufficientFunds, NotEnoughUses, ItemChanged,
// DataChanged or AlreadyOwned.
struct ChangePlayer {
  static constexpr auto kPath = "/server/change-player";
  using Answer = Granted;
  std::string playerId;
  Amounts currencyChanges;  // signed
  std::vector<ItemChange> itemChanges;
  Names grants;  // catalogue item ids
  TextMap data;
  // The player data that the decision was based on, as ItemChange::expectedData is for an item. With the
  // timer or count that a reward spends here, the reward is given once, whoever asks and however often.
  TextMap expectedData;
  // Catalogue item ids that the player must not hold yet, such as a bundle that is given once.
  Names notOwned;
};
BOOST_DESCRIBE_STRUCT(ChangePlayer, (),
                      (playerId, currencyChanges, itemChanges, grants, data, expectedData, notOwned))

}  // namespace vorrak::backend
