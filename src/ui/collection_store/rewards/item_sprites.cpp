/*
 * Turns catalogue and inventory records into what a reward screen shows: a picture, a name, a
 * description, and whether the item is owned. Pictures are picked by item class from the content
 * stores, while texts try localization terms built from the item's id before the catalogue's own
 * text. The catalogue and inventory lookups read the cached cloud data and report nothing found
 * when there is no cache.
 */
#include "ui/collection_store/rewards/item_sprites.h"

#include <string>

#include "content/stores/data_stores.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/text.h"
#include "units/unit_data.h"

namespace vorrak {

std::optional<ItemType> ItemTypeOfClass(std::string_view itemClass) {
  return ParseEnum<ItemType>(itemClass);
}

Sprite ContentItemSprite(std::string_view itemClass, std::string_view id) {
  const Handle<DataStores> stores = DataStores::Instance();
  const std::optional<ItemType> type = ItemTypeOfClass(itemClass);
  // Missing stores and an unknown class both give an empty sprite, so the caller cannot tell the
  // two apart.
  if (!stores || !type) return {};
  switch (*type) {
    case ItemType::Hero:
    case ItemType::Guardian:
      return stores->Units().GetSpriteByAssetID(id);
    // A skin has no picture under its own id here: the first unit listed for the skin lends its
    // sprite.
    case ItemType::HeroSkin: {
      const auto units = stores->Units().GetAllUnitDatasForSkin(id);
      return units.empty() || !units.front() ? Sprite{}
                                             : stores->Units().GetSpriteByAssetID(units.front()->assetID);
    }
    case ItemType::Card:
      return stores->Cards().GetCardPortrait(id);
    case ItemType::Portrait:
      return stores->PortraitLoader ? stores->PortraitLoader->GetSpriteById(id) : Sprite{};
    // A reward container of a booster's cards, as levels grant them, shows that booster; other containers
    // have no picture of their own.
    case ItemType::BoosterPack:
    case ItemType::Reward:
      // The icon is filed under the booster's id, so "frost_container" is looked up as "frost"; an
      // id without that part is used as it is.
      return stores->BoosterPackIconLoader
                 ? stores->BoosterPackIconLoader->GetSpriteById(Replace(id, "_container", ""))
                 : Sprite{};
    case ItemType::StandardCurrency:
    case ItemType::PremiumCurrency:
      // Currency icons are keyed by the name of the enum value, so the id passed in plays no part.
      return stores->CurrencyIconLoader ? stores->CurrencyIconLoader->GetSpriteById(EnumName(*type))
                                        : Sprite{};
    case ItemType::ZuvodivCreditPack:
      return stores->CurrencySaleIconLoader ? stores->CurrencySaleIconLoader->GetSpriteById(id) : Sprite{};
  }
  return {};
}

}  // namespace vorrak

#include "services/data/cloud_data_store.h"
#include "services/service.h"

namespace vorrak {

// Returns a copy, so the result stays valid if the cached catalogue changes afterwards.
std::optional<CatalogItem> FindCatalogItem(std::string_view id) {
  const Handle<CloudDataStore>& cache = Service::CloudData();
  if (!cache) return std::nullopt;
  const auto found = std::ranges::find(cache->CatalogItems, id, &CatalogItem::id);
  if (found == cache->CatalogItems.end()) return std::nullopt;
  return *found;
}

namespace {

std::string ItemText(const CatalogItem& entry, std::string_view part, const std::string& catalogText) {
  const std::string suffix = "_" + std::string(part);
  // The first term found wins. For id "axe", a description tries "Items/axe_description", then the
  // Guardian, Hero and Card terms with the same ending; a name tries plain "Items/axe" first, then
  // "GuardianInfo/axe_name" and so on.
  for (const std::string& term :
       {"Items/" + entry.id + (part == "name" ? "" : suffix), "GuardianInfo/" + entry.id + suffix,
        "HeroInfo/" + entry.id + suffix, "CardInfo/" + entry.id + suffix}) {
    if (std::optional<std::string> text = Localization::Find(term)) return *text;
  }
  // Some entries carry a term of their own in place of the text.
  return Localization::Get(catalogText);
}

}  // namespace

std::string ItemName(const CatalogItem& entry) {
  return ItemText(entry, "name", entry.name);
}

std::string ItemDescription(const CatalogItem& entry) {
  return ItemText(entry, "description", entry.description);
}

bool OwnsItem(std::string_view id) {
  const Handle<CloudDataStore>& cache = Service::CloudData();
  // Without a cache the answer is false, the same as for an item not owned.
  return cache &&
         std::ranges::any_of(cache->InventoryItems,
                             [id](const std::shared_ptr<InventoryItem>& item) { return item->id == id; });
}

}  // namespace vorrak
