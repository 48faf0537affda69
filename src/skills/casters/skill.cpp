/*
 * Binds authored skill data to its members and checks it as the asset loads. OnLoaded settles the
 * id and name first, then tests that the clip and the effects fit together, throwing DataError so
 * that a mismatch shows on load and not in a cast.
 */
#include "skills/casters/skill.h"

#include <algorithm>

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(Skill);

void AnimationTriggerContainer::Describe(Type<AnimationTriggerContainer>& type) {
  type.Field("triggers", &AnimationTriggerContainer::Triggers)
      .Field("length", &AnimationTriggerContainer::SuggestedLength);
}

// Type is qualified here because the struct's own member of that name hides the template.
void SkillConfiguration::Describe(vorrak::Type<SkillConfiguration>& type) {
  type.Field("id", &SkillConfiguration::SkillID)
      .Field("cast", &SkillConfiguration::Type)
      .Field("cooldown", &SkillConfiguration::Cooldown)
      .Field("length", &SkillConfiguration::AnimationLength)
      .Field("ignoreAttackSpeed", &SkillConfiguration::IgnoreAttackSpeedBuff)
      .Field("startsReady", &SkillConfiguration::AvailableOnWaveStart)
      .Field("allowsMovement", &SkillConfiguration::AllowsMovement)
      .Field("shake", &SkillConfiguration::shakeParameters)
      .Field("targeting", &SkillConfiguration::MainTargeting)
      .Field("filters", &SkillConfiguration::Filters)
      .Field("states", &SkillConfiguration::AnimationNames)
      .Field("clip", &SkillConfiguration::AnimationTriggers);
}

void Skill::Describe(Type<Skill>& type) {
  type.Base<EffectsContainer>().Field("config", &Skill::Configuration).Field("info", &Skill::info);
}

void Skill::OnLoaded() {
  // Each fills the other if empty; when both are authored, both stay as they are.
  if (Configuration.SkillID.empty()) Configuration.SkillID = name;
  if (name.empty()) name = Configuration.SkillID;

  const std::optional<AnimationTriggerContainer>& clip = Configuration.AnimationTriggers;
  // The clip's speed is fitted to the cast, which needs two positive lengths. AnimationLength
  // starts at 0, so a skill with a clip has to author it.
  if (clip && (clip->SuggestedLength <= 0 || Configuration.AnimationLength <= 0)) {
    throw DataError("an animated skill and its clip both need a length");
  }
  for (const SkillEffect& effect : Effects) {
    const std::optional<std::string>& awaited = effect.Trigger.Animation;
    const auto isAwaited = [&](const auto& trigger) { return trigger.first == awaited; };
    // An effect that awaits no animation passes. One that does fails if its name is not among the
    // triggers, and also if the skill has no clip.
    if (awaited && !(clip && std::ranges::any_of(clip->Triggers, isAwaited))) {
      throw DataError(fmt::format("effect '{}' waits for '{}', which the clip lacks", effect.Name, *awaited));
    }
  }
}

}  // namespace vorrak
