#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/cloud/backend_records.h"
#include "engine/component.h"
#include "services/answers.h"
#include "services/data/data_keys.h"

namespace vorrak {

namespace backend {
struct CombinedInfo;
}  // namespace backend

// Everything about one player, as one request brings it.
struct CombinedUserData {
  static void Describe(Type<CombinedUserData>& type);

  std::string id;
  std::string displayName;
  Amounts currencies;
  Amounts stats;
  std::vector<InventoryItem> inventory;
  // The player's own keys together with those that the servers write.
  TextMap data;
};

// The client's door to player data. An empty `playerId` is the logged-in player, and no `keys` are all keys.
class ICloudDataFetcher {
 public:
  using Keys = std::vector<std::string>;
  using Items = std::vector<InventoryItem>;
  using Rows = std::vector<LeaderboardRow>;

  virtual ~ICloudDataFetcher() = default;

  virtual void FetchCatalog(std::string catalog, Callback<std::vector<CatalogItem>> success,
                            ErrorCallback error) = 0;
  virtual void FetchUserData(Callback<TextMap> success, ErrorCallback error, std::string playerId = {},
                             Keys keys = {}) = 0;
  virtual void FetchUserCurrencies(Callback<Amounts> success, ErrorCallback error) = 0;
  virtual void FetchCombinedData(Callback<CombinedUserData> success, ErrorCallback error,
                                 std::string playerId = {}) = 0;
  virtual void FetchTitleData(Callback<TextMap> success, ErrorCallback error, Keys keys = {}) = 0;
  // Also answers with the time of the board's next reset.
  virtual void FetchLeaderboard(int startPos, int maxCount, std::string stat,
                                Callback<Rows, std::optional<DateTime>> success, ErrorCallback error) = 0;
  // The rows around the logged-in player.
  virtual void FetchPlayerLeaderboard(int maxCount, std::string stat, Callback<Rows> success,
                                      ErrorCallback error) = 0;
  virtual void FetchUserInventory(Callback<Items> success, ErrorCallback error) = 0;
  virtual void FetchUserStats(Callback<Amounts> success, ErrorCallback error) = 0;
  // Their display names.
  virtual void FetchFriends(Callback<std::vector<std::string>> success, ErrorCallback error) = 0;
  // `finished` gets an empty text for success.
  virtual void UpdatePlayerData(TextMap data, Callback<std::string> finished = {},
                                bool allowPublicViewing = false) = 0;
  // Answers with what the container held.
  virtual void UnlockContainer(std::string containerId, Callback<Items> success, ErrorCallback error) = 0;
  virtual void ExecuteCloudScript(std::string functionName, TextMap parameters, Callback<> success,
                                  ErrorCallback error) = 0;
};

// One request to the backend for each operation.
class CloudDataFetcher : public Component, public ICloudDataFetcher {
 public:
  void FetchCatalog(std::string catalog, Callback<std::vector<CatalogItem>> success,
                    ErrorCallback error) override;
  void FetchUserData(Callback<TextMap> success, ErrorCallback error, std::string playerId,
                     Keys keys) override;
  void FetchUserCurrencies(Callback<Amounts> success, ErrorCallback error) override;
  void FetchCombinedData(Callback<CombinedUserData> success, ErrorCallback error,
                         std::string playerId) override;
  void FetchTitleData(Callback<TextMap> success, ErrorCallback error, Keys keys) override;
  void FetchLeaderboard(int startPos, int maxCount, std::string stat,
                        Callback<Rows, std::optional<DateTime>> success, ErrorCallback error) override;
  void FetchPlayerLeaderboard(int maxCount, std::string stat, Callback<Rows> success,
                              ErrorCallback error) override;
  void FetchUserInventory(Callback<Items> success, ErrorCallback error) override;
  void FetchUserStats(Callback<Amounts> success, ErrorCallback error) override;
  void FetchFriends(Callback<std::vector<std::string>> success, ErrorCallback error) override;
  void UpdatePlayerData(TextMap data, Callback<std::string> finished, bool allowPublicViewing) override;
  void UnlockContainer(std::string containerId, Callback<Items> success, ErrorCallback error) override;
  void ExecuteCloudScript(std::string functionName, TextMap parameters, Callback<> success,
                          ErrorCallback error) override;

  // What one combined request is to bring. The key list limits the user data and the read-only data alike.
  struct CombinedParts {
    bool accountInfo = false;
    bool inventory = false;
    bool userData = false;
    bool userStats = false;
    bool readOnlyData = false;
    bool virtualCurrency = false;
  };
  // Hands on the backend's answer as it came.
  void GetCombinedData(Callback<backend::CombinedInfo> success, ErrorCallback error, CombinedParts parts,
                       Keys userDataKeys = {}, std::string playerId = {});

 private:
  ErrorCallback LoggedAs(std::string prefix, ErrorCallback error);
};

}  // namespace vorrak
