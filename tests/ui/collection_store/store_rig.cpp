/*
 * Stands in for the shop backend: purchases wait in a queue until a test grants or refuses the
 * oldest. StoreRig builds the store with the cache, wallet and fetcher on one object and installs
 * them as services.
 */
#include "ui/collection_store/store_rig.h"

#include "services/player/catalogs.h"
#include "services/player/wallet.h"
#include "services/service.h"

namespace vorrak {

VORRAK_TYPE(HeldItemStore);

void HeldItemStore::PurchaseItem(Order order, Callback<Order> success, ErrorCallback error) {
  // The order is copied before it is moved into the queue; the other way round would record an
  // emptied one.
  orders.push_back(order);
  pending.push_back({std::move(order), std::move(success), std::move(error)});
}

void HeldItemStore::Grant(std::vector<InventoryItem> items) {
  // Held in a local, so a callback that buys again may grow the queue safely.
  Pending purchase = TakeOldest(pending);
  for (InventoryItem& item : items) {
    // Overwritten on each pass, so the order ends with the last item, while the counts collect
    // every item but booster packs.
    purchase.order.inventoryItem = item;
    if (item.itemClass != "BoosterPack")
      purchase.order.itemCount.emplace_back(item.id, item.incrementedCount);
  }
  purchase.success(purchase.order);
}

void HeldItemStore::Refuse(const std::string& error) {
  TakeOldest(pending).error(error);
}

StoreRig::StoreRig(TestWorld& world)
    : services(world.Build("name: Services\nCloudDataStore: {}\nCatalogs: {}\nWallet: {}\n"
                           "HeldItemStore: {}\nHeldFetcher: {}\n")),
      cache(*services.GetComponent<CloudDataStore>()),
      wallet(*services.GetComponent<Wallet>()),
      store(*services.GetComponent<HeldItemStore>()),
      fetcher(*services.GetComponent<HeldFetcher>()) {
  Service::SwapService<CloudDataStore>(cache);
  Service::SwapService<Wallet>(wallet);
  Service::SwapService<IItemStore>(Handle<IItemStore>(&store));
  Service::SwapService<ICloudDataFetcher>(Handle<ICloudDataFetcher>(&fetcher));
  world.StepFrames(1);
}

void StoreRig::SetBalance(int standard, int premium) {
  cache.UpdateUserCurrencies(Amounts{{"VP", standard}, {"GP", premium}});
}

// Returns the cache's own entry, not the local item, so a test can go on changing it.
InventoryItem& StoreRig::Own(const std::string& id, int copies, int level) {
  InventoryItem item;
  item.id = id;
  item.remainingUses = copies;
  item.level = level;
  cache.UpdateInventory({item});
  return *cache.FindInventoryItem(id);
}

}  // namespace vorrak
