/*
 * Holds what the logged-in player is called, owns and has built, and offers it as the game's
 * IPlayerProfile. Combined data from the cache sets the account's name, the experience and the
 * decks, while each inventory update only rebuilds the lists of possessions. Both paths meet in
 * RebuildOwnedLists, which derives the lists from the cached inventory. Name, id and portrait are
 * asked of the account and Career at each call, and saving decks is passed on to DeckSaver.
 */
#include "services/player/user_data.h"

#include <algorithm>

#include "content/settings/battle_stats_settings.h"
#include "content/settings/rewards_settings.h"
#include "content/settings/xp_level_progress.h"
#include "engine/engine.h"
#include "services/account/account.h"
#include "services/player/career.h"
#include "services/player/deck_saver.h"
#include "services/service.h"

namespace vorrak {
namespace {

// The bundle whose presence tells that a player without decks is owed the starter decks.
constexpr auto kStarterItemsId = "noobie_items";

// Clears and refills the same vector, so a reference to it stays good, though iterators and
// references to its elements do not.
void SelectIds(const SharedItems& source, std::string_view itemClass, std::vector<std::string>& target) {
  target.clear();
  for (const auto& item : source) {
    if (item->itemClass == itemClass) target.push_back(item->id);
  }
}

// The result shares its items with the source through the pointers; only the selection is new.
SharedItems SelectItems(const SharedItems& source, std::string_view itemClass) {
  SharedItems selected;
  std::ranges::copy_if(source, std::back_inserter(selected),
                       [&](const auto& item) { return item->itemClass == itemClass; });
  return selected;
}

void AddOnce(std::vector<std::string>& ids, const std::string& id) {
  if (std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
}

}  // namespace

VORRAK_TYPE(UserData);

void UserData::Describe(Type<UserData>& type) {
  type.Field("rewardSettings", &UserData::rewardSettings).Field("statsSettings", &UserData::statsSettings);
}

int UserData::Level() const {
  return XpLevelProgress::GetLevel(xp);
}

void UserData::Awake() {
  InstanceOf<IPlayerProfile>() = Handle<IPlayerProfile>(this);
  CloudDataStore& cache = *GetComponent<CloudDataStore>();
  cache.CombinedDataUpdated.Add(*this, &UserData::OnCombinedDataFetched);
  // Career listens to the same event and picks its favourites from the lists filled here. A pick
  // made before this handler has run would see the previous inventory.
  cache.InventoryUpdated.Add(*this, &UserData::RebuildOwnedLists);
  cache.UserCleared.Add(*this, &UserData::Clear);
}

void UserData::OnCombinedDataFetched(bool wasSuccessful) {
  const CloudDataStore& cache = *GetComponent<CloudDataStore>();
  if (!wasSuccessful || !cache.CombinedData) return;
  const CombinedUserData& combined = *cache.CombinedData;

  IAccount& account = *Service::Account();
  // An empty name makes the account a guest. Otherwise the account takes over both the name and
  // the id.
  if (combined.displayName.empty()) {
    account.SetGuestName();
  } else {
    account.UpdateUser(combined.displayName, combined.id);
  }
  username = combined.displayName;
  // A missing count of matches leaves the present one standing, whereas missing experience becomes
  // 0.
  if (const auto played = FindInt(combined.data, statsSettings->totalPlayedKey)) totalPlayed = *played;
  xp = FindInt(combined.data, rewardSettings->playerXpAmountKey).value_or(0);

  // Whether the account is new depends on the bundle alone: a player without it in the combined
  // inventory is marked as new, whatever else they own.
  const bool hasStarterBundle =
      std::ranges::count(combined.inventory, rewardSettings->noobieBundleId, &InventoryItem::id) > 0;
  account.SetIsNew(!hasStarterBundle);

  // Comes before the decks, because decks reach the player's possessions through this profile and
  // would otherwise meet the lists of the previous inventory.
  RebuildOwnedLists();

  // Stored decks win. Starter decks are made only when SetDecks returns false and the cached
  // inventory holds the starter items, so a player with neither ends up without generated decks.
  if (Decks.SetDecks(combined.data)) return;
  const bool ownsStarterItems =
      std::ranges::any_of(cache.InventoryItems, [](const auto& item) { return item->id == kStarterItemsId; });
  if (ownsStarterItems) Decks.GenereteNoobieDecks();
}

void UserData::RebuildOwnedLists() {
  const SharedItems& cached = GetComponent<CloudDataStore>()->InventoryItems;
  inventory.clear();
  // These are copies of the items, while OwnedCards and the two InInventory lists below point to
  // the cached items themselves.
  for (const auto& item : cached) inventory.push_back(*item);
  SelectIds(cached, EnumName(ItemType::Guardian), OwnedGuardians);
  SelectIds(cached, EnumName(ItemType::Hero), OwnedHeroes);
  SelectIds(cached, EnumName(ItemType::Portrait), OwnedPortraits);
  SelectIds(cached, EnumName(ItemType::HeroSkin), OwnedHeroSkins);
  SelectIds(cached, EnumName(ItemType::Card), ownedCardIds);

  const SharedItems cards = SelectItems(cached, EnumName(ItemType::Card));
  OwnedCards.assign(cards.begin(), cards.end());
  GuardiansInInventory = SelectItems(cached, EnumName(ItemType::Guardian));
  HeroesInInventory = SelectItems(cached, EnumName(ItemType::Hero));
}

// Calling this twice for one item is harmless, since an id already present is not added again. The
// next RebuildOwnedLists replaces these additions with what the cache holds.
void UserData::UpdateOwnedItems(const InventoryItem& item, ItemType type) {
  switch (type) {
    case ItemType::Hero:
      return AddOnce(OwnedHeroes, item.id);
    case ItemType::HeroSkin:
      return AddOnce(OwnedHeroSkins, item.id);
    case ItemType::Guardian:
      return AddOnce(OwnedGuardians, item.id);
    case ItemType::Portrait:
      return AddOnce(OwnedPortraits, item.id);
    case ItemType::Card:
      // Cards are kept as whole items, so the ids are compared inside them, and a new card gets
      // its own copy that does not depend on the caller's.
      if (std::ranges::none_of(OwnedCards, [&](const auto& card) { return card->id == item.id; })) {
        OwnedCards.push_back(std::make_shared<InventoryItem>(item));
      }
      return;
    default:
      return;
  }
}

void UserData::Clear() {
  totalPlayed = 0;
  xp = 0;
  OwnedGuardians.clear();
  OwnedPortraits.clear();
  OwnedHeroSkins.clear();
  OwnedHeroes.clear();
  ownedCardIds.clear();
  inventory.clear();
  OwnedCards.clear();
  GuardiansInInventory.clear();
  HeroesInInventory.clear();
  // The member hides the class of the same name, hence the qualified name. Assigning a fresh value
  // keeps the object in place, so a reference from GetDecks stays valid.
  Decks = vorrak::Decks();
}

std::string UserData::AccountID() const {
  return Service::Account() ? Service::Account()->ID() : std::string();
}

// Asks the account, so it can differ from Username, which is empty for a player without a name.
std::string UserData::DisplayName() const {
  return Service::Account() ? Service::Account()->DisplayName() : std::string();
}

std::string UserData::PortraitID() const {
  return Service::Career() ? Service::Career()->CurrentPortrait() : std::string();
}

// Passes on the decks it is given and does not store them in the member. The callback hears true
// or false once the backend has answered.
void UserData::SaveDecks(const vorrak::Decks& decks, Callback<bool> finished) {
  Service::DeckSaver()->SaveDecks(decks, std::move(finished));
}

}  // namespace vorrak
