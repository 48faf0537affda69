#pragma once

#include <string>
#include <vector>

#include "content/cloud/backend_records.h"
#include "engine/component.h"

namespace vorrak {

// The player's two currencies. Adding and subtracting only mirror in the cache what the backend has done.
class Wallet : public Component {
 public:
  static std::string ToCurrencyString(Currency currency) { return std::string(CurrencyCode(currency)); }

  // As of the last update, and their change in it.
  int StandardAmount() const { return standardAmount; }
  int StandardDeltaAmount() const { return standardDelta; }
  int PremiumAmount() const { return premiumAmount; }
  int PremiumDeltaAmount() const { return premiumDelta; }
  int GetAmountForCurrency(Currency currency) const;

  void AddCurrency(Currency currency, int amount);
  void SubstractCurrency(Currency currency, int amount) { AddCurrency(currency, -amount); }
  // Two updates each, the standard currency's first.
  void AddCurrencies(int standard, int premium);
  void SubstractCurrencies(int standard, int premium) { AddCurrencies(-standard, -premium); }
  // What the catalogue says that the currency items among these are worth, each counted once.
  void AddCurrency(const std::vector<InventoryItem>& items);

  // Also after a failed fetch.
  Event<> CurrencyUpdated;

 private:
  void Start() override;
  void OnUserCurrenciesUpdated();

  int standardAmount = 0;
  int standardDelta = 0;
  int premiumAmount = 0;
  int premiumDelta = 0;
};

}  // namespace vorrak
