#pragma once

#include <string>

#include "engine/component.h"
#include "skills/effects/shake_parameters.h"

namespace vorrak {

class CardSkill;

// The older way of describing a card: its prices, cooldown and texts kept on a scene object. Scenes name it
// "CardInfo"; it is not the card view model of the collection's views. Each built card's object carries one.
class CardSceneInfo : public Component {
 public:
  static void Describe(Type<CardSceneInfo>& type);

  // Takes what the card's level says of itself, with its texts in the current language. A card has no price
  // in either currency inside a match, so both stay 0.
  void FillFrom(const CardSkill& card);

  std::string assetID;
  std::string cardName;
  std::string shortDescription;
  std::string spriteName;
  float cooldown = 0;  // in seconds
  bool isTargeted = false;
  int battlePointsCost = 0;
  int gloamPointsCost = 0;
  ShakeParameters shakeParameters;
};

}  // namespace vorrak
