#pragma once

#include <string>

#include "engine/data/names.h"

namespace vorrak {

// What any item of the catalogue shows of itself.
struct ItemInfo {
  std::string name;
  std::string id;
  bool isOwned = false;
  bool isAvailable = false;
  bool isOnSale = false;
  std::string description;
  // In the standard and in the premium currency.
  int battlePrice = 0;
  int gloamPrice = 0;
  Sprite sprite;
};

// A battle card as an item.
struct CardInfo : ItemInfo {
  int cooldownTimeInSeconds = 0;
  std::string roles;
};

}  // namespace vorrak
