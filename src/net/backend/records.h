// The records that the backend's answers are made of.
#pragma once

#include <boost/describe/class.hpp>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vorrak::backend {

using UtcSeconds = std::chrono::sys_seconds;
using Names = std::vector<std::string>;
using TextMap = std::map<std::string, std::string>;
using Amounts = std::map<std::string, int>;  // by currency code or statistic name

// The answer of an operation that only succeeds or fails.
struct Done {};
BOOST_DESCRIBE_STRUCT(Done, (), ())

struct Login {
  std::string playerId;
  bool newlyCreated = false;
  UtcSeconds created;
  std::string displayName;  // empty until one is set
  std::string ticket;       // the session's secret; BackendClient keeps it
};
BOOST_DESCRIBE_STRUCT(Login, (), (playerId, newlyCreated, created, displayName, ticket))

// Texts that an account does not have are empty.
struct AccountInfo {
  std::string playerId;
  std::string username;
  std::string displayName;
  UtcSeconds created;
  std::string socialId;
  std::string email;  // told to the owner only
};
BOOST_DESCRIBE_STRUCT(AccountInfo, (), (playerId, username, displayName, created, socialId, email))

struct FriendInfo {
  std::string playerId;
  std::string displayName;
  std::string socialId;
};
BOOST_DESCRIBE_STRUCT(FriendInfo, (), (playerId, displayName, socialId))

// What a bundle or a container is sure to give. Its random draws are not told.
struct Contents {
  Names items;
  Amounts currencies;
};
BOOST_DESCRIBE_STRUCT(Contents, (), (items, currencies))

struct CatalogEntry {
  std::string itemId;
  std::string catalog;
  std::string name;
  std::string description;
  std::string itemClass;
  Names tags;
  bool stackable = false;
  Amounts prices;
  std::optional<Contents> bundle;     // given as soon as the item is
  std::optional<Contents> container;  // given when the player unlocks the item
};
BOOST_DESCRIBE_STRUCT(CatalogEntry, (),
                      (itemId, catalog, name, description, itemClass, tags, stackable, prices, bundle,
                       container))

// An item that a player owns or was just granted.
struct ItemInstance {
  std::string itemId;
  std::string instanceId;
  std::string itemClass;
  std::string catalog;
  std::optional<UtcSeconds> purchaseDate;  // of the latest grant
  std::optional<int> remainingUses;        // absent for a bundle that its grant used up
  std::optional<int> usesIncrementedBy;    // in the answer to a grant only
  int unitPrice = 0;                       // what was last paid for it; 0 when it was only ever granted
  TextMap customData;
};
BOOST_DESCRIBE_STRUCT(ItemInstance, (),
                      (itemId, instanceId, itemClass, catalog, purchaseDate, remainingUses, usesIncrementedBy,
                       unitPrice, customData))

// Lists each item id once, a bundle before what it held.
struct Granted {
  std::vector<ItemInstance> items;
};
BOOST_DESCRIBE_STRUCT(Granted, (), (items))

struct Inventory {
  std::vector<ItemInstance> items;  // oldest first
  Amounts currencies;               // every currency of the catalogue
};
BOOST_DESCRIBE_STRUCT(Inventory, (), (items, currencies))

// Keys that do not exist are left out.
struct Data {
  TextMap data;
};
BOOST_DESCRIBE_STRUCT(Data, (), (data))

struct Statistics {
  Amounts statistics;
};
BOOST_DESCRIBE_STRUCT(Statistics, (), (statistics))

struct LeaderboardEntry {
  std::string playerId;
  std::string displayName;
  int position = 0;  // the leader is 0
  int value = 0;
};
BOOST_DESCRIBE_STRUCT(LeaderboardEntry, (), (playerId, displayName, position, value))

struct Leaderboard {
  std::vector<LeaderboardEntry> entries;
  std::optional<UtcSeconds> nextReset;  // for a statistic that has seasons
};
BOOST_DESCRIBE_STRUCT(Leaderboard, (), (entries, nextReset))

}  // namespace vorrak::backend
