#pragma once

#include <span>

#include "engine/data/names.h"
#include "engine/object.h"

namespace vorrak {

enum class CardRarity;

// A row of a table of card frames.
struct SpriteByCardRarity {
  static void Describe(Type<SpriteByCardRarity>& type);

  // The picture of the first row of that rarity; empty when there is none.
  static Sprite Find(std::span<const SpriteByCardRarity> table, CardRarity rarity);

  Sprite img;
  CardRarity rarity{};
};

}  // namespace vorrak
