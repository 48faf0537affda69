#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/cloud/backend_records.h"
#include "engine/component.h"
#include "ui/collection_store/items/item_records.h"

namespace vorrak {

class AssetLoader;
class CardGroup;
class CardSkillDataStore;
class UnitData;
class UnitDataStore;

// The lobby's one presenter of collectable and purchasable items. It joins the content stores, the cached
// catalogue, inventory and title data, the loadout being edited and the onboarding into the records that
// the collection and store screens show. It keeps nothing of its own and writes nothing to the backend.
class ItemFactory : public Component {
 public:
  static void Describe(Type<ItemFactory>& type);

  // Ids that every player owns without buying them.
  struct FreeItems {
    static void Describe(Type<FreeItems>& type);
    // Cards first, then heroes, then guardians.
    bool Contains(std::string_view id) const;

    std::vector<std::string> Heroes;
    std::vector<std::string> Cards;
    std::vector<std::string> Guardians;
  };

  // Before this, every question is answered as if nothing existed.
  void Init(UnitDataStore& store, CardSkillDataStore& cardStore, Handle<AssetLoader> portraitLoader);

  // Nothing for the kinds that have no list.
  std::optional<std::vector<ScrollItem>> GetScrollItems(ItemType type);
  // The entries of a unit's skins, in the unit's order.
  std::vector<ScrollItem> GetScrollItems(ItemType type, std::string_view unitId);
  ScrollItem GetScrollItem(ItemType type, std::string_view assetId);

  Availability GetAvailability(ItemType type, std::string_view itemId);
  bool GetIfFree(ItemType type, std::string_view itemId) const;
  bool GetIfOwned(ItemType type, std::string_view itemId) const;
  bool GetIfComingSoon(ItemType type, std::string_view itemId) const;
  bool GetIfSelected(ItemType type, std::string_view itemId) const;
  bool GetIfOnSale(ItemType type, std::string_view itemId) const;
  ItemSelectedModel GetSelectedModel(ItemType type, std::string_view itemId) const;

  // Nothing for an id that is not a unit of that kind. The model of `skinId` stands for each tier that has
  // it.
  std::optional<std::vector<Tier>> GetTiers(ItemType type, std::string_view itemId,
                                            std::string_view skinId = {});
  std::optional<std::vector<Ability>> GetItemAbilities(ItemType type, std::string_view itemId);
  // A card's sheet shows the next level when `nextLevel` is set.
  std::optional<ItemDeets> GetDeets(ItemType type, std::string_view itemId, bool nextLevel = false);
  // "6 - 10" for tier 2; nothing outside tiers 1 to 4.
  static std::string GetRecommendedUse(int tier);
  // 0 for what is not sold.
  int GetPrice(ItemType type, std::string_view itemId) const;
  Sale GetSale(ItemType type, std::string_view itemId);
  Slot GetSlot(ItemType type, std::string_view itemId);
  Slot GetPreview(ItemType type, std::string_view itemId);
  Sprite GetSpriteForType(ItemType type, std::string_view id);
  Sprite GetSpriteForName(std::string_view itemClassName, std::string_view id);
  // Throws std::invalid_argument for a name that is no kind of item.
  static ItemType GetTypeForName(std::string_view name);

  void SetOnboardingGuardianPurchased() { isOnboardingGuardianPurchased = true; }
  // The guardian that the lobby tour has the player buy.
  const std::string& OnboardingGuardian() const { return onboardingGuardian; }
  std::vector<std::string> GetAllSkinIds() const;
  std::vector<std::shared_ptr<UnitData>> GetUnitDatasForSkinIds(
      const std::vector<std::string>& skinIds) const;

 private:
  // What is known of one kind. The lists that point elsewhere are the cache's own, which it refills in place.
  struct ItemData {
    const std::vector<std::string>* onSale = nullptr;
    std::vector<std::string> weekly;
    std::vector<std::string>* owned = nullptr;
    std::vector<std::string> ids;
    std::vector<std::shared_ptr<UnitData>> unitData;
    std::vector<std::shared_ptr<CardGroup>> cardGroups;
    const std::vector<CatalogItem>* catalog = nullptr;
  };

  const ItemData* DataOf(ItemType type) const;
  const CatalogItem* CatalogEntry(ItemType type, std::string_view id) const;
  std::shared_ptr<UnitData> UnitOf(ItemType type, std::string_view assetId) const;
  std::shared_ptr<CardGroup> GroupOf(std::string_view cardId) const;
  void PutFreeItemsFirst(ItemType type, std::vector<ScrollItem>& items) const;

  bool forceAllFree = false;
  std::vector<std::string> unlockedPortraits;
  std::vector<std::string> forcedFreeItems;
  FreeItems freeItems;
  std::string onboardingGuardian;
  bool isOnboardingGuardianPurchased = false;
  std::vector<std::string> recommendations;
  Handle<UnitDataStore> store;
  Handle<CardSkillDataStore> cardStore;
  std::map<ItemType, ItemData> itemDataByType;
  Handle<AssetLoader> portraitLoader;
  std::vector<std::string> freeCards;
};

}  // namespace vorrak
