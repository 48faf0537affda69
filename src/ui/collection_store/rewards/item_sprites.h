#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "content/cloud/backend_records.h"
#include "engine/data/names.h"

namespace vorrak {

// The picture of an item, from the name of its class in the catalogue and its id.
using ItemSpriteLookup = std::function<Sprite(std::string_view itemClass, std::string_view id)>;

// Nothing for a class that names no kind of item.
std::optional<ItemType> ItemTypeOfClass(std::string_view itemClass);

// Looks the picture up in the content stores: units, cards, portraits, boosters and currencies.
Sprite ContentItemSprite(std::string_view itemClass, std::string_view id);

}  // namespace vorrak

namespace vorrak {

// The first entry of the cached catalogue with that id.
std::optional<CatalogItem> FindCatalogItem(std::string_view id);
// The catalogue names and describes an item in one language, or by a term: the item's own term, or its
// unit's or card's, follows the player's.
std::string ItemName(const CatalogItem& entry);
std::string ItemDescription(const CatalogItem& entry);
// The first item of the cached inventory with that id, or none.
bool OwnsItem(std::string_view id);

}  // namespace vorrak
