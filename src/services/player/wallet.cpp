/*
 * Tracks the balances of the two currencies and how much each changed in the last update. Adding
 * does not touch the members: it writes a new total to the cache, and the balances here follow
 * only when the cache raises UserCurrenciesUpdated. Listeners of CurrencyUpdated therefore find
 * amount and change already matching.
 */
#include "services/player/wallet.h"

#include "engine/engine.h"
#include "services/data/cloud_data_store.h"
#include "services/service.h"

namespace vorrak {
namespace {

CloudDataStore& Cache() {
  return *Service::CloudData();
}

int CachedAmount(std::string_view code) {
  const Amounts& amounts = Cache().UserCurrencies;
  const auto found = amounts.find(std::string(code));
  // A currency that the cache does not list counts as 0.
  return found == amounts.end() ? 0 : found->second;
}

// What the catalogue says that the granted items of that class are worth.
int CatalogWorth(const std::vector<InventoryItem>& items, ItemType currencyClass) {
  const std::string itemClass = EnumName(currencyClass);
  const std::vector<CatalogItem>& catalog = Cache().CatalogItems;
  int total = 0;
  for (const InventoryItem& item : items) {
    if (item.itemClass != itemClass) continue;
    // Items of another class, or whose id is not in the catalogue, add nothing. Two granted items
    // worth 100 and 50 give 150.
    const auto entry = std::ranges::find(catalog, item.id, &CatalogItem::id);
    if (entry != catalog.end()) total += entry->amount;
  }
  return total;
}

}  // namespace

VORRAK_TYPE(Wallet);

int Wallet::GetAmountForCurrency(Currency currency) const {
  return CachedAmount(CurrencyCode(currency));
}

void Wallet::Start() {
  standardDelta = 0;
  premiumDelta = 0;
  // Takes the present balances as the starting point, so the first update reports only what
  // changed since then and not the whole balance as a gain.
  premiumAmount = GetAmountForCurrency(Currency::Premium);
  standardAmount = GetAmountForCurrency(Currency::Standard);
  Cache().UserCurrenciesUpdated.Add(*this, &Wallet::OnUserCurrenciesUpdated);
}

void Wallet::OnUserCurrenciesUpdated() {
  const int premium = GetAmountForCurrency(Currency::Premium);
  const int standard = GetAmountForCurrency(Currency::Standard);
  // The changes must be taken before the old amounts are overwritten. From 100 to 130 the change
  // is 30; another update still at 130 sets it back to 0.
  premiumDelta = premium - premiumAmount;
  standardDelta = standard - standardAmount;
  standardAmount = standard;
  premiumAmount = premium;
  CurrencyUpdated.Raise();
}

void Wallet::AddCurrency(Currency currency, int amount) {
  const std::string code(CurrencyCode(currency));
  // The cache is given the new total, not the difference: with 100 cached, subtracting 30 arrives
  // here as -30 and writes 70. The sum starts from the cache and not from the members.
  Cache().UpdateUserCurrencies(Amounts{{code, CachedAmount(code) + amount}});
}

void Wallet::AddCurrencies(int standard, int premium) {
  AddCurrency(Currency::Standard, standard);
  AddCurrency(Currency::Premium, premium);
}

void Wallet::AddCurrency(const std::vector<InventoryItem>& items) {
  const int standard = CatalogWorth(items, ItemType::StandardCurrency);
  const int premium = CatalogWorth(items, ItemType::PremiumCurrency);
  // A currency that adds up to nothing causes no update.
  if (standard > 0) AddCurrency(Currency::Standard, standard);
  if (premium > 0) AddCurrency(Currency::Premium, premium);
}

}  // namespace vorrak
