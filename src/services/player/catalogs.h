#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/cloud/backend_records.h"
#include "engine/component.h"

namespace vorrak {

// The cached catalogue, sorted by kind of item. The lists are refilled in place.
class Catalogs : public Component {
 public:
  using List = std::vector<CatalogItem>;

  // Searches the whole catalogue.
  std::optional<CatalogItem> GetItem(std::string_view id) const;

  List HeroCatalog;
  List GuardianCatalog;
  List CardCatalog;
  List PortraitCatalog;
  List HeroSkinCatalog;
  List BoosterPackCatalog;
  List ZuvodivCreditPacks;
  // Standard before premium.
  List CurrencyCatalog;
  List GloamPointsCatalog;
  std::vector<std::string> OnSaleGuardians;

 private:
  void Start() override;
  void OnCatalogFetched(bool wasSuccessful);
};

}  // namespace vorrak
