/*
 * Joins the content stores, the backend's cached models and the current loadout into the records
 * that the collection pages show: tiles, availability, details, prices and sales. Init has to run
 * first; it files units, ids and pointers to owned and catalogue lists under their item types.
 * Queries then look things up through DataOf, CatalogEntry, UnitOf and GroupOf, and read
 * inventory, loadout and onboarding state at the time of the call. Ownership has two sources: the
 * owned lists order the tiles, while GetIfOwned asks the inventory.
 */
#include "ui/collection_store/items/item_factory.h"

#include <fmt/format.h>
#include <algorithm>
#include <stdexcept>

#include "content/content_manager.h"
#include "content/heroes/hero_info.h"
#include "content/player/deck.h"
#include "content/player/loadout_selector.h"
#include "content/stores/asset_loader.h"
#include "content/stores/card_skill_data_store.h"
#include "content/stores/data_stores.h"
#include "content/stores/unit_data_store.h"
#include "core/log.h"
#include "core/text_helpers.h"
#include "engine/engine.h"
#include "engine/enum_names.h"
#include "engine/localization.h"
#include "services/data/cloud_data_store.h"
#include "services/data/title_data.h"
#include "services/onboarding_progress.h"
#include "services/player/career.h"
#include "services/player/catalogs.h"
#include "services/player/user_data.h"
#include "services/player/wallet.h"
#include "services/service.h"
#include "skills/actions/action_data.h"
#include "skills/cards/card_skill.h"
#include "skills/casters/skill.h"
#include "skills/effects/skill_effect.h"
#include "ui/collection_store/rewards/item_sprites.h"
#include "units/hero/skill_tree.h"
#include "units/unit_data.h"

