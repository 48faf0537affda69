/*
 * Compares each part of a loadout with the owned ids, edits it in place and records every edit.
 * KeepOwned settles the hero first, since an account without one is refused before the rest is
 * looked at, then mends guardians and cards, drops skins and swaps the portrait. Note must run
 * before an id is overwritten, because it receives the old id by reference.
 */
#include "match/server/loadout_ownership.h"

#include <algorithm>

#include "engine/engine.h"

namespace vorrak {
namespace {

// Ids that stand for no skin at all.
bool IsNoSkin(const std::string& id) {
  return id.empty() || id == "none";
}

// The inventory's first, in its order.
std::vector<std::string> OwnedOf(const std::vector<InventoryItem>& inventory, ItemType type,
                                 const std::vector<std::string>& everyones) {
  std::vector<std::string> ids;
  const auto add = [&ids](const std::string& id) {
    if (std::ranges::count(ids, id) == 0) ids.push_back(id);
  };
  // The order matters, because a replacement is the first id that fits: an inventory of b with a
  // and b for everyone gives b, a.
  for (const InventoryItem& item : inventory) {
    if (item.itemClass == EnumName(type)) add(item.id);
  }
  std::ranges::for_each(everyones, add);
  return ids;
}

bool Has(const std::vector<std::string>& ids, const std::string& id) {
  return std::ranges::count(ids, id) > 0;
}

// In place, so that the loadout keeps its order.
void Note(OwnedLoadout& result, std::string change, const std::string& id, const std::string& replacement) {
  // The three lists grow together, so one index names the same item in each.
  result.changes.push_back(std::move(change));
  result.unowned.push_back(id);
  result.replacements.push_back(replacement);
}

void ReplaceUnowned(std::optional<PlayerLoadoutData::Ids>& chosen, const std::vector<std::string>& owned,
                    std::string_view kind, OwnedLoadout& result) {
  if (!chosen) return;
  for (std::string& id : *chosen) {
    if (Has(owned, id)) continue;
    // The search sees the replacements already made, so no spare is used twice: with a, x, y
    // chosen and a, b owned, x becomes b, while y finds nothing left and goes, which leaves a, b.
    const auto spare =
        std::ranges::find_if(owned, [&](const std::string& other) { return !Has(*chosen, other); });
    if (spare == owned.end()) {
      Note(result, fmt::format("{} {} left out", kind, id), id, "");
      // Only emptied here, because erasing inside the loop would invalidate its iterators; the
      // erase below removes it.
      id.clear();
    } else {
      Note(result, fmt::format("{} {} replaced by {}", kind, id, *spare), id, *spare);
      id = *spare;
    }
  }
  std::erase(*chosen, "");
}

}  // namespace

OwnedLoadout KeepOwned(PlayerLoadoutData sent, const std::vector<InventoryItem>& inventory,
                       const ItemsForEveryone& everyone) {
  OwnedLoadout result{.loadout = std::move(sent)};
  PlayerLoadoutData& loadout = result.loadout;

  const std::vector<std::string> heroes = OwnedOf(inventory, ItemType::Hero, everyone.heroes);
  if (!Has(heroes, loadout.SelectedHero)) {
    if (heroes.empty()) {
      Note(result, fmt::format("hero {} is not owned, and no other is", loadout.SelectedHero),
           loadout.SelectedHero, "");
      // The hero keeps its sent id and the other parts stay unchecked, so a caller must test
      // isRefused before it uses the loadout.
      result.isRefused = true;
      return result;
    }
    Note(result, fmt::format("hero {} replaced by {}", loadout.SelectedHero, heroes.front()),
         loadout.SelectedHero, heroes.front());
    loadout.SelectedHero = heroes.front();
  }
  ReplaceUnowned(loadout.SelectedGuardians, OwnedOf(inventory, ItemType::Guardian, everyone.guardians),
                 "guardian", result);
  ReplaceUnowned(loadout.SelectedCards, OwnedOf(inventory, ItemType::Card, everyone.cards), "card", result);

  if (loadout.SelectedSkins) {
    // No skin belongs to everyone, so the inventory alone decides.
    const std::vector<std::string> skins = OwnedOf(inventory, ItemType::HeroSkin, {});
    std::erase_if(*loadout.SelectedSkins, [&](const std::string& id) {
      const bool isUnowned = !IsNoSkin(id) && !Has(skins, id);
      if (isUnowned) Note(result, fmt::format("skin {} left out", id), id, "");
      return isUnowned;
    });
  }

  const std::string& portrait = loadout.PortraitID;
  if (!portrait.empty() && !Has(OwnedOf(inventory, ItemType::Portrait, everyone.portraits), portrait)) {
    // With no portrait for everyone the field is emptied, and only the message says "none".
    const std::string everyones = everyone.portraits.empty() ? "" : everyone.portraits.front();
    Note(result, fmt::format("portrait {} replaced by {}", portrait, everyones.empty() ? "none" : everyones),
         portrait, everyones);
    loadout.PortraitID = everyones;
  }
  return result;
}

}  // namespace vorrak
