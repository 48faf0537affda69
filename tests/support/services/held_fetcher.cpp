/*
 * Keeps the callbacks of inventory and container requests in two separate queues, so that a test
 * decides when each kind is answered and whether it succeeds. The combined record and the writes
 * of player data call back before the request returns.
 */
#include "support/services/held_fetcher.h"

#include "engine/describe.h"
#include "support/common/test_world.h"

namespace vorrak {

VORRAK_TYPE(HeldFetcher);

void HeldFetcher::FetchCombinedData(Callback<CombinedUserData> success, ErrorCallback error, std::string) {
  if (combined) {
    success(*combined);
  } else {
    error("no such player");
  }
}

void HeldFetcher::FetchUserInventory(Callback<Items> success, ErrorCallback error) {
  inventoryRequests.push_back({std::move(success), std::move(error)});
}

void HeldFetcher::UpdatePlayerData(TextMap data, Callback<std::string> finished, bool allowPublicViewing) {
  // The write is stored before the callback runs, so a callback that looks at `writes` already
  // finds it.
  writes.push_back({std::move(data), allowPublicViewing});
  finished("");
}

void HeldFetcher::UnlockContainer(std::string containerId, Callback<Items> success, ErrorCallback error) {
  // Noted at the request, so the id stays listed even when the test then fails the container.
  containersOpened.push_back(std::move(containerId));
  containerRequests.push_back({std::move(success), std::move(error)});
}

void HeldFetcher::AnswerInventory(const Items& items) {
  TakeOldest(inventoryRequests).success(items);
}

void HeldFetcher::FailInventory() {
  TakeOldest(inventoryRequests).error("offline");
}

void HeldFetcher::AnswerContainer(const Items& items) {
  TakeOldest(containerRequests).success(items);
}

void HeldFetcher::FailContainer(const std::string& error) {
  TakeOldest(containerRequests).error(error);
}

}  // namespace vorrak