namespace vorrak {
namespace {

// Compared exactly, letter case included, with a unit's availability.
constexpr auto kComingSoon = "comingsoon";
constexpr int kRecommendedTiers = 4;

// A missing list holds nothing. This lets the sorting below run without a backend, when Init
// leaves the owned pointers unset.
bool Has(const std::vector<std::string>* list, std::string_view id) {
  return list && std::ranges::find(*list, id) != list->end();
}

bool Has(const std::vector<std::string>& list, std::string_view id) {
  return std::ranges::find(list, id) != list.end();
}

std::shared_ptr<InventoryItem> InventoryItemOf(std::string_view id) {
  const Handle<CloudDataStore>& cloud = Service::CloudData();
  return cloud ? cloud->FindInventoryItem(id) : nullptr;
}

// An empty inventory counts as not loaded yet. Card pictures on tiles and card details wait for
// this, because the owned level decides which card is looked up.
bool IsInventoryLoaded() {
  const Handle<CloudDataStore>& cloud = Service::CloudData();
  return cloud && !cloud->InventoryItems.empty();
}

// An unset term gives an empty string and is not looked up.
std::string Text(const Term& term) {
  return term ? Localization::Get(term.name) : std::string();
}

Sprite SkillImage(std::string_view treeId) {
  const Handle<DataStores> stores = DataStores::Instance();
  if (!stores || !stores->SkillImageLoader) return {};
  return stores->SkillImageLoader->GetSpriteById(treeId);
}

// Null for no tree, for a tree without skills, and also when the first entry has no skill set, so
// callers check the result itself.
std::shared_ptr<Skill> FirstSkill(const SkillTree* tree) {
  if (!tree || tree->skills.empty()) return nullptr;
  return tree->skills.front().skill;
}

// The name and description come from the tree, the id and the two icons from its first skill. A
// tree without a skill therefore still has its texts, and no tree at all gives a blank ability
// that can hold its place in a list.
Ability TreeAbility(const SkillTree* tree) {
  Ability ability;
  const std::shared_ptr<Skill> first = FirstSkill(tree);
  if (!tree) return ability;
  if (first) {
    ability.id = first->SkillID();
    ability.mainIcon = first->info.PrimarySprite;
    ability.secondIcon = first->info.SecondarySprite;
  }
  ability.name = tree->name;
  ability.description = tree->description;
  ability.abilityIcon = SkillImage(tree->skillTreeID);
  return ability;
}

// The largest amount that the skill deals, and what the largest heal comes to. Without either, 0.
std::pair<float, float> DamageAndHeal(const Skill& skill) {
  // Starting from 0 means that a skill without damage effects reports 0.
  float damage = 0;
  std::optional<float> heal;
  DamageHealAmountType healType = DamageHealAmountType::Absolute;
  for (const SkillEffect& effect : skill.Effects) {
    if (effect.DamageAction) damage = std::max(damage, effect.DamageAction->Amount);
    // The first effect that heals the most decides how its amount reads.
    if (effect.HealingAction && (!heal || effect.HealingAction->Amount > *heal)) {
      heal = effect.HealingAction->Amount;
      healType = effect.HealingAction->AmountType;
    }
  }
  if (!heal) return {damage, 0};
  // This runs after the loop because a heal taken from its parent needs the final damage. With
  // damage effects of 30 and 50 and a heal of 0.5 from the parent effect, the result is 50 and 25,
  // whichever order the effects are listed in.
  switch (healType) {
    case DamageHealAmountType::FromParentEffect:
      return {damage, damage * *heal};
    case DamageHealAmountType::PercentTargetHP:
      // A share of the target's health has no fixed amount, so -1 stands in for it. Code that
      // shows the heal must treat it as a marker and not as a number.
      return {damage, -1};
    case DamageHealAmountType::Absolute:
      break;
  }
  return {damage, *heal};
}

// Replaces each occurrence and resumes behind the inserted text, so a replacement that contains
// the searched text is not replaced again. The searched text must not be empty: it would be found
// at every position and the loop would not end.
std::string Replaced(std::string text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

}  // namespace

std::string Availability::ToString() const {
  auto word = [](bool value) { return value ? "True" : "False"; };
  return fmt::format("Item: {} Is Free? {} Is Owned?: {}", itemId, word(isFree), word(isOwned));
}

VORRAK_TYPE(ItemFactory);

void ItemFactory::Describe(Type<ItemFactory>& type) {
  type.Field("forceAllFree", &ItemFactory::forceAllFree)
      .Field("unlockedPortraits", &ItemFactory::unlockedPortraits)
      .Field("forcedFreeItems", &ItemFactory::forcedFreeItems)
      .Field("freeItems", &ItemFactory::freeItems)
      .Field("onboardingGuardian", &ItemFactory::onboardingGuardian);
}

void ItemFactory::FreeItems::Describe(Type<FreeItems>& type) {
  type.Field("Heroes", &FreeItems::Heroes)
      .Field("Cards", &FreeItems::Cards)
      .Field("Guardians", &FreeItems::Guardians);
}

// Covers heroes, cards and guardians. Portraits have their own list, unlockedPortraits, which
// GetAvailability checks beside this one.
bool ItemFactory::FreeItems::Contains(std::string_view id) const {
  return Has(Cards, id) || Has(Heroes, id) || Has(Guardians, id);
}

// Rebuilds the tables from scratch. The stores are assigned before anything else because
// GetUnitDatasForSkinIds, called further down, reads the store member rather than the parameter.
void ItemFactory::Init(UnitDataStore& units, CardSkillDataStore& cards, Handle<AssetLoader> portraits) {
  store = Handle<UnitDataStore>(units);
  cardStore = Handle<CardSkillDataStore>(cards);
  portraitLoader = std::move(portraits);
  recommendations.clear();
  for (int tier = 1; tier <= kRecommendedTiers; ++tier) recommendations.push_back(GetRecommendedUse(tier));

  // The references taken below, such as heroes, are used again after later entries were inserted,
  // so this map has to be of a kind that keeps references valid on insertion.
  itemDataByType.clear();
  const Handle<CloudDataStore>& cloud = Service::CloudData();
  // A scene without the backend's models, as in the developer tools, lists the content alone.
  const Handle<UserData> userModel = cloud ? cloud->GetComponent<UserData>() : Handle<UserData>();
  const Handle<Catalogs> catalogModel = cloud ? cloud->GetComponent<Catalogs>() : Handle<Catalogs>();
  const Handle<TitleData> titleModel = cloud ? cloud->GetComponent<TitleData>() : Handle<TitleData>();
  // From here on the tables hold plain pointers into these two components. They do not keep the
  // components alive, and a null one simply leaves the matching owned and catalogue pointers
  // unset.
  UserData* user = userModel ? &*userModel : nullptr;
  Catalogs* catalogs = catalogModel ? &*catalogModel : nullptr;

  ItemData& heroes = itemDataByType[ItemType::Hero];
  heroes.unitData = units.GetUnitByTag("Hero");
  if (user) heroes.owned = &user->OwnedHeroes;
  if (catalogs) heroes.catalog = &catalogs->HeroCatalog;

  ItemData& guardians = itemDataByType[ItemType::Guardian];
  guardians.unitData = units.GetUnitByTag("Guardian");
  if (user) guardians.owned = &user->OwnedGuardians;
  // Guardians are the only type that gets a weekly list, and below also the only one with a sale
  // list, so GetIfFree and GetIfOnSale are false for the other types.
  if (titleModel) guardians.weekly = titleModel->WeeklyGuardians();
  if (catalogs) {
    guardians.onSale = &catalogs->OnSaleGuardians;
    guardians.catalog = &catalogs->GuardianCatalog;
  }

  ItemData& cardData = itemDataByType[ItemType::Card];
  cardData.cardGroups = cards.GetSelectableCardGroups();
  if (catalogs) cardData.catalog = &catalogs->CardCatalog;

  ItemData& portraitData = itemDataByType[ItemType::Portrait];
  if (portraitLoader) portraitData.ids = portraitLoader->GetAllAssetIds();
  if (user) portraitData.owned = &user->OwnedPortraits;
  if (catalogs) portraitData.catalog = &catalogs->PortraitCatalog;

  // The units are those that wear the skins, filed under their own asset ids. UnitOf with the skin
  // type is therefore asked for a unit's id, not a skin's.
  ItemData& skins = itemDataByType[ItemType::HeroSkin];
  skins.ids = units.GetAllSkinIds();
  skins.unitData = GetUnitDatasForSkinIds(skins.ids);
  if (user) skins.owned = &user->OwnedHeroSkins;
  if (catalogs) skins.catalog = &catalogs->HeroSkinCatalog;

  // Packs have no content of their own to list: their ids come from the catalogue, and without one
  // these two types stay empty.
  ItemData& packs = itemDataByType[ItemType::BoosterPack];
  ItemData& credits = itemDataByType[ItemType::ZuvodivCreditPack];
  if (catalogs) {
    packs.catalog = &catalogs->BoosterPackCatalog;
    credits.catalog = &catalogs->ZuvodivCreditPacks;
    for (const CatalogItem& entry : catalogs->BoosterPackCatalog) packs.ids.push_back(entry.id);
    for (const CatalogItem& entry : catalogs->ZuvodivCreditPacks) credits.ids.push_back(entry.id);
  }

  // Appended to the cache's own lists, which its next inventory refresh refills.
  if (heroes.owned) std::ranges::copy(freeItems.Heroes, std::back_inserter(*heroes.owned));
  // An id that the player already owns can now stand in the list twice. Has stops at the first
  // match, so the order of the tiles does not change.
  if (guardians.owned) std::ranges::copy(freeItems.Guardians, std::back_inserter(*guardians.owned));
  // The player's cards are asked for afresh each time; the free ones are kept here.
  freeCards = freeItems.Cards;
  // Points at a member, so it stays valid after Init returns. GetScrollItems dereferences it for
  // cards without a check and relies on this line.
  cardData.owned = &freeCards;
  if (!unlockedPortraits.empty() && portraitData.owned)
    std::ranges::copy(unlockedPortraits, std::back_inserter(*portraitData.owned));
}

// Null for a type that Init did not file, such as the currencies, and for each type before Init
// has run. Using find keeps a query from adding an empty entry.
const ItemFactory::ItemData* ItemFactory::DataOf(ItemType type) const {
  const auto found = itemDataByType.find(type);
  return found == itemDataByType.end() ? nullptr : &found->second;
}

// Null means that the item is not sold or that no catalogue is there. The result points into the
// catalogue's own list, so use it at once and do not keep it across a refresh of that list.
const CatalogItem* ItemFactory::CatalogEntry(ItemType type, std::string_view id) const {
  // Currencies have no entry in itemDataByType, so their catalogue is fetched from the backend on
  // each call.
  if (type == ItemType::StandardCurrency || type == ItemType::PremiumCurrency) {
    const Handle<CloudDataStore>& cloud = Service::CloudData();
    const Handle<Catalogs> catalogs = cloud ? cloud->GetComponent<Catalogs>() : Handle<Catalogs>();
    if (!catalogs) return nullptr;
    for (const CatalogItem& entry : catalogs->CurrencyCatalog)
      if (entry.id == id) return &entry;
    return nullptr;
  }
  const ItemData* data = DataOf(type);
  if (!data || !data->catalog) return nullptr;
  const auto found = std::ranges::find(*data->catalog, id, &CatalogItem::id);
  return found == data->catalog->end() ? nullptr : &*found;
}

// The first match wins, which matters for skins, where one unit can be filed several times. Types
// without units, such as cards and portraits, give null.
std::shared_ptr<UnitData> ItemFactory::UnitOf(ItemType type, std::string_view assetId) const {
  const ItemData* data = DataOf(type);
  if (!data) return nullptr;
  for (const std::shared_ptr<UnitData>& unit : data->unitData)
    if (unit && unit->assetID == assetId) return unit;
  return nullptr;
}

std::shared_ptr<CardGroup> ItemFactory::GroupOf(std::string_view cardId) const {
  const ItemData* data = DataOf(ItemType::Card);
  if (!data) return nullptr;
  for (const std::shared_ptr<CardGroup>& group : data->cardGroups)
    if (group && group->cardID == cardId) return group;
  return nullptr;
}

// No value means that the type is not filed at all; an empty list means that it is known but has
// nothing to show.
std::optional<std::vector<ScrollItem>> ItemFactory::GetScrollItems(ItemType type) {
  const ItemData* data = DataOf(type);
  if (!data) return std::nullopt;
  std::vector<ScrollItem> items;
  switch (type) {
    case ItemType::Hero:
    case ItemType::Guardian: {
      std::vector<std::shared_ptr<UnitData>> units;
      // Guardians are listed by their initial unit only, so their upgrades get no tiles; GetTiers
      // lists those steps. Heroes are not filtered this way.
      for (const std::shared_ptr<UnitData>& unit : data->unitData)
        if (unit && (type == ItemType::Hero || unit->initialUnit)) units.push_back(unit);
      // For guardians A (coming soon), B (owned) and C (free this week), the first pass gives B,
      // C, A, the ownership pass keeps that, and the weekly pass ends with C, B, A.
      auto comingSoon = [](const auto& unit) { return unit->availability == kComingSoon; };
      // The least significant key first: each stable pass keeps the order of the ones before it.
      std::ranges::stable_sort(units, std::less{}, comingSoon);
      // With greater, true sorts before false, so owned units lead; the pass above uses less to
      // send the unreleased ones to the back.
      std::ranges::stable_sort(units, std::greater{},
                               [&](const auto& unit) { return Has(data->owned, unit->assetID); });
      if (type == ItemType::Guardian)
        std::ranges::stable_sort(units, std::greater{},
                                 [&](const auto& unit) { return Has(data->weekly, unit->assetID); });
      for (const std::shared_ptr<UnitData>& unit : units) items.push_back(GetScrollItem(type, unit->assetID));
      break;
    }
    case ItemType::Card: {
      // A copy, because the player's cards are appended to it. Adding them to the list behind the
      // pointer would make freeCards grow with each call.
      std::vector<std::string> owned = *data->owned;
      if (const Handle<CloudDataStore>& cloud = Service::CloudData())
        if (const Handle<UserData> user = cloud->GetComponent<UserData>())
          std::ranges::copy(user->OwnedCardIds(), std::back_inserter(owned));
      std::vector<std::shared_ptr<CardGroup>> groups;
      for (const std::shared_ptr<CardGroup>& group : data->cardGroups)
        if (group) groups.push_back(group);
      std::ranges::stable_sort(groups, std::greater{},
                               [&](const auto& group) { return Has(owned, group->cardID); });
      for (const std::shared_ptr<CardGroup>& group : groups)
        items.push_back(GetScrollItem(type, group->cardID));
      break;
    }
    // Portraits, skins and packs keep the order of their id list and are not sorted by ownership.
    default:
      for (const std::string& id : data->ids) items.push_back(GetScrollItem(type, id));
      break;
  }
  // Comes last, so that during the onboarding the free items override the order made above.
  if (Progress::IsOnboardingRunning()) PutFreeItemsFirst(type, items);
  return items;
}

void ItemFactory::PutFreeItemsFirst(ItemType type, std::vector<ScrollItem>& items) const {
  const std::vector<std::string>* free = type == ItemType::Hero       ? &freeItems.Heroes
                                         : type == ItemType::Guardian ? &freeItems.Guardians
                                         : type == ItemType::Card     ? &freeItems.Cards
                                                                      : nullptr;
  if (!free) return;
  // Counts the free items placed so far, so heroes and guardians keep the order of their list.
  // With tiles h1, h2, h3 and free h3, h1, the result is h3, h1, h2. For cards c1, c2, c3 with
  // free c1, c3 it is c3, c1, c2.
  std::size_t front = 0;
  for (const std::string& id : *free) {
    const auto found = std::ranges::find(items, id, &ScrollItem::id);
    if (found == items.end()) continue;
    // Taken out before the erase, which invalidates the iterator. The target is then worked out as
    // an index in the shortened list.
    ScrollItem moved = std::move(*found);
    items.erase(found);
    // Cards each go to the very front, so the listed ones end up reversed.
    const std::size_t at = type == ItemType::Card ? 0 : front++;
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), std::move(moved));
  }
}

