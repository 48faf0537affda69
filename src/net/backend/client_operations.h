// What a player's client may ask of the backend. Each struct is the request; `Answer` is what a success
// brings.
#pragma once

#include "net/backend/records.h"
#include "net/connect_token.h"

namespace vorrak::backend {

// The three logins and Register replace the session. BackendClient fills in every `titleId`.

struct LoginWithDevice {
  static constexpr auto kPath = "/client/login-with-device";
  using Answer = Login;
  std::string deviceId;
  std::string deviceModel;
  std::string operatingSystem;
  bool createAccount = false;
  std::string titleId;
};
BOOST_DESCRIBE_STRUCT(LoginWithDevice, (), (deviceId, deviceModel, operatingSystem, createAccount, titleId))

// A wrong address and a wrong password both fail with status 401.
struct LoginWithEmail {
  static constexpr auto kPath = "/client/login-with-email";
  using Answer = Login;
  std::string email;
  std::string password;
  std::string titleId;
};
BOOST_DESCRIBE_STRUCT(LoginWithEmail, (), (email, password, titleId))

// Fails with AccountNotFound when the social account is linked to none and none is to be created.
struct LoginWithSocial {
  static constexpr auto kPath = "/client/login-with-social";
  using Answer = Login;
  std::string token;
  bool createAccount = false;
  // Keeps the present session when the account turns out to exist. Not sent.
  bool onlyIfCreated = false;
  std::string titleId;
};
BOOST_DESCRIBE_STRUCT(LoginWithSocial, (), (token, createAccount, titleId))

// User names have 3 to 25 characters, passwords 6 to 100.
struct Register {
  static constexpr auto kPath = "/client/register";
  using Answer = Login;
  std::string email;
  std::string username;
  std::string password;
  std::string titleId;
};
BOOST_DESCRIBE_STRUCT(Register, (), (email, username, password, titleId))

// Gives the logged-in account these credentials, in place of any it had.
struct AddCredentials {
  static constexpr auto kPath = "/client/add-credentials";
  using Answer = AccountInfo;
  std::string email;
  std::string username;
  std::string password;
};
BOOST_DESCRIBE_STRUCT(AddCredentials, (), (email, username, password))

// Display names have 3 to 25 characters and are unique, letter case aside.
struct SetDisplayName {
  static constexpr auto kPath = "/client/set-display-name";
  using Answer = AccountInfo;
  std::string displayName;
};
BOOST_DESCRIBE_STRUCT(SetDisplayName, (), (displayName))

// Finds the account by the first field that is not empty; with none, the caller's own.
struct GetAccountInfo {
  static constexpr auto kPath = "/client/get-account-info";
  using Answer = AccountInfo;
  std::string playerId;
  std::string displayName;
  std::string email;
};
BOOST_DESCRIBE_STRUCT(GetAccountInfo, (), (playerId, displayName, email))

struct LinkSocial {
  static constexpr auto kPath = "/client/link-social";
  using Answer = Done;
  std::string token;
};
BOOST_DESCRIBE_STRUCT(LinkSocial, (), (token))

struct UnlinkSocial {
  static constexpr auto kPath = "/client/unlink-social";
  using Answer = Done;
};
BOOST_DESCRIBE_STRUCT(UnlinkSocial, (), ())

// Fails when the device belongs to another account.
struct LinkDevice {
  static constexpr auto kPath = "/client/link-device";
  using Answer = Done;
  std::string deviceId;
  std::string deviceModel;
  std::string operatingSystem;
};
BOOST_DESCRIBE_STRUCT(LinkDevice, (), (deviceId, deviceModel, operatingSystem))

// Fails when the device is not this account's.
struct UnlinkDevice {
  static constexpr auto kPath = "/client/unlink-device";
  using Answer = Done;
  std::string deviceId;
};
BOOST_DESCRIBE_STRUCT(UnlinkDevice, (), (deviceId))

// Needs no login.
struct SendRecoveryEmail {
  static constexpr auto kPath = "/client/send-recovery-email";
  using Answer = Done;
  std::string email;
  std::string titleId;
};
BOOST_DESCRIBE_STRUCT(SendRecoveryEmail, (), (email, titleId))

struct FriendList {
  std::optional<std::vector<FriendInfo>> friends;
};
BOOST_DESCRIBE_STRUCT(FriendList, (), (friends))

struct GetFriends {
  static constexpr auto kPath = "/client/get-friends";
  using Answer = FriendList;
  bool includeSocial = false;
};
BOOST_DESCRIBE_STRUCT(GetFriends, (), (includeSocial))

struct FriendAdded {
  bool created = false;  // false when the friend was on the list already
};
BOOST_DESCRIBE_STRUCT(FriendAdded, (), (created))

// By display name or else by e-mail. Only the caller's own list changes.
struct AddFriend {
  static constexpr auto kPath = "/client/add-friend";
  using Answer = FriendAdded;
  std::string displayName;
  std::string email;
};
BOOST_DESCRIBE_STRUCT(AddFriend, (), (displayName, email))

struct RemoveFriend {
  static constexpr auto kPath = "/client/remove-friend";
  using Answer = Done;
  std::string playerId;
};
BOOST_DESCRIBE_STRUCT(RemoveFriend, (), (playerId))

struct CatalogEntries {
  std::vector<CatalogEntry> items;
};
BOOST_DESCRIBE_STRUCT(CatalogEntries, (), (items))

struct GetCatalog {
  static constexpr auto kPath = "/client/get-catalog";
  using Answer = CatalogEntries;
  std::string catalog;
};
BOOST_DESCRIBE_STRUCT(GetCatalog, (), (catalog))

// What was not asked for is empty.
struct CombinedInfo {
  AccountInfo account;
  std::vector<ItemInstance> inventory;
  TextMap userData;      // the keys that the client writes
  TextMap readOnlyData;  // the keys that the servers own
  Amounts statistics;
  Amounts currencies;
};
BOOST_DESCRIBE_STRUCT(CombinedInfo, (), (account, inventory, userData, readOnlyData, statistics, currencies))

// Of another player it tells only the account, the statistics and the public user data.
struct GetCombinedInfo {
  static constexpr auto kPath = "/client/get-combined-info";
  using Answer = CombinedInfo;
  std::string playerId;  // empty for the caller
  bool account = false;
  bool inventory = false;
  bool userData = false;
  bool readOnlyData = false;
  bool statistics = false;
  bool currencies = false;
  Names keys;  // limits both kinds of data; empty for all
};
BOOST_DESCRIBE_STRUCT(GetCombinedInfo, (),
                      (playerId, account, inventory, userData, readOnlyData, statistics, currencies, keys))

struct GetInventory {
  static constexpr auto kPath = "/client/get-inventory";
  using Answer = Inventory;
};
BOOST_DESCRIBE_STRUCT(GetInventory, (), ())

struct GetStatistics {
  static constexpr auto kPath = "/client/get-statistics";
  using Answer = Statistics;
};
BOOST_DESCRIBE_STRUCT(GetStatistics, (), ())

struct GetTitleData {
  static constexpr auto kPath = "/client/get-title-data";
  using Answer = Data;
  Names keys;  // empty for all
};
BOOST_DESCRIBE_STRUCT(GetTitleData, (), (keys))

struct GetLeaderboard {
  static constexpr auto kPath = "/client/get-leaderboard";
  using Answer = Leaderboard;
  std::string statistic;
  int start = 0;
  int count = 0;  // at most 100
};
BOOST_DESCRIBE_STRUCT(GetLeaderboard, (), (statistic, start, count))

// A caller who is not on the board comes last, with the value 0.
struct GetLeaderboardAroundMe {
  static constexpr auto kPath = "/client/get-leaderboard-around-me";
  using Answer = Leaderboard;
  std::string statistic;
  int count = 1;
};
BOOST_DESCRIBE_STRUCT(GetLeaderboardAroundMe, (), (statistic, count))

// Merges into the caller's data. Naming one key that the servers own fails the whole request.
struct UpdateUserData {
  static constexpr auto kPath = "/client/update-user-data";
  using Answer = Done;
  TextMap data;
  bool isPublic = false;
  Names keysToRemove;
};
BOOST_DESCRIBE_STRUCT(UpdateUserData, (), (data, isPublic, keysToRemove))

// Spends one use of the container and answers with what it held.
struct UnlockContainer {
  static constexpr auto kPath = "/client/unlock-container";
  using Answer = Granted;
  std::string itemId;
  std::string catalog;
};
BOOST_DESCRIBE_STRUCT(UnlockContainer, (), (itemId, catalog))

struct Purchase {
  static constexpr auto kPath = "/client/purchase";
  using Answer = Granted;
  std::string itemId;
  std::string catalog;
  std::string currency;
  int price = 0;  // what the player was shown; it must still be the catalogue's
};
BOOST_DESCRIBE_STRUCT(Purchase, (), (itemId, catalog, currency, price))

struct IssuedToken {
  std::string token;  // ConnectToken::ToText
};
BOOST_DESCRIBE_STRUCT(IssuedToken, (), (token))

// BackendClient::Tokens sends this.
struct GetConnectToken {
  static constexpr auto kPath = "/client/get-connect-token";
  using Answer = IssuedToken;
  Audience audience = Audience::Lobby;
};
BOOST_DESCRIBE_STRUCT(GetConnectToken, (), (audience))

struct ScriptError {
  std::string message;
  std::string stackTrace;
};
BOOST_DESCRIBE_STRUCT(ScriptError, (), (message, stackTrace))

struct ScriptRun {
  std::optional<std::string> result;
  std::optional<ScriptError> error;
  Names logs;
};
BOOST_DESCRIBE_STRUCT(ScriptRun, (), (result, error, logs))

// The backend has no functions, so every run ends in a script error.
struct RunScript {
  static constexpr auto kPath = "/client/run-script";
  using Answer = ScriptRun;
  std::string function;
  TextMap parameters;
};
BOOST_DESCRIBE_STRUCT(RunScript, (), (function, parameters))

}  // namespace vorrak::backend
