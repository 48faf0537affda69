/*
 * Copies a card, taken from the hand or from a scene object, into the record that the collection's
 * views show, cutting a cooldown of 7.9 seconds to 7.
 */
#include "client_match/hud/card_view_model.h"

#include "engine/math.h"

namespace vorrak {

CardInfo ConvertToViewModel(const CardData& card) {
  CardInfo info;
  info.battlePrice = card.battlePrice;
  info.name = card.name;
  info.id = card.id;
  info.gloamPrice = card.gloamPrice;
  info.roles = card.roles;
  info.sprite = card.sprite;
  info.cooldownTimeInSeconds = Truncate(card.cooldownTimeInSeconds);
  return info;
}

CardInfo ConvertToViewModel(const CardSceneInfo& card, const Sprite& icon) {
  CardInfo info;
  info.battlePrice = card.battlePointsCost;
  info.cooldownTimeInSeconds = Truncate(card.cooldown);
  info.id = card.assetID;
  info.name = card.cardName;
  info.gloamPrice = card.gloamPointsCost;
  // The short description goes where the other overload puts the card's roles.
  info.roles = card.shortDescription;
  info.sprite = icon;
  return info;
}

}  // namespace vorrak
