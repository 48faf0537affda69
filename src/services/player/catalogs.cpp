/*
 * Sorts the cached catalogue into one list per kind of item whenever a fetch succeeds. Start only
 * subscribes; OnCatalogFetched does the sorting and then derives the guardians on sale from the
 * list it has just filled. GetItem does not use the lists but searches the cache directly, so it
 * also finds items of a class that has no list.
 */
#include "services/player/catalogs.h"

#include <algorithm>

#include "engine/engine.h"
#include "services/data/cloud_data_store.h"
#include "services/data/data_keys.h"

namespace vorrak {
namespace {

void AppendClass(const std::vector<CatalogItem>& catalog, std::string_view itemClass, Catalogs::List& list) {
  std::ranges::copy_if(catalog, std::back_inserter(list),
                       [&](const CatalogItem& item) { return item.itemClass == itemClass; });
}

// The name of the enumerator is the class text to look for, so it must match the catalogue's
// itemClass exactly.
void Populate(const std::vector<CatalogItem>& catalog, ItemType type, Catalogs::List& list) {
  AppendClass(catalog, EnumName(type), list);
}

}  // namespace

VORRAK_TYPE(Catalogs);

std::optional<CatalogItem> Catalogs::GetItem(std::string_view id) const {
  const Handle<CloudDataStore> cache = GetComponent<CloudDataStore>();
  // A missing cache and an unknown id look the same to the caller. A hit is returned as a copy,
  // which stays valid when the catalogue is replaced.
  if (!cache) return std::nullopt;
  const auto found = std::ranges::find(cache->CatalogItems, id, &CatalogItem::id);
  if (found == cache->CatalogItems.end()) return std::nullopt;
  return *found;
}

void Catalogs::Start() {
  GetComponent<CloudDataStore>()->CatalogUpdated.Add(*this, &Catalogs::OnCatalogFetched);
}

void Catalogs::OnCatalogFetched(bool wasSuccessful) {
  // After a failed fetch the lists keep their earlier contents.
  if (!wasSuccessful) return;
  const std::vector<CatalogItem>& catalog = GetComponent<CloudDataStore>()->CatalogItems;

  // A catalogue can arrive more than once, and the screens expect each item once. The lists stay the same
  // objects, so that a screen holding one sees the new contents.
  const std::pair<ItemType, List*> byClass[] = {
      {ItemType::Hero, &HeroCatalog},
      {ItemType::Guardian, &GuardianCatalog},
      {ItemType::Card, &CardCatalog},
      {ItemType::Portrait, &PortraitCatalog},
      {ItemType::HeroSkin, &HeroSkinCatalog},
      {ItemType::BoosterPack, &BoosterPackCatalog},
      {ItemType::ZuvodivCreditPack, &ZuvodivCreditPacks},
  };
  for (const auto& [type, list] : byClass) {
    list->clear();
    Populate(catalog, type, *list);
  }

  // Two classes share this list, so it is cleared once, before both, and stays out of the loop
  // above. The order of the two calls puts standard before premium.
  CurrencyCatalog.clear();
  Populate(catalog, ItemType::StandardCurrency, CurrencyCatalog);
  Populate(catalog, ItemType::PremiumCurrency, CurrencyCatalog);

  OnSaleGuardians = {};
  GloamPointsCatalog = {};
  AppendClass(catalog, data_keys::kGloamPointClass, GloamPointsCatalog);
  // Reads the guardian list, so it has to come after the loop that refills it.
  for (const CatalogItem& guardian : GuardianCatalog) {
    if (guardian.onSale) OnSaleGuardians.push_back(guardian.id);
  }
}

}  // namespace vorrak
