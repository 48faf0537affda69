#include "client/onboarding/step_actions.h"

#include "core/loc.h"
#include "core/prefs.h"
#include "engine/engine.h"
#include "services/player/wallet.h"
#include "services/service.h"
#include "services/store/item_store.h"
#include "ui/collection_store/items/item_factory.h"

namespace vorrak {

VORRAK_TYPE(FakePurchase);
VORRAK_TYPE(ClearPrefs);

FakePurchase::FakePurchase() = default;
FakePurchase::~FakePurchase() = default;

void FakePurchase::Describe(Type<FakePurchase>& type) {
  type.Field("targetCurrency", &FakePurchase::targetCurrency)
      .Field("currencyGiftAmount", &FakePurchase::currencyGiftAmount);
}

void FakePurchase::Execute() {
  if (const Handle<Wallet> wallet = Service::Wallet())
    wallet->AddCurrency(targetCurrency, currencyGiftAmount);

  Object* routineHost = this;
  if (const Handle<GameObject> chain = Host().Parent(); chain && chain->ComponentCount() > 0) {
    routineHost = &chain->ComponentAt(0);
  }
  if (!fakeStore) realStore = Service::ItemStore();
  fakeStore = std::make_unique<ItemStoreFake>(*routineHost);
  fakeStore->ItemPurchased.Add(*this, [this] { RestoreStore(); });
  Service::SwapService<IItemStore>(*this);

  factory = FindComponent<ItemFactory>(Inactive::Include);
  if (factory) guardian = factory->OnboardingGuardian();
}

void FakePurchase::PurchaseItem(Order order, Callback<Order> success, ErrorCallback error) {
  // Another locked guardian, picked while the step waits, is bought for real or refused as anywhere else.
  const bool isTheToursOwn = fakeStore && order.type == ItemType::Guardian && order.itemId == guardian;
  IItemStore* store = isTheToursOwn ? static_cast<IItemStore*>(fakeStore.get()) : realStore.Get();
  if (!store) return error(Loc::Get("Store/purchase_failed"));
  // Held back until now, so that the page still offers it for sale after another guardian's purchase.
  if (isTheToursOwn && factory) factory->SetOnboardingGuardianPurchased();
  store->PurchaseItem(std::move(order), std::move(success), std::move(error));
}

void FakePurchase::RestoreStore() {
  if (!fakeStore) return;
  if (Service::ItemStore().Get() == this) Service::SwapService<IItemStore>(realStore);
  // The fake is still answering the purchase that raised this; it goes with this component.
  fakeStore->ItemPurchased.Remove(*this);
}

void FakePurchase::OnDestroy() {
  // Left installed, the fake would let every later purchase pretend to succeed.
  if (Service::ItemStore().Get() == this) Service::SwapService<IItemStore>(realStore);
}

void ClearPrefs::Describe(Type<ClearPrefs>& type) {
  type.Field("keysToClear", &ClearPrefs::keysToClear);
}

void ClearPrefs::Execute() {
  for (const std::string& key : keysToClear) Prefs::Delete(key);
}

}  // namespace vorrak
