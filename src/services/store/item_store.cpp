/*
 * Purchases go from an Order to the backend as a Purchase, and the answer comes back as a
 * completed copy of that Order. Two stores share PurchaseOf for the request and Count for tallying
 * what was granted. ItemStore also converts each granted item for the buyer, while
 * EditorBackendItemStore talks to the client directly and logs failures. ItemStoreFake contacts no
 * backend: it waits, hands the order back as it came and raises its event.
 */
#include "services/store/item_store.h"

#include "content/cloud/cloud_data_factory.h"
#include "engine/engine.h"
#include "net/backend/client_operations.h"
#include "services/backend_request.h"

namespace vorrak {
namespace {

constexpr auto kBoosterPackClass = "BoosterPack";
constexpr double kFakePurchaseSeconds = 1;

backend::Purchase PurchaseOf(const Order& order) {
  return {
      .itemId = order.itemId, .catalog = order.catalog, .currency = order.currencyId, .price = order.price};
}

// An id granted twice counts the uses of both grants.
void Count(Order& order, const backend::ItemInstance& granted) {
  // Booster packs stay out of the tally, as Order promises.
  if (granted.itemClass == kBoosterPackClass) return;
  // A grant without a use count stands for one use. Two grants of the same id, one with 3 uses and
  // one with no count, leave a single entry of 4.
  const int uses = granted.usesIncrementedBy.value_or(1);
  const auto entry = std::ranges::find(order.itemCount, granted.itemId, &std::pair<std::string, int>::first);
  if (entry == order.itemCount.end()) {
    order.itemCount.emplace_back(granted.itemId, uses);
  } else {
    entry->second += uses;
  }
}

}  // namespace

VORRAK_TYPE(ItemStore);
VORRAK_TYPE(EditorItemStore);
VORRAK_TYPE(EditorBackendItemStore);

void ItemStore::PurchaseItem(Order order, Callback<Order> success, ErrorCallback error) {
  AskBackend(
      *this, PurchaseOf(order),
      [order, success = std::move(success)](const backend::Granted& granted) {
        Order completed = order;
        // With nothing granted, the counts that came with the order stand. Otherwise they would be
        // added to the new ones.
        if (!granted.items.empty()) completed.itemCount.clear();
        for (const backend::ItemInstance& item : granted.items) {
          // Each pass overwrites the one before, so the last item granted stays, even a booster
          // pack that Count leaves out.
          completed.inventoryItem = CloudDataFactory::GetInventoryItem(item);
          Count(completed, item);
        }
        success(std::move(completed));
      },
      std::move(error));
}

void EditorBackendItemStore::PurchaseItem(Order order, Callback<Order> success, ErrorCallback error) {
  BackendClient::Current().Send(PurchaseOf(order),
                                {*this,
                                 [order, success = std::move(success)](const backend::Granted& granted) {
                                   Order completed = order;
                                   // An order of another type comes back with its own counts,
                                   // whatever was granted.
                                   if (completed.type == ItemType::BoosterPack) {
                                     completed.itemCount.clear();
                                     for (const backend::ItemInstance& item : granted.items)
                                       Count(completed, item);
                                   }
                                   success(std::move(completed));
                                 }},
                                {*this, [error = std::move(error)](const backend::Error& failure) {
                                   LogWarning("The purchase failed: {} ({})", failure.message, failure.code);
                                   error(ErrorText(failure));
                                 }});
}

// Its waits end with the host, and so does the purchase.
void ItemStoreFake::PurchaseItem(Order order, Callback<Order> success, ErrorCallback) {
  if (!host) return;
  host->StartRoutine(Pretend(Handle(this), std::move(order), std::move(success)));
}

// Static, with a handle in place of this, because the store may be destroyed during the wait.
Task ItemStoreFake::Pretend(Handle<ItemStoreFake> self, Order order, Callback<Order> success) {
  co_await Seconds(kFakePurchaseSeconds);
  // The buyer is answered even when the store is gone. The handle is tested after the callback,
  // which may itself end the store.
  success(std::move(order));
  if (self) self->ItemPurchased.Raise();
}

}  // namespace vorrak
