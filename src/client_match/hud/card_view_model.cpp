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

}  // namespace vorrak
