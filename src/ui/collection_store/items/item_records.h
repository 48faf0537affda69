// The small records that the collection and store screens show, built fresh for each question.
#pragma once

#include <string>

#include "content/cloud/backend_records.h"
#include "content/records/scroll_item.h"
#include "engine/data/names.h"
#include "skills/cards/card_group.h"

namespace vorrak {

// Whether the player may use an item, and why.
struct Availability {
  // "Item: id Is Free? True Is Owned?: False", for the log.
  std::string ToString() const;

  std::string itemId;
  // Free to play this week.
  bool isFree = false;
  bool isOwned = false;
  bool isComingSoon = false;
  bool isSelected = false;
};

// An offer to buy one item.
struct Sale {
  std::string itemId;
  std::string itemName;
  std::string itemDescription;
  int cost = 0;
  // What the player holds of the offer's currency.
  int ownedAmount = 0;
  Sprite sprite;
  ItemType type = ItemType::Hero;
  Currency currency = Currency::Standard;
};

// What one slot of a row of slots holds.
struct Slot {
  std::string itemId;
  Sprite sprite;
};

// One upgrade tier of a unit, counted from 1.
struct Tier {
  // A unit's id, or the model of one of its skins.
  std::string itemId;
  int tierNum = 0;
};

struct Ability {
  std::string id;
  std::string name;
  std::string description;
  Sprite mainIcon;
  Sprite secondIcon;
  Sprite abilityIcon;
  float range = 0;
  float heal = 0;
  bool isPassive = false;
  bool isAutoAttack = false;
  float cooldown = 0;
  float damage = 0;
};

// The detail sheet of one item. For a unit `baseDefense` holds its hit points and `maxDefense` its defence.
struct ItemDeets {
  std::string id;
  std::string name;
  std::string description;
  std::string recommendation;
  std::string role;
  Sprite icon;
  float baseAttack = 0;
  float baseDefense = 0;
  float baseSupport = 0;
  float maxAttack = 0;
  float maxDefense = 0;
  float maxSupport = 0;
  std::string cooldown;
  int plasmaCost = 0;
  int range = 0;
  int gridSpace = 0;
  int cost = 0;
  int itemCount = 0;
  int level = 0;
  CardRarity rarity{};
};

// Whether an item, and for a hero one of its skins, is in the loadout.
struct ItemSelectedModel {
  std::string id;
  bool isSelected = false;
  bool skinSelected = false;
};

}  // namespace vorrak
