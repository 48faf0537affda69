/*
 * Holds the chosen hero, guardians, skins and deck in one Selection and mirrors them to Prefs,
 * where each key starts with the player's id. The static methods share that Selection through
 * Selected(). Setters write the changed part at once unless `save` is false, while the Clear
 * methods touch memory only. The player id has to be set before anything is stored or read, and a
 * load restores the units before the skins, because a skin is taken back only when a selected unit
 * has it.
 */
#include "content/player/loadout_selector.h"

#include "content/player/decks.h"
#include "content/player/player_profile.h"
#include "content/stores/unit_data_store.h"
#include "core/log.h"
#include "core/prefs.h"
#include "engine/engine.h"
#include "units/unit_data.h"

namespace vorrak {
namespace {

// These are endings that follow the player id, blank included: player "p1" has the hero under "p1
// HeroLoadout". Changing one makes the choices stored under it unreachable.
constexpr std::string_view kHeroKey = " HeroLoadout";
constexpr std::string_view kGuardianKey = " GuardianLoadout";
constexpr std::string_view kSkinKey = " SkinLoadout";
constexpr std::string_view kDeckKey = " DeckLoadout";

struct Selection {
  std::string playerId;
  std::shared_ptr<UnitData> hero;
  LoadoutSelector::GuardianSlots guardians;
  std::vector<std::string> skins;
  std::shared_ptr<Deck> deck;
};

Selection& Selected() {
  return PerWorld<Selection>();
}

IPlayerProfile& Profile() {
  return *InstanceOf<IPlayerProfile>();
}

void Store(std::string_view key, std::string_view text) {
  Prefs::SetString(Selected().playerId + std::string(key), text);
}

std::string Stored(std::string_view key) {
  return Prefs::GetString(Selected().playerId + std::string(key));
}

std::vector<std::string> StoredList(std::string_view key) {
  std::vector<std::string> ids = Split(Stored(key), ",");
  // Drops the empty pieces of a text such as "a,,b", so that no caller looks up an empty id.
  std::erase(ids, "");
  return ids;
}

bool Holds(const std::vector<std::string>& ids, std::string_view id) {
  return std::ranges::find(ids, id) != ids.end();
}

// -1 when no slot holds that guardian.
int SlotOf(std::string_view assetID) {
  for (int slot = 0; slot < LoadoutSelector::kGuardianSlots; ++slot) {
    if (Selected().guardians[slot] && Selected().guardians[slot]->assetID == assetID) return slot;
  }
  return -1;
}

bool IsSkinOfSelectedUnit(const std::string& id) {
  // One match among the hero and the filled guardian slots is enough.
  bool isWorn = Selected().hero && Selected().hero->HasSkin(id);
  for (const auto& guardian : Selected().guardians) {
    if (!guardian) continue;
    Log::Message("Checking guardian: {} for {}", guardian->assetID, id);
    isWorn |= guardian->HasSkin(id);
  }
  return isWorn;
}

std::shared_ptr<Deck> StoredDeck() {
  const Decks& decks = Profile().GetDecks();
  const std::string id = Stored(kDeckKey);
  // Nothing stored means the first deck, and so does an id that no longer leads to a deck, such as
  // the "-1" that SaveDeck writes for a deck outside the profile's list. The result is null only
  // when the player has no first deck.
  if (id.empty()) return decks.GetDeck(0);
  std::shared_ptr<Deck> deck = decks.GetDeckById(id);
  if (!deck) {
    LogInfo("For some reason the saved deck is null... ");
    deck = decks.GetDeck(0);
  }
  LogInfo("Loading cards.");
  return deck;
}

}  // namespace

const std::string& LoadoutSelector::CurrentPlayerId() {
  return Selected().playerId;
}

const std::shared_ptr<UnitData>& LoadoutSelector::SelectedHero() {
  return Selected().hero;
}

const LoadoutSelector::GuardianSlots& LoadoutSelector::SelectedGuardians() {
  return Selected().guardians;
}

const std::shared_ptr<Deck>& LoadoutSelector::SelectedDeck() {
  return Selected().deck;
}

std::vector<std::shared_ptr<CardSkill>> LoadoutSelector::SelectedCards() {
  if (!SelectedDeck()) return {};
  // Throws DataError when the store lacks one of the cards, unlike GetCardIds, which only lists
  // ids.
  return SelectedDeck()->GetCardSkills();
}

PlayerLoadoutData LoadoutSelector::GetPlayerLoadoutData() {
  // SelectedCards is absent when no deck is selected but an empty list when the deck has no cards,
  // so the receiver can tell the two apart.
  return {.AccountID = Profile().AccountID(),
          .SelectedHero = GetHeroId(),
          .SelectedCards = SelectedDeck() ? std::optional(GetCardIds()) : std::nullopt,
          .SelectedGuardians = GetGuardianIds(),
          .SelectedSkins = GetSkinIds(),
          .DisplayName = Profile().DisplayName(),
          .PortraitID = Profile().PortraitID()};
}

std::string LoadoutSelector::GetHeroId() {
  return SelectedHero() ? SelectedHero()->assetID : "";
}

std::vector<std::string> LoadoutSelector::GetGuardianIds() {
  std::vector<std::string> ids;
  // Skipping empty slots loses the positions: a guardian in slot 1 with slot 0 empty becomes the
  // first id, and a later load puts it into slot 0.
  for (const auto& guardian : SelectedGuardians()) {
    if (guardian) ids.push_back(guardian->assetID);
  }
  return ids;
}

std::vector<std::string> LoadoutSelector::GetCardIds() {
  if (!SelectedDeck()) return {};
  return SelectedDeck()->GetCardIDs();
}

const std::vector<std::string>& LoadoutSelector::GetSkinIds() {
  return Selected().skins;
}

std::shared_ptr<UnitData> LoadoutSelector::GetGuardian(std::string_view id) {
  // The guardians are searched first and the hero second, so the hero's id is also answered here.
  if (const int slot = SlotOf(id); slot >= 0) return SelectedGuardians()[slot];
  if (IsSelected(ItemType::Hero, id)) return SelectedHero();
  Log::Warning("Count not find {} in loadout.", id);
  return nullptr;
}

bool LoadoutSelector::IsSelected(ItemType type, std::string_view id) {
  switch (type) {
    case ItemType::Hero:
      return SelectedHero() && SelectedHero()->assetID == id;
    case ItemType::HeroSkin:
      return Holds(GetSkinIds(), id);
    case ItemType::Guardian:
      return SlotOf(id) >= 0;
    case ItemType::Card:
      return SelectedDeck() && SelectedDeck()->Contains(id);
    case ItemType::Portrait:
      return !id.empty() && Profile().PortraitID() == id;
    default:
      return false;
  }
}

int LoadoutSelector::GetNextAvailableGuardianPosition() {
  const GuardianSlots& slots = SelectedGuardians();
  // Compares the raw pointers with null to find the first empty slot.
  const auto empty = std::ranges::find(slots, nullptr, &std::shared_ptr<UnitData>::get);
  return empty == slots.end() ? -1 : static_cast<int>(empty - slots.begin());
}

void LoadoutSelector::SetHeroUnit(std::shared_ptr<UnitData> unit) {
  // A change to another unit, or to none, first takes off the old hero's skins. Setting a unit
  // with the same asset ID keeps them.
  if (SelectedHero() && (!unit || unit->assetID != GetHeroId())) RemoveHero();
  Selected().hero = std::move(unit);
  SaveHero();
}

void LoadoutSelector::RemoveHero() {
  // Must come before the hero is cleared, because the unit itself tells which skins belong to it.
  if (SelectedHero()) RemoveSkinsForUnit(*SelectedHero());
  Selected().hero = nullptr;
  SaveHero();
}

bool LoadoutSelector::AddGuardian(std::shared_ptr<UnitData> unit, bool save) {
  const int slot = GetNextAvailableGuardianPosition();
  // Refuses a missing unit, a full row and a guardian that already has a slot. The null test
  // stands before the read of assetID.
  if (!unit || slot < 0 || SlotOf(unit->assetID) >= 0) return false;
  Selected().guardians[slot] = std::move(unit);
  if (save) SaveGuardians();
  return true;
}

void LoadoutSelector::RemoveGuardian(std::string_view assetID) {
  // An unknown ID gives -1, which the overload ignores without saving.
  RemoveGuardian(SlotOf(assetID));
}

void LoadoutSelector::RemoveGuardian(int index) {
  if (index < 0 || index >= kGuardianSlots) return;
  Selected().guardians[index] = nullptr;
  SaveGuardians();
  Log::Message("Removing Guardian");
}

bool LoadoutSelector::AddSkin(std::string id, bool save) {
  if (Holds(GetSkinIds(), id)) return false;
  LogInfo("Added Skin: {}", id);
  Selected().skins.push_back(std::move(id));
  if (save) SaveSkins();
  return true;
}

bool LoadoutSelector::RemoveSkin(std::string id) {
  // Erasing nothing means that the skin was not selected, and the stored list needs no write.
  if (std::erase(Selected().skins, id) == 0) return false;
  SaveSkins();
  return true;
}

void LoadoutSelector::RemoveSkinsForUnit(const UnitData& unit) {
  // Asks the unit about each skin, so those that it does not have stay selected.
  std::erase_if(Selected().skins, [&](const std::string& id) { return unit.HasSkin(id); });
  SaveSkins();
}

void LoadoutSelector::SetDeck(std::shared_ptr<Deck> deck, bool save) {
  Selected().deck = std::move(deck);
  if (save) SaveDeck();
}

// The stored choices and the player id remain, so LoadPrevious can bring the loadout back.
void LoadoutSelector::ClearLoadout() {
  ClearUnits();
  Selected().skins.clear();
  Selected().deck = nullptr;
}

void LoadoutSelector::ClearUnits() {
  Selected().hero = nullptr;
  Selected().guardians = {};
}

// Builds on the present selection instead of clearing it: a hero stays when none is stored,
// guardians fill only free slots, and skins join those already there. Call ClearLoadout first to
// start from nothing.
void LoadoutSelector::LoadPrevious(std::string playerId, UnitDataStore& units,
                                   const std::vector<std::string>& availableGuardians,
                                   const std::vector<std::string>& ownedSkins) {
  Selected().playerId = std::move(playerId);
  // Read first, because a change of hero saves the skins.
  const std::vector<std::string> skins = StoredList(kSkinKey);

  if (const std::string hero = Stored(kHeroKey); !hero.empty()) SetHeroUnit(units.GetUnitDataByAssetID(hero));
  for (const std::string& id : StoredList(kGuardianKey)) {
    // Not saved, so an id that is unavailable now stays in the stored list until the next change
    // of guardians writes over it.
    if (Holds(availableGuardians, id)) AddGuardian(units.GetUnitDataByAssetID(id), false);
  }
  // Not saved either: falling back to the first deck leaves the stored id as it was.
  SetDeck(StoredDeck(), false);
  for (const std::string& id : skins) {
    // An empty ownedSkins switches the ownership test off; it does not mean that the player owns
    // none. The units were restored above, so the second test sees the final hero and guardians.
    if ((ownedSkins.empty() || Holds(ownedSkins, id)) && IsSkinOfSelectedUnit(id)) AddSkin(id, false);
  }
  // One write after the loop also removes the skins that failed the tests from the stored list.
  SaveSkins();
}

void LoadoutSelector::LoadPreviousDeck(std::string playerId) {
  Selected().playerId = std::move(playerId);
  // Only the deck is replaced here; hero, guardians and skins stay as selected.
  SetDeck(StoredDeck(), false);
}

void LoadoutSelector::SaveHero() {
  Store(kHeroKey, GetHeroId());
}

void LoadoutSelector::SaveGuardians() {
  // StoredList splits at commas again, so an id must not hold one.
  Store(kGuardianKey, Join(GetGuardianIds(), ","));
}

void LoadoutSelector::SaveSkins() {
  Store(kSkinKey, Join(GetSkinIds(), ","));
}

void LoadoutSelector::SaveDeck() {
  // Stores the deck's position in the profile's list, so the choice follows the position, not the
  // deck, when that list is reordered. Without a selected deck the stored value stays.
  if (SelectedDeck()) Store(kDeckKey, std::to_string(Profile().GetDecks().GetDeckIndex(SelectedDeck())));
}

}  // namespace vorrak
