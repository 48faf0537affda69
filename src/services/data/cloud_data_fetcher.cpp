/*
 * Translates calls for player data into backend operations, and the backend's answers into the
 * game's own records. Requests go out through AskBackend, which turns a failure into text for the
 * player before the caller's error callback sees it. CloudDataFactory converts catalog items,
 * inventory, user data and leaderboard rows on the way back. FetchUserData, FetchUserCurrencies
 * and FetchCombinedData share GetCombinedData and differ in the parts they request and in what
 * they pick from the answer. No answer is kept here; it goes straight to the caller's callback.
 */
#include "services/data/cloud_data_fetcher.h"

#include "content/cloud/cloud_data_factory.h"
#include "core/log.h"
#include "engine/engine.h"
#include "net/backend/client_operations.h"
#include "services/backend_request.h"

namespace vorrak {

VORRAK_TYPE(CloudDataFetcher);

void CombinedUserData::Describe(Type<CombinedUserData>& type) {
  type.Field("id", &CombinedUserData::id)
      .Field("displayName", &CombinedUserData::displayName)
      .Field("currencies", &CombinedUserData::currencies)
      .Field("stats", &CombinedUserData::stats)
      .Field("inventory", &CombinedUserData::inventory)
      .Field("data", &CombinedUserData::data);
}

// Wraps the caller's callback so that a failure is logged first and then passed on. The prefix
// goes to the log alone: the caller receives the bare text, which may be shown to the player as it
// is.
ErrorCallback CloudDataFetcher::LoggedAs(std::string prefix, ErrorCallback error) {
  return {*this, [prefix = std::move(prefix), error = std::move(error)](const std::string& text) {
            Log::Message(prefix + text);
            error(text);
          }};
}

// The flags in `parts` decide which groups the backend is asked for, and they all start as false.
// A caller must therefore switch on every group that its success callback reads.
void CloudDataFetcher::GetCombinedData(Callback<backend::CombinedInfo> success, ErrorCallback error,
                                       CombinedParts parts, Keys userDataKeys, std::string playerId) {
  AskBackend(
      *this,
      backend::GetCombinedInfo{.playerId = std::move(playerId),
                               .account = parts.accountInfo,
                               .inventory = parts.inventory,
                               .userData = parts.userData,
                               .readOnlyData = parts.readOnlyData,
                               .statistics = parts.userStats,
                               .currencies = parts.virtualCurrency,
                               .keys = std::move(userDataKeys)},
      [success = std::move(success)](const backend::CombinedInfo& info) { success(info); }, std::move(error));
}

void CloudDataFetcher::FetchCatalog(std::string catalog, Callback<std::vector<CatalogItem>> success,
                                    ErrorCallback error) {
  AskBackend(
      *this, backend::GetCatalog{.catalog = std::move(catalog)},
      [success = std::move(success)](const backend::CatalogEntries& answer) {
        std::vector<CatalogItem> items;
        // Keeps the backend's order and yields one item for each entry; an empty catalog is a
        // success with an empty list.
        std::ranges::transform(answer.items, std::back_inserter(items), CloudDataFactory::GetCatalogItem);
        success(std::move(items));
      },
      LoggedAs("Error Fetching Catalog: ", std::move(error)));
}

void CloudDataFetcher::FetchUserData(Callback<TextMap> success, ErrorCallback error, std::string playerId,
                                     Keys keys) {
  // Both data groups are switched on because GetUserData builds its one map from the two of them.
  // Dropping either flag would lose those keys without any error.
  GetCombinedData({*this,
                   [success = std::move(success)](const backend::CombinedInfo& info) {
                     success(CloudDataFactory::GetUserData(info.userData, info.readOnlyData));
                   }},
                  std::move(error), {.userData = true, .readOnlyData = true}, std::move(keys),
                  std::move(playerId));
}

void CloudDataFetcher::FetchUserCurrencies(Callback<Amounts> success, ErrorCallback error) {
  // Asks for a combined answer with nothing but currencies in it. The key list and player id keep
  // their empty defaults, so this is about the logged-in player.
  GetCombinedData({*this, [success = std::move(success)](
                              const backend::CombinedInfo& info) { success(info.currencies); }},
                  std::move(error), {.virtualCurrency = true});
}

void CloudDataFetcher::FetchCombinedData(Callback<CombinedUserData> success, ErrorCallback error,
                                         std::string playerId) {
  // All six parts are requested, since the record below draws on each of them. The empty key list
  // stands for all keys, and only the player id is left to the caller.
  GetCombinedData({*this,
                   [success = std::move(success)](const backend::CombinedInfo& info) {
                     success({.id = info.account.playerId,
                              .displayName = info.account.displayName,
                              .currencies = info.currencies,
                              .stats = info.statistics,
                              .inventory = CloudDataFactory::GetInventoryItems(info.inventory),
                              .data = CloudDataFactory::GetUserData(info.userData, info.readOnlyData)});
                   }},
                  std::move(error),
                  {.accountInfo = true,
                   .inventory = true,
                   .userData = true,
                   .userStats = true,
                   .readOnlyData = true,
                   .virtualCurrency = true},
                  {}, std::move(playerId));
}

void CloudDataFetcher::FetchTitleData(Callback<TextMap> success, ErrorCallback error, Keys keys) {
  AskBackend(
      *this, backend::GetTitleData{.keys = std::move(keys)},
      [success = std::move(success)](const backend::Data& answer) { success(answer.data); },
      LoggedAs("Error with the Title Data fetch: ", std::move(error)));
}

void CloudDataFetcher::FetchLeaderboard(int startPos, int maxCount, std::string stat,
                                        Callback<Rows, std::optional<DateTime>> success,
                                        ErrorCallback error) {
  AskBackend(
      *this, backend::GetLeaderboard{.statistic = std::move(stat), .start = startPos, .count = maxCount},
      [success = std::move(success)](const backend::Leaderboard& board) {
        // A board without a reset time is still a success: the caller then gets its rows with an
        // empty optional.
        std::optional<DateTime> nextReset;
        if (board.nextReset) nextReset = *board.nextReset;
        success(CloudDataFactory::GetLeaderboardRows(board.entries), nextReset);
      },
      std::move(error));
}

void CloudDataFetcher::FetchPlayerLeaderboard(int maxCount, std::string stat, Callback<Rows> success,
                                              ErrorCallback error) {
  AskBackend(
      *this, backend::GetLeaderboardAroundMe{.statistic = std::move(stat), .count = maxCount},
      [success = std::move(success)](const backend::Leaderboard& board) {
        // Rows are converted as in FetchLeaderboard, but the board's reset time is not handed on.
        success(CloudDataFactory::GetLeaderboardRows(board.entries));
      },
      std::move(error));
}

void CloudDataFetcher::FetchUserInventory(Callback<Items> success, ErrorCallback error) {
  AskBackend(
      *this, backend::GetInventory{},
      [success = std::move(success)](const backend::Inventory& inventory) {
        success(CloudDataFactory::GetInventoryItems(inventory.items));
      },
      std::move(error));
}

void CloudDataFetcher::FetchUserStats(Callback<Amounts> success, ErrorCallback error) {
  AskBackend(
      *this, backend::GetStatistics{},
      [success = std::move(success)](const backend::Statistics& answer) { success(answer.statistics); },
      std::move(error));
}

void CloudDataFetcher::FetchFriends(Callback<std::vector<std::string>> success, ErrorCallback error) {
  AskBackend(
      *this, backend::GetFriends{},
      [success = std::move(success)](const backend::FriendList& list) {
        std::vector<std::string> names;
        // The backend may leave the list out altogether. That counts as having no friends, so the
        // caller gets an empty vector through `success`, not an error. value_or returns a new
        // vector, which the range loop keeps alive until it ends.
        for (const backend::FriendInfo& friendInfo :
             list.friends.value_or(std::vector<backend::FriendInfo>{}))
          names.push_back(friendInfo.displayName);
        success(std::move(names));
      },
      std::move(error));
}

// One callback serves both outcomes: an empty text on success, the player's error text on failure.
// It is copied into the success lambda, not moved as elsewhere, because the same call also passes
// it as the error callback and a moved-from one could lose the failure.
void CloudDataFetcher::UpdatePlayerData(TextMap data, Callback<std::string> finished,
                                        bool allowPublicViewing) {
  AskBackend(
      *this, backend::UpdateUserData{.data = std::move(data), .isPublic = allowPublicViewing},
      [finished](const backend::Done&) { finished(""); }, finished);
}

void CloudDataFetcher::UnlockContainer(std::string containerId, Callback<Items> success,
                                       ErrorCallback error) {
  AskBackend(
      *this,
      backend::UnlockContainer{.itemId = std::move(containerId), .catalog = data_keys::kCatalogVersion},
      [success = std::move(success)](const backend::Granted& granted) {
        // The granted items go through the same conversion as a fetched inventory, so callers can
        // treat both lists alike.
        success(CloudDataFactory::GetInventoryItems(granted.items));
      },
      std::move(error));
}

// The run's report goes to the log in every build: it is only ever asked for while debugging the scripts.
void CloudDataFetcher::ExecuteCloudScript(std::string functionName, TextMap parameters, Callback<> success,
                                          ErrorCallback error) {
  // A run that reports an error of its own is still an answered request: the message and stack
  // trace are logged and `success` is called. `error` hears of failures of the request itself. The
  // script's result is logged and not handed to the caller.
  AskBackend(
      *this, backend::RunScript{.function = std::move(functionName), .parameters = std::move(parameters)},
      [success = std::move(success)](const backend::ScriptRun& run) {
        LogInfo("{}", run.result.value_or(""));
        if (run.result) LogInfo("Result type: text");
        if (run.error) {
          LogInfo("{}", run.error->message);
          LogInfo("{}", run.error->stackTrace);
        } else {
          LogInfo("No error");
        }
        // Script text is passed as an argument and not as the format, so braces in it are printed
        // as they stand.
        for (const std::string& line : run.logs) LogInfo("{}", line);
        success();
      },
      std::move(error));
}

}  // namespace vorrak
