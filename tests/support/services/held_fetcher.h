#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/data/cloud_data_fetcher.h"

namespace vorrak {

// A backend gateway that holds each inventory and container request until the test answers it. The
// combined record is answered at once, from `combined`, and writes of player data are kept and accepted.
// Everything else goes unanswered.
class HeldFetcher : public Component, public ICloudDataFetcher {
 public:
  void FetchCatalog(std::string, Callback<std::vector<CatalogItem>>, ErrorCallback) override {}
  void FetchUserData(Callback<TextMap>, ErrorCallback, std::string, Keys) override {}
  void FetchUserCurrencies(Callback<Amounts>, ErrorCallback) override { ++currencyFetches; }
  void FetchCombinedData(Callback<CombinedUserData> success, ErrorCallback error, std::string) override;
  void FetchTitleData(Callback<TextMap>, ErrorCallback, Keys) override {}
  void FetchLeaderboard(int, int, std::string, Callback<Rows, std::optional<DateTime>>,
                        ErrorCallback) override {}
  void FetchPlayerLeaderboard(int, std::string, Callback<Rows>, ErrorCallback) override {}
  void FetchUserInventory(Callback<Items> success, ErrorCallback error) override;
  void FetchUserStats(Callback<Amounts>, ErrorCallback) override {}
  void FetchFriends(Callback<std::vector<std::string>>, ErrorCallback) override {}
  void UpdatePlayerData(TextMap data, Callback<std::string> finished, bool allowPublicViewing) override;
  void UnlockContainer(std::string containerId, Callback<Items> success, ErrorCallback error) override;
  void ExecuteCloudScript(std::string, TextMap, Callback<>, ErrorCallback) override {}

  // Each answers the oldest request of its kind, and throws when none is waiting.
  void AnswerInventory(const Items& items);
  void FailInventory();
  void AnswerContainer(const Items& items);
  void FailContainer(const std::string& error);

  struct Write {
    TextMap data;
    bool isPublic = false;
  };

  // Without it, the combined record fails as for an unknown player.
  std::optional<CombinedUserData> combined;
  std::vector<Write> writes;
  std::vector<std::string> containersOpened;
  int currencyFetches = 0;

 private:
  struct Pending {
    Callback<Items> success;
    ErrorCallback error;
  };

  std::vector<Pending> inventoryRequests;
  std::vector<Pending> containerRequests;
};

}  // namespace vorrak
