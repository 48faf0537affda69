#pragma once

#include <vector>

#include "engine/data/names.h"
#include "engine/object.h"

namespace vorrak {

// How a skill or a card is shown to the player.
struct SpriteDescriptionInfo {
  static void Describe(Type<SpriteDescriptionInfo>& type);

  Term DisplayName;
  Term Description;
  std::vector<Term> effectsDescriptions;
  // A skill's icon or a card's art; then a card's portrait and its square image.
  Sprite PrimarySprite;
  Sprite SecondarySprite;
  Sprite SquareSprite;
  bool IsHidden = false;
};

}  // namespace vorrak
