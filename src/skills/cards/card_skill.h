#pragma once

#include <optional>
#include <string>
#include <vector>

#include "skills/cards/card_details_data.h"
#include "skills/casters/sprite_description_info.h"
#include "skills/effects/per_wave_stat_data.h"
#include "skills/effects/shake_parameters.h"
#include "skills/effects/skill_effect.h"

namespace vorrak {

// In seconds, for every card.
inline constexpr float kCardCooldown = 15;

struct CardConfiguration {
  static void Describe(Type<CardConfiguration>& type);

  int PlasmaCharges = 0;
  // These two are only shown: the radius of the cast's ring, and the cooldown in the card's details.
  float CardRange = 0;
  float CoolDown = kCardCooldown;
  // Replaces the amount of every damage and heal effect.
  std::optional<PerWaveStatData> perWavePowerStatData;
  ShakeParameters shakeParameters;
  Sprite mainRoleSprite;
  Sprite secondaryRoleSprite;
};

// One level of a battle card.
class CardSkill : public EffectsContainer {
 public:
  static void Describe(Type<CardSkill>& type);

  void OnLoaded() override { id = name; }

  // The group's id with a level suffix: "card_meteor_03".
  std::string id;
  SpriteDescriptionInfo info;
  CardConfiguration Configuration;
  std::vector<CardDetailsData> cardDetailData;

  // The collection writes the player's level here, and the progress towards the next.
  int cardLevel = 0;
  float expScalar = 0;
};

}  // namespace vorrak