// Lists the skins of one unit in the store's order. The type is only handed on to GetScrollItem,
// so it must be the skin type for the tiles to get skin pictures.
std::vector<ScrollItem> ItemFactory::GetScrollItems(ItemType type, std::string_view unitId) {
  std::vector<ScrollItem> items;
  if (!store) return items;
  for (const std::string& skinId : store->GetSkinIdsForUnit(unitId))
    items.push_back(GetScrollItem(type, skinId));
  return items;
}

ScrollItem ItemFactory::GetScrollItem(ItemType type, std::string_view assetId) {
  ScrollItem item{.id = std::string(assetId)};
  switch (type) {
    case ItemType::HeroSkin:
      // A skin id is no unit's asset id, so its tile takes the picture that the skin itself names.
      if (store) item.sprite = store->GetSpriteByAssetID(assetId);
      if (store && !item.sprite) item.sprite = store->GetSkinSprite(assetId);
      break;
    case ItemType::Card:
      if (IsInventoryLoaded() && cardStore) {
        // The id names a group of cards, one for each level, and the picture belongs to the card
        // of the player's level. A card that is not owned shows level 0.
        const std::shared_ptr<InventoryItem> owned = InventoryItemOf(assetId);
        if (const std::shared_ptr<CardSkill> card =
                cardStore->GetCardByGroupIDAndLevel(assetId, owned ? owned->level : 0))
          item.sprite = cardStore->GetCardPortrait(card->id);
      }
      break;
    case ItemType::Portrait:
      if (portraitLoader) item.sprite = portraitLoader->GetSpriteById(assetId);
      break;
    case ItemType::ZuvodivCreditPack:
      if (const CatalogItem* entry = CatalogEntry(type, assetId)) item.description = entry->description;
      break;
    // A booster pack's tile carries its id alone.
    case ItemType::BoosterPack:
      break;
    default:
      if (store) item.sprite = store->GetSecondarySpriteByAssetID(assetId);
      break;
  }
  return item;
}

