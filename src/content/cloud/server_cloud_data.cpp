/*
 * Turns calls about a player's data into typed backend operations and passes the outcome to the
 * caller's callback. Reads go through Ask, which converts the answer into the game's types, and
 * writes go through Change, which reports only an error text. Both end in Send, as does the
 * leaderboard request, so failures are logged in one place. The functions return before the
 * outcome is known, so work that depends on it belongs in the callback.
 */
#include "content/cloud/server_cloud_data.h"

#include "content/cloud/cloud_data_factory.h"
#include "core/log.h"
#include "net/backend/backend_server_client.h"

namespace vorrak {
namespace {

// Many callers pass no callback, so every failure is also logged.
template <class Operation, class OnAnswer, class OnFailure>
void Send(const Operation& operation, OnAnswer onAnswer, OnFailure onFailure) {
  BackendServerClient& client = BackendServerClient::Current();
  client.Send(operation, {client, std::move(onAnswer)}, {client, [onFailure](const backend::Error& error) {
                                                           // The operation's path tells which request failed.
                                                           // The caller's handler gets the same formatted error
                                                           // as the log.
                                                           Log::Warning("{} failed: {}", Operation::kPath,
                                                                        error.Formatted());
                                                           onFailure(error.Formatted());
                                                         }});
}

template <class Operation, class Data, class Convert>
void Ask(const Operation& operation, ServerCloudData::Answer<Data> done, Convert convert) {
  // `done` is copied into both handlers because either may be the one that runs. std::invoke lets
  // `convert` be a lambda or a pointer to a member of the answer, such as `&backend::Data::data`.
  // On failure the caller gets only nullopt, and the reason is found in the log.
  Send(
      operation, [done, convert](const Operation::Answer& answer) { done(std::invoke(convert, answer)); },
      [done](const std::string&) { done(std::nullopt); });
}

template <class Operation>
void Change(const Operation& operation, ServerCloudData::Completion done) {
  // The success handler ignores the answer and reports an empty error. `done` itself serves as the
  // failure handler, since it already takes the error text.
  Send(operation, [done] { done(""); }, done);
}

}  // namespace

void ServerCloudData::GetUserData(const std::string& playerId, Answer<TextMap> success, Names keys) {
  // The pointer to member hands over the answer's map as it is, without a conversion step.
  Ask(backend::GetUserData{playerId, std::move(keys)}, std::move(success), &backend::Data::data);
}

void ServerCloudData::UpdatePlayerData(const std::string& playerId, TextMap data, Completion success) {
  Change(backend::UpdatePlayerData{playerId, std::move(data)}, std::move(success));
}

void ServerCloudData::GetUserInventory(const std::string& playerId,
                                       Answer<std::vector<InventoryItem>> success) {
  Ask(backend::GetUserInventory{playerId}, std::move(success), [](const backend::Inventory& inventory) {
    // Runs only on success, so an empty list means that the player owns nothing, while a failed
    // request gives nullopt.
    return CloudDataFactory::GetInventoryItems(inventory.items);
  });
}

void ServerCloudData::GrantItem(const std::string& playerId, const std::string& itemId,
                                Answer<Names> success) {
  Ask(backend::GrantItem{playerId, itemId}, std::move(success), [](const backend::Granted& granted) {
    Names ids;
    // Collects the catalogue ids, not the instance ids. Calls that take an `itemInstanceId` need
    // the latter, which GetUserInventory provides.
    for (const backend::ItemInstance& item : granted.items) ids.push_back(item.itemId);
    return ids;
  });
}

void ServerCloudData::GrantItemsToUsers(std::map<std::string, Names> rewardToPlayers, Completion success,
                                        std::string oncePerSeasonOf) {
  // All players' rewards travel in one operation, so `success` is called for the whole batch and
  // not for each player.
  Change(backend::GrantItemsToUsers{std::move(rewardToPlayers), std::move(oncePerSeasonOf)},
         std::move(success));
}

void ServerCloudData::UpdateInventoryItemData(const std::string& playerId, const std::string& itemInstanceId,
                                              TextMap data, Completion success) {
  // Addresses one owned instance, so two instances of the same catalogue item are changed
  // separately.
  Change(backend::UpdateInventoryItemData{playerId, itemInstanceId, std::move(data)}, std::move(success));
}

void ServerCloudData::ModifyItemUses(const std::string& playerId, const std::string& itemInstanceId,
                                     int amount, Completion success) {
  // The sign goes through unchanged: -1 uses up one and 3 adds three.
  Change(backend::ModifyItemUses{playerId, itemInstanceId, amount}, std::move(success));
}

void ServerCloudData::AddCurrency(const std::string& playerId, Currency currency, int amount,
                                  Completion success) {
  // The backend knows currencies by code, so Premium is sent as GP and Standard as VP.
  // GetCatalogItem reads prices by the same codes, so both sides follow a change to CurrencyCode.
  Change(backend::AddCurrency{playerId, std::string(CurrencyCode(currency)), amount}, std::move(success));
}

void ServerCloudData::SubstractCurrency(const std::string& playerId, Currency currency, int amount,
                                        Completion success) {
  // The direction lies in the operation, not in the sign: to take 50, pass 50.
  Change(backend::SubtractCurrency{playerId, std::string(CurrencyCode(currency)), amount},
         std::move(success));
}

void ServerCloudData::GetUserStatistic(const std::string& playerId, Names keys, Answer<Statistics> success) {
  // Works as GetUserData does, but the values arrive as numbers and need no parsing.
  Ask(backend::GetUserStatistics{playerId, std::move(keys)}, std::move(success),
      &backend::Statistics::statistics);
}

void ServerCloudData::UpdateUserStatistic(const std::string& playerId, Statistics stats, Completion success) {
  // Gives only the error text. To learn the stored values afterwards, call GetUserStatistic from
  // the callback.
  Change(backend::UpdateUserStatistics{playerId, std::move(stats)}, std::move(success));
}

void ServerCloudData::GetLeaderboards(int startPos, int maxCount, const std::string& statName,
                                      Callback<std::vector<LeaderboardRow>> success,
                                      Callback<std::string> error) {
  // Calls Send directly because success and failure have separate callbacks here: the rows arrive
  // as a plain vector, and the caller gets the error text that Ask would drop. The operation takes
  // the statistic's name first, unlike this function.
  Send(
      backend::GetLeaderboardPage{statName, startPos, maxCount},
      [success](const backend::Leaderboard& page) {
        // An empty vector is a page without entries, never a failure, since that goes to `error`.
        success(CloudDataFactory::GetLeaderboardRows(page.entries));
      },
      std::move(error));
}

}  // namespace vorrak
