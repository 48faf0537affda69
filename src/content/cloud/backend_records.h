// The game's own forms of what the backend keeps.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "engine/enum_names.h"
#include "engine/object.h"

namespace vorrak {

enum class Currency { Standard, Premium };
VORRAK_ENUM(Currency, Standard, Premium)

// The backend's name for a currency.
constexpr std::string_view CurrencyCode(Currency currency) {
  return currency == Currency::Premium ? "GP" : "VP";
}

// An item's class in the catalogue is one of these names.
enum class ItemType {
  Hero,
  HeroSkin,
  Guardian,
  Card,
  Portrait,
  BoosterPack,
  Reward,
  StandardCurrency,
  PremiumCurrency,
  ZuvodivCreditPack,
};
VORRAK_ENUM(ItemType, Hero, HeroSkin, Guardian, Card, Portrait, BoosterPack, Reward, StandardCurrency,
            PremiumCurrency, ZuvodivCreditPack)

// Something that can be bought or granted.
struct CatalogItem {
  static void Describe(Type<CatalogItem>& type);

  std::string id;
  // Bundles and containers.
  bool expiresAfterUse = false;
  // Containers, which the player opens.
  bool waitForPlayerToConsume = false;
  bool isStackable = false;
  std::string name;
  std::string description;
  std::string catalog;
  std::string itemClass;
  bool onSale = false;
  Currency currency = Currency::Standard;
  int price = 0;
  // How many items a bundle holds; for one without items, how much currency.
  int amount = 0;
  std::vector<std::string> bundledItems;
};

// Something that a player owns.
struct InventoryItem {
  // Authored items are granted at the earliest date.
  static void Describe(Type<InventoryItem>& type);

  std::string catalog;
  // The catalogue's id, which for a card is its group's.
  std::string id;
  std::string instanceId;
  std::string itemClass;
  // For a card, the copies owned.
  int remainingUses = 0;
  int level = 0;
  int usageCount = 0;
  // The uses that the last grant added.
  int incrementedCount = 1;
  DateTime grantedDate = kEarliestDate;
};

struct LeaderboardRow {
  static void Describe(Type<LeaderboardRow>& type);

  std::string playerId;
  std::string name;
  // The leader's is 0.
  int rank = 0;
  int stat = 0;
};

}  // namespace vorrak