// Free here means free this week. The permanent free lists count as ownership instead and are
// handled in GetAvailability.
bool ItemFactory::GetIfFree(ItemType type, std::string_view itemId) const {
  const ItemData* data = DataOf(type);
  return data && Has(data->weekly, itemId);
}

// Reads the inventory and not the owned lists, so the free items that Init appended do not count
// here; GetAvailability adds them. With no catalogue at all, each id reads as owned.
bool ItemFactory::GetIfOwned(ItemType type, std::string_view itemId) const {
  // What is not sold belongs to everybody.
  if (!CatalogEntry(type, itemId)) return true;
  return InventoryItemOf(itemId) != nullptr;
}

// Only units carry an availability, so cards and portraits, which have no unit, are not coming
// soon.
bool ItemFactory::GetIfComingSoon(ItemType type, std::string_view itemId) const {
  const std::shared_ptr<UnitData> unit = UnitOf(type, itemId);
  return unit && unit->availability == kComingSoon;
}

bool ItemFactory::GetIfOnSale(ItemType type, std::string_view itemId) const {
  const ItemData* data = DataOf(type);
  return data && data->onSale && Has(*data->onSale, itemId);
}

// Starts from the plain answers and then corrects ownership in a fixed order: the free lists, the
// forced items, and last the onboarding rule for weekly items, which overrules the other two.
Availability ItemFactory::GetAvailability(ItemType type, std::string_view itemId) {
  Availability availability{.itemId = std::string(itemId)};
  availability.isFree = GetIfFree(type, itemId);
  bool owned = GetIfOwned(type, itemId);
  availability.isComingSoon = GetIfComingSoon(type, itemId);
  availability.isSelected = GetIfSelected(type, itemId);
  const bool onboarding = Progress::IsOnboardingRunning();

  bool withheld = false;
  if (freeItems.Contains(itemId) || Has(unlockedPortraits, itemId)) {
    if (type == ItemType::Guardian) {
      // Only one case makes a listed guardian not owned: the onboarding is running, this is its
      // guardian, and it has not been bought yet. Once it is bought, or outside the onboarding,
      // the same guardian is owned.
      owned = !(onboarding && itemId == onboardingGuardian && !isOnboardingGuardianPurchased);
      // Remembered so that the forced items below cannot hand out the guardian that the player is
      // about to buy.
      withheld = !owned;
    } else {
      owned = true;
    }
  }
  // Despite its name, the switch does not free everything: an item must also contain one of the
  // fragments, in any letter case.
  if (forceAllFree && !availability.isFree && !withheld) {
    for (const std::string& fragment : forcedFreeItems)
      if (ContainsIgnoreCase(itemId, fragment)) owned = true;
  }
  // The onboarding teaches buying with what is free this week.
  if (onboarding && availability.isFree && owned) owned = false;
  availability.isOwned = owned;
  return availability;
}

