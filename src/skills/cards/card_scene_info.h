#pragma once

#include <string>

#include "engine/component.h"
#include "skills/effects/shake_parameters.h"

namespace vorrak {

// The older way of describing a card: its prices, cooldown and texts kept on a scene object. Scenes name it
// "CardInfo"; it is not the card view model of the collection's views.
class CardSceneInfo : public Component {
 public:
  static void Describe(Type<CardSceneInfo>& type);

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
