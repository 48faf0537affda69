// Actions that an onboarding step runs as it activates.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "client/onboarding/onboarding_step.h"
#include "content/cloud/backend_records.h"
#include "engine/component.h"
#include "services/store/item_store.h"

namespace vorrak {

class ItemFactory;

// Lets the tour's first guardian purchase go through without the backend: it gives the player the price in
// the cached wallet and answers that one purchase itself. Any other purchase meanwhile goes to the real
// store. The real store is back after that purchase, or when the step goes first.
class FakePurchase : public Component, public IOnboardingEvent, public IItemStore {
 public:
  static void Describe(Type<FakePurchase>& type);

  FakePurchase();
  ~FakePurchase() override;

  void Execute() override;
  void PurchaseItem(Order order, Callback<Order> success, ErrorCallback error) override;

 private:
  void OnDestroy() override;
  void RestoreStore();

  Currency targetCurrency = Currency::Standard;
  int currencyGiftAmount = 0;

  // The guardian whose purchase is answered here.
  std::string guardian;
  Handle<ItemFactory> factory;

  std::unique_ptr<ItemStoreFake> fakeStore;
  Handle<IItemStore> realStore;
};

// Forgets local preferences, so that the tour's prompts and hints show as on a first play.
class ClearPrefs : public Component, public IOnboardingEvent {
 public:
  static void Describe(Type<ClearPrefs>& type);

  void Execute() override;

 private:
  std::vector<std::string> keysToClear;
};

}  // namespace vorrak