bool ItemFactory::GetIfSelected(ItemType type, std::string_view itemId) const {
  // The loadout's skin list can hold empty ids, and an empty itemId would match one of those and
  // read as selected.
  if (itemId.empty()) return false;
  switch (type) {
    case ItemType::Hero: {
      const std::shared_ptr<UnitData>& hero = LoadoutSelector::SelectedHero();
      return hero && hero->assetID == itemId;
    }
    case ItemType::HeroSkin:
      return Has(LoadoutSelector::GetSkinIds(), itemId);
    case ItemType::Card: {
      // Without a deck no card is selected, and the cards are not asked for.
      if (!LoadoutSelector::SelectedDeck()) return false;
      return std::ranges::any_of(LoadoutSelector::SelectedCards(),
                                 [&](const auto& card) { return card && card->id == itemId; });
    }
    case ItemType::Guardian:
      return std::ranges::any_of(LoadoutSelector::SelectedGuardians(),
                                 [&](const auto& unit) { return unit && unit->assetID == itemId; });
    case ItemType::Portrait: {
      const Handle<Career>& career = Service::Career();
      return career && !career->CurrentPortrait().empty() && career->CurrentPortrait() == itemId;
    }
    default:
      return false;
  }
}

ItemSelectedModel ItemFactory::GetSelectedModel(ItemType type, std::string_view itemId) const {
  ItemSelectedModel model{.isSelected = GetIfSelected(type, itemId)};
  const std::shared_ptr<UnitData>& hero = LoadoutSelector::SelectedHero();
  if (type == ItemType::Hero && hero && hero->assetID == itemId) {
    // A skin counts when its id is set, does not contain "base" and belongs to this hero. An id
    // such as "knight_base" is passed over, so a hero wearing only that reads as having no skin
    // selected.
    model.skinSelected = std::ranges::any_of(LoadoutSelector::GetSkinIds(), [&](const std::string& skin) {
      return !skin.empty() && skin.find("base") == std::string::npos && hero->HasSkin(skin);
    });
  }
  return model;
}

