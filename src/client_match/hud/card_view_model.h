#pragma once

#include "client_match/hud/card_picker.h"
#include "ui/collection_store/items/item_info.h"

namespace vorrak {

// A card of the hand as the collection's views show a card. The cooldown keeps its whole seconds.
CardInfo ConvertToViewModel(const CardData& card);

}  // namespace vorrak
