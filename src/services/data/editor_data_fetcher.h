/*
 * Serves canned data through the fetcher interface. A fetch that has an answer calls its success
 * callback before it returns, so the caller's state must be ready before it fetches. The error
 * callbacks are never called, and keys, counts and names in the arguments are ignored.
 */
#pragma once

#include "services/data/cloud_data_fetcher.h"

namespace vorrak {

// Answers at once from authored values, for working on screens. What it has no values for it never answers.
class EditorDataFetcher : public Component, public ICloudDataFetcher {
 public:
  static void Describe(Type<EditorDataFetcher>& type);

  void FetchCatalog(std::string, Callback<std::vector<CatalogItem>> success, ErrorCallback) override {
    success(catalogItems);
  }
  // Neither callback runs, so whatever waits for this alone keeps waiting; authored player values
  // arrive through FetchCombinedData.
  void FetchUserData(Callback<TextMap>, ErrorCallback, std::string, Keys) override {}
  void FetchUserCurrencies(Callback<Amounts>, ErrorCallback) override {}
  void FetchCombinedData(Callback<CombinedUserData> success, ErrorCallback, std::string) override {
    success(playerData);
  }
  void FetchTitleData(Callback<TextMap> success, ErrorCallback, Keys) override { success(titleData); }
  void FetchLeaderboard(int, int, std::string, Callback<Rows, std::optional<DateTime>> success,
                        ErrorCallback) override {
    success(topLeaderboardRows, std::nullopt);
  }
  void FetchPlayerLeaderboard(int, std::string, Callback<Rows> success, ErrorCallback) override {
    success(userLeaderboardRows);
  }
  void FetchUserInventory(Callback<Items> success, ErrorCallback) override { success(owneditems); }
  // Empty statistics still count as a success, unlike the calls that stay silent.
  void FetchUserStats(Callback<Amounts> success, ErrorCallback) override { success({}); }
  void FetchFriends(Callback<std::vector<std::string>> success, ErrorCallback) override { success({}); }
  // The change is dropped, so the authored values stay as they are.
  void UpdatePlayerData(TextMap, Callback<std::string>, bool) override {}
  void UnlockContainer(std::string, Callback<Items>, ErrorCallback) override {}
  void ExecuteCloudScript(std::string, TextMap, Callback<>, ErrorCallback) override {}

  TextMap titleData;
  Rows userLeaderboardRows;
  Rows topLeaderboardRows;
  CombinedUserData playerData;
  std::vector<CatalogItem> catalogItems;
  Items owneditems;
};

}  // namespace vorrak
