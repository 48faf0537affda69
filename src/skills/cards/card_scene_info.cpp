#include "skills/cards/card_scene_info.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE_AS(CardSceneInfo, "CardInfo");

void CardSceneInfo::Describe(Type<CardSceneInfo>& type) {
  using Self = CardSceneInfo;
  type.Field("assetID", &Self::assetID)
      .Field("cardName", &Self::cardName)
      .Field("shortDescription", &Self::shortDescription)
      .Field("spriteName", &Self::spriteName)
      .Field("cooldown", &Self::cooldown)
      .Field("isTargeted", &Self::isTargeted)
      .Field("battlePointsCost", &Self::battlePointsCost)
      .Field("gloamPointsCost", &Self::gloamPointsCost)
      .Field("shakeParameters", &Self::shakeParameters);
}

}  // namespace vorrak
