#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/cloud/backend_records.h"
#include "engine/event.h"

namespace vorrak {

// How the lobby and match servers read and write players' data in the backend. Every request is answered
// exactly once, in a later frame, also when it fails or times out.
class ServerCloudData {
 public:
  using Names = std::vector<std::string>;
  using TextMap = std::map<std::string, std::string>;
  using Statistics = std::map<std::string, int>;
  // Given nothing when the request failed.
  template <class Data>
  using Answer = Callback<std::optional<Data>>;
  // Given the error, which is empty on success.
  using Completion = Callback<std::string>;

  // Keys that the player's data lacks are left out.
  static void GetUserData(const std::string& playerId, Answer<TextMap> success, Names keys);
  // Keys that are not named keep their values.
  static void UpdatePlayerData(const std::string& playerId, TextMap data, Completion success = {});

  static void GetUserInventory(const std::string& playerId, Answer<std::vector<InventoryItem>> success);
  // Answers with the ids of what was added. A bundle adds its contents; a container stays closed.
  static void GrantItem(const std::string& playerId, const std::string& itemId, Answer<Names> success = {});
  // With a statistic that has seasons, each player gets these once in its current season, however often
  // asked.
  static void GrantItemsToUsers(std::map<std::string, Names> rewardToPlayers, Completion success = {},
                                std::string oncePerSeasonOf = {});
  static void UpdateInventoryItemData(const std::string& playerId, const std::string& itemInstanceId,
                                      TextMap data, Completion success = {});
  // A negative amount consumes.
  static void ModifyItemUses(const std::string& playerId, const std::string& itemInstanceId, int amount,
                             Completion success = {});

  static void AddCurrency(const std::string& playerId, Currency currency, int amount,
                          Completion success = {});
  static void SubstractCurrency(const std::string& playerId, Currency currency, int amount,
                                Completion success = {});

  // Statistics that the player lacks are left out.
  static void GetUserStatistic(const std::string& playerId, Names keys, Answer<Statistics> success);
  static void UpdateUserStatistic(const std::string& playerId, Statistics stats, Completion success = {});
  static void GetLeaderboards(int startPos, int maxCount, const std::string& statName,
                              Callback<std::vector<LeaderboardRow>> success,
                              Callback<std::string> error = {});
};

}  // namespace vorrak
