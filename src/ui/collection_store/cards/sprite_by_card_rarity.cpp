/*
 * Looks up the frame picture for a card rarity in a table that a component holds, by a search from
 * the first row on.
 */
#include "ui/collection_store/cards/sprite_by_card_rarity.h"

#include "engine/engine.h"
#include "skills/cards/card_group.h"

namespace vorrak {

void SpriteByCardRarity::Describe(Type<SpriteByCardRarity>& type) {
  type.Field("img", &SpriteByCardRarity::img).Field("rarity", &SpriteByCardRarity::rarity);
}

Sprite SpriteByCardRarity::Find(std::span<const SpriteByCardRarity> table, CardRarity rarity) {
  const auto row = std::ranges::find(table, rarity, &SpriteByCardRarity::rarity);
  // A missing rarity is no error; callers test the sprite.
  return row == table.end() ? Sprite{} : row->img;
}

}  // namespace vorrak