std::optional<std::vector<Tier>> ItemFactory::GetTiers(ItemType type, std::string_view itemId,
                                                       std::string_view skinId) {
  // Looks the unit up by its asset id even for a skin; the skin goes in skinId and only swaps the
  // model that each tier names.
  const std::shared_ptr<UnitData> unit = UnitOf(type, itemId);
  if (!unit) return std::nullopt;
  std::vector<Tier> tiers;
  for (const std::shared_ptr<UnitData>& step : ContentManager::GetUnitDataUpgrades(unit, true)) {
    if (!step) continue;
    // The unit's own asset id stands as the fallback: a step that lacks the chosen skin is still
    // listed and shows the plain model.
    Tier tier{.itemId = step->assetID, .tierNum = step->tier};
    if (!skinId.empty()) {
      for (const SkinData& skin : step->skins)
        if (skin.skinId == skinId) {
          tier.itemId = skin.prefabID;
          break;
        }
    }
    tiers.push_back(std::move(tier));
  }
  return tiers;
}

std::optional<std::vector<Ability>> ItemFactory::GetItemAbilities(ItemType type, std::string_view itemId) {
  if (type == ItemType::Card) {
    std::vector<Ability> abilities;
    const std::shared_ptr<CardGroup> group = GroupOf(itemId);
    // An unknown card gives an empty list, while an unknown unit below gives no value. Callers
    // have to handle both.
    if (!group || !cardStore) return abilities;
    const std::shared_ptr<InventoryItem> owned = InventoryItemOf(itemId);
    const std::shared_ptr<CardSkill> card =
        cardStore->GetCardByGroupIDAndLevel(group->cardID, owned ? owned->level : 0);
    if (!card) return abilities;
    // One entry for each effect, holding only its text. The two role icons belong to the card, so
    // they repeat on each entry.
    for (const Term& effect : card->info.effectsDescriptions)
      abilities.push_back({.description = Text(effect),
                           .mainIcon = card->Configuration.mainRoleSprite,
                           .secondIcon = card->Configuration.secondaryRoleSprite});
    return abilities;
  }
  const std::shared_ptr<UnitData> unit = UnitOf(type, itemId);
  if (!unit) return std::nullopt;
  if (type == ItemType::Hero) {
    // Kept in a local for as long as the tree pointers that it hands out are in use below.
    HeroicSkillSet skills = unit->heroSkillSet;
    const std::vector<SkillTree*> passives = skills.GetPassiveTrees();
    SkillTree* passiveTree = passives.empty() ? nullptr : passives.front();
    // A hero has four places in a fixed order: passive, first manual skill, second manual skill,
    // auto attack. A missing skill leaves its place blank rather than moving the later ones up, so
    // a position keeps its meaning.
    std::vector<Ability> abilities(4);
    const std::shared_ptr<Skill> passive = FirstSkill(passiveTree);
    if (passive) {
      abilities[0] = {.id = passive->SkillID(),
                      .name = Text(passive->info.DisplayName),
                      .description = Text(passive->info.Description),
                      .mainIcon = passive->info.PrimarySprite,
                      .secondIcon = passive->info.SecondarySprite,
                      .abilityIcon = SkillImage(passiveTree->skillTreeID),
                      .isPassive = true};
      // The auto attack comes from the same skill as the passive and shares its id; the flags tell
      // them apart. This one takes its texts from the tree, the passive its own from the skill.
      abilities[3] = {.id = passive->SkillID(),
                      .name = passiveTree->name,
                      .description = passiveTree->description,
                      .mainIcon = passive->info.PrimarySprite,
                      .secondIcon = passive->info.SecondarySprite,
                      .isAutoAttack = true};
    }
    abilities[1] = TreeAbility(skills.FindTree(skills.manualTreeId1));
    abilities[2] = TreeAbility(skills.FindTree(skills.manualTreeId2));
    return abilities;
  }
  // Other units list each skill that is set, with its numbers. The cooldown includes the
  // animation: 5 and 1.5 give 6.5, the time from one use to the next.
  std::vector<Ability> abilities;
  for (const std::shared_ptr<Skill>& skill : unit->skillData) {
    if (!skill) continue;
    const auto [damage, heal] = DamageAndHeal(*skill);
    abilities.push_back({.id = skill->SkillID(),
                         .name = Text(skill->info.DisplayName),
                         .description = Text(skill->info.Description),
                         .mainIcon = skill->info.PrimarySprite,
                         .secondIcon = skill->info.SecondarySprite,
                         .range = skill->Configuration.MainTargeting.Range,
                         .heal = heal,
                         .cooldown = skill->Configuration.Cooldown + skill->Configuration.AnimationLength,
                         .damage = damage});
  }
  return abilities;
}

