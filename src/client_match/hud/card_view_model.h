#pragma once

#include "client_match/hud/card_picker.h"
#include "skills/cards/card_scene_info.h"
#include "ui/collection_store/items/item_info.h"

namespace vorrak {

// A card of the hand as the collection's views show a card. The cooldown keeps its whole seconds.
CardInfo ConvertToViewModel(const CardData& card);
// The same from a card described on a scene object, shown with `icon`.
CardInfo ConvertToViewModel(const CardSceneInfo& card, const Sprite& icon);

}  // namespace vorrak
