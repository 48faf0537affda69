/*
 * Copies what a built card's asset says of itself onto a component of that card's own object. The
 * copy is made once, as the card is built, so a later change of language does not reach its texts.
 */
#include "skills/cards/card_scene_info.h"

#include "core/loc.h"
#include "engine/engine.h"
#include "skills/cards/card_skill.h"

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

// Writes neither price, so whatever they held before the call stays.
void CardSceneInfo::FillFrom(const CardSkill& card) {
  assetID = card.id;
  cardName = Loc::Get(card.info.DisplayName.name);
  shortDescription = Loc::Get(card.info.Description.name);
  spriteName = card.info.PrimarySprite.name;
  // This is the cooldown that the asset shows; the server times plays by kCardCooldown.
  cooldown = card.Configuration.CoolDown;
  // Every card is aimed at a point of a lane.
  isTargeted = true;
  shakeParameters = card.Configuration.shakeParameters;
}

}  // namespace vorrak