std::optional<ItemDeets> ItemFactory::GetDeets(ItemType type, std::string_view itemId, bool nextLevel) {
  ItemDeets deets;
  const std::string typeName = EnumName(type);
  // Goes by the enumerator's name, which covers HeroSkin and both currencies. Renaming one, or
  // adding a type with either word in its name, changes what takes this branch.
  if (typeName.find("Skin") != std::string::npos || typeName.find("Currency") != std::string::npos) {
    deets.id = std::string(itemId);
    if (const CatalogItem* entry = CatalogEntry(type, itemId)) deets.name = entry->name;
    return deets;
  }
  if (type == ItemType::Card) {
    const std::shared_ptr<CardGroup> group = GroupOf(itemId);
    // Until the inventory is there the level is unknown, so a blank record is returned rather than
    // the details of the wrong level.
    if (!IsInventoryLoaded() || !cardStore) return deets;
    const std::shared_ptr<InventoryItem> owned = InventoryItemOf(itemId);
    // An owned card at level 3 gives 3, or 4 when the next level is asked for. A card that is not
    // owned gives 0 or 1.
    const int level = (owned ? owned->level : 0) + (nextLevel ? 1 : 0);
    const std::shared_ptr<CardSkill> card =
        group ? cardStore->GetCardByGroupIDAndLevel(group->cardID, level) : nullptr;
    if (!card) {
      Log::Message("Null! {}", itemId);
      deets.name = std::string(itemId);
      deets.description = "This cardskill is null.";
      deets.cooldown = "1.0";
      deets.plasmaCost = 3;
      return deets;
    }
    deets.rarity = cardStore->GetRarityByCardGroupID(group->cardID);
    deets.name = Text(card->info.DisplayName);
    deets.description = Text(card->info.Description);
    deets.cooldown = fmt::format("{}", card->Configuration.CoolDown);
    deets.plasmaCost = card->Configuration.PlasmaCharges;
    deets.level = level;
    deets.itemCount = owned ? owned->remainingUses : 0;
    return deets;
  }
  // Portraits and packs have no units, so they end here without a value.
  const std::shared_ptr<UnitData> unit = UnitOf(type, itemId);
  if (!unit) return std::nullopt;
  deets.name = unit->unitName;
  deets.id = unit->assetID;
  deets.description = unit->description;
  deets.baseAttack = unit->attackrating;
  // The two defence fields measure different things: the base one carries the unit's hit points
  // and the maximum one its defence rating.
  deets.baseDefense = unit->MaxHP();
  deets.maxDefense = unit->defense;
  deets.baseSupport = unit->supportrating;
  deets.cost = unit->goldCost;
  // The range is that of the first skill, cut to a whole number: 6.8 becomes 6. A unit without a
  // first skill keeps the record's default.
  if (!unit->skillData.empty() && unit->skillData.front())
    deets.range = static_cast<int>(unit->skillData.front()->Configuration.MainTargeting.Range);
  deets.icon = unit->roleSprite;
  deets.role = unit->role;
  deets.gridSpace = unit->gridSize;
  return deets;
}

// Each tier covers five numbers: tier 1 gives "1 - 5" and tier 4 gives "16 - 20". Outside 1 to 4
// the text is empty.
std::string ItemFactory::GetRecommendedUse(int tier) {
  if (tier < 1 || tier > kRecommendedTiers) return {};
  return fmt::format("{} - {}", 5 * tier - 4, 5 * tier);
}

// An item that is not in the catalogue costs 0, so a zero alone does not tell whether it is on
// offer.
int ItemFactory::GetPrice(ItemType type, std::string_view itemId) const {
  const CatalogItem* entry = CatalogEntry(type, itemId);
  return entry ? entry->price : 0;
}

