/*
 * Pairs each data key with the member it belongs to; the keys are fixed apart from the member
 * names, so `picture` stays PrimarySprite's key even if that member is renamed.
 */
#include "skills/casters/sprite_description_info.h"

#include "engine/engine.h"

namespace vorrak {

void SpriteDescriptionInfo::Describe(Type<SpriteDescriptionInfo>& type) {
  type.Field("name", &SpriteDescriptionInfo::DisplayName)
      .Field("description", &SpriteDescriptionInfo::Description)
      .Field("effects", &SpriteDescriptionInfo::effectsDescriptions)
      .Field("picture", &SpriteDescriptionInfo::PrimarySprite)
      .Field("portrait", &SpriteDescriptionInfo::SecondarySprite)
      .Field("square", &SpriteDescriptionInfo::SquareSprite)
      .Field("hidden", &SpriteDescriptionInfo::IsHidden);
}

}  // namespace vorrak
