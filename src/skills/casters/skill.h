#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "skills/actions/target_filter.h"
#include "skills/casters/sprite_description_info.h"
#include "skills/effects/shake_parameters.h"
#include "skills/effects/skill_effect.h"

namespace vorrak {

enum class CastType { Active, Passive };
VORRAK_ENUM(CastType, Active, Passive)

// The moments of a skill's animation at which effects may fire.
struct AnimationTriggerContainer {
  static void Describe(Type<AnimationTriggerContainer>& type);

  // Each name with its time in seconds.
  std::vector<std::pair<std::string, float>> Triggers;
  // The length of the clip that the times refer to. It is played faster or slower to fill the cast.
  float SuggestedLength = 1;
};

// Everything about a skill but its effects.
struct SkillConfiguration {
  static void Describe(vorrak::Type<SkillConfiguration>& type);

  // The asset's name unless authored. Casts travel under it.
  std::string SkillID;
  CastType Type = CastType::Active;
  // Both in seconds, before attack speed.
  float Cooldown = 0;
  float AnimationLength = 0;
  bool IgnoreAttackSpeedBuff = false;
  bool AvailableOnWaveStart = false;
  bool AllowsMovement = false;
  ShakeParameters shakeParameters;
  MainTargetingData MainTargeting;
  std::vector<TargetFilter> Filters;
  // Animator states, of which each cast plays one. Without `AnimationTriggers` none is played.
  std::vector<std::string> AnimationNames;
  std::optional<AnimationTriggerContainer> AnimationTriggers;
};

// A unit's or a hero's skill, shared by all who have it.
class Skill : public EffectsContainer {
 public:
  static void Describe(Type<Skill>& type);

  void OnLoaded() override;

  const std::string& SkillID() const { return Configuration.SkillID; }
  const Term& SkillName() const { return info.DisplayName; }

  SkillConfiguration Configuration;
  SpriteDescriptionInfo info;
};

}  // namespace vorrak