Sale ItemFactory::GetSale(ItemType type, std::string_view itemId) {
  Sale sale{.itemId = std::string(itemId)};
  const CatalogItem* entry = CatalogEntry(type, itemId);
  // For an item that is not sold, only the id is filled in; the type too keeps its default.
  if (!entry) return sale;
  sale.itemName = entry->name;
  // The catalogue names an item in one language; a unit's own name, or the item's term, follows the player's.
  if (type == ItemType::Hero || type == ItemType::Guardian) {
    const std::shared_ptr<UnitData> unit = UnitOf(type, itemId);
    if (unit && !unit->unitName.empty()) sale.itemName = unit->unitName;
  } else {
    sale.itemName = ItemName(*entry);
  }
  sale.cost = entry->price;
  sale.currency = entry->currency;
  // The amount is taken from the balance that the item is paid from; a currency other than premium
  // reads the standard balance. Without a wallet the field keeps its default.
  if (const Handle<Wallet>& wallet = Service::Wallet())
    sale.ownedAmount =
        entry->currency == Currency::Premium ? wallet->PremiumAmount() : wallet->StandardAmount();
  sale.sprite = GetSpriteForType(type, itemId);
  sale.type = type;
  return sale;
}

Slot ItemFactory::GetSlot(ItemType type, std::string_view itemId) {
  Slot slot{.itemId = std::string(itemId)};
  if (type == ItemType::Card) {
    // Hands the id to the portrait lookup as it is, whereas GetScrollItem first resolves a group
    // and the owned level to a card. The id expected here is the card's own.
    if (cardStore) slot.sprite = cardStore->GetCardPortrait(itemId);
  } else if (store) {
    slot.sprite = store->GetSecondarySpriteByAssetID(itemId);
  }
  return slot;
}

Slot ItemFactory::GetPreview(ItemType type, std::string_view itemId) {
  // Only cards have a preview; for other types even the id stays empty.
  if (type != ItemType::Card) return {};
  return {.itemId = std::string(itemId), .sprite = cardStore ? cardStore->GetCardSprite(itemId) : Sprite{}};
}

Sprite ItemFactory::GetSpriteForType(ItemType type, std::string_view id) {
  const Handle<DataStores> stores = DataStores::Instance();
  switch (type) {
    case ItemType::Hero:
    case ItemType::Guardian:
      return store ? store->GetSpriteByAssetID(id) : Sprite{};
    case ItemType::HeroSkin: {
      if (!store) return {};
      // A skin is shown by the first unit that wears it. If there is none the sprite is empty.
      const std::vector<std::shared_ptr<UnitData>> units = store->GetAllUnitDatasForSkin(id);
      return units.empty() || !units.front() ? Sprite{} : store->GetSpriteByAssetID(units.front()->assetID);
    }
    case ItemType::Card:
      return cardStore ? cardStore->GetCardPortrait(id) : Sprite{};
    case ItemType::Portrait:
      return portraitLoader ? portraitLoader->GetSpriteById(id) : Sprite{};
    // The icon is filed without the suffix: "starter_container" looks for "starter".
    case ItemType::BoosterPack:
      return stores && stores->BoosterPackIconLoader
                 ? stores->BoosterPackIconLoader->GetSpriteById(Replaced(std::string(id), "_container", ""))
                 : Sprite{};
    case ItemType::StandardCurrency:
    case ItemType::PremiumCurrency:
      // The icon is found by the type's name and the id plays no part, which is why the credit
      // packs can fall back on this case with an id of their own.
      return stores && stores->CurrencyIconLoader ? stores->CurrencyIconLoader->GetSpriteById(EnumName(type))
                                                  : Sprite{};
    case ItemType::ZuvodivCreditPack: {
      const Sprite own = stores && stores->CurrencySaleIconLoader
                             ? stores->CurrencySaleIconLoader->GetSpriteById(id)
                             : Sprite{};
      // A pack without a picture of its own shows the credits it holds.
      return own ? own : GetSpriteForType(ItemType::StandardCurrency, id);
    }
    case ItemType::Reward:
      break;
  }
  return {};
}

// Throws for a class name that is no item type, as GetTypeForName does.
Sprite ItemFactory::GetSpriteForName(std::string_view itemClassName, std::string_view id) {
  return GetSpriteForType(GetTypeForName(itemClassName), id);
}

ItemType ItemFactory::GetTypeForName(std::string_view name) {
  const std::optional<ItemType> type = ParseEnum<ItemType>(name);
  // An unknown name is an error and is not mapped to a default type, so callers with names from
  // outside must be ready to catch it.
  if (!type) throw std::invalid_argument(fmt::format("No kind of item is called \"{}\"", name));
  return *type;
}

// Asks the store each time instead of reading the list that Init filed. Empty as long as there is
// no store.
std::vector<std::string> ItemFactory::GetAllSkinIds() const {
  return store ? store->GetAllSkinIds() : std::vector<std::string>{};
}

std::vector<std::shared_ptr<UnitData>> ItemFactory::GetUnitDatasForSkinIds(
    const std::vector<std::string>& skinIds) const {
  std::vector<std::shared_ptr<UnitData>> units;
  if (!store) return units;
  for (const std::string& skinId : skinIds)
    std::ranges::copy(store->GetAllUnitDatasForSkin(skinId), std::back_inserter(units));
  return units;
}

}  // namespace vorrak
