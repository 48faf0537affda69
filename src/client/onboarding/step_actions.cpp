#include "client/onboarding/step_actions.h"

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
  Service::SwapService<IItemStore>(*fakeStore);

  if (const Handle<ItemFactory> factory = FindComponent<ItemFactory>(Inactive::Include)) {
    factory->SetOnboardingGuardianPurchased();
  }
}

void FakePurchase::RestoreStore() {
  if (!fakeStore) return;
  if (Service::ItemStore().Get() == fakeStore.get()) Service::SwapService<IItemStore>(realStore);
  // The fake is still answering the purchase that raised this; it goes with this component.
  fakeStore->ItemPurchased.Remove(*this);
}

void FakePurchase::OnDestroy() {
  // Left installed, the fake would let every later purchase pretend to succeed.
  if (fakeStore && Service::ItemStore().Get() == fakeStore.get()) Service::SwapService<IItemStore>(realStore);
}

void ClearPrefs::Describe(Type<ClearPrefs>& type) {
  type.Field("keysToClear", &ClearPrefs::keysToClear);
}

void ClearPrefs::Execute() {
  for (const std::string& key : keysToClear) Prefs::Delete(key);
}

}  // namespace vorrak
