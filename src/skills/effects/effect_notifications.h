#pragma once

#include <optional>
#include <string_view>

#include "engine/event.h"
#include "skills/actions/target_container.h"

namespace vorrak {

enum class OutputEvents;

// What an output hands to the effects that it starts.
struct EffectOutputData {
  std::optional<TargetContainer> InputTargetContainer;
  float Amount = 0;
};

struct OutputNotification {
  std::string_view effectId;
  OutputEvents OutputType;
  EffectOutputData data;
};

struct BulletNotification {
  std::string_view effectId;
  TargetContainer target;
  bool IsPartOfAoe = false;
};

// How the effects of one container hear of each other. A whole chain runs inside the raise that starts it.
struct EffectsNotificationCenter {
  Event<const BulletNotification&> OnProjectileReachedTarget;
  Event<GameObject&> OnProjectileSpawned;
  Event<std::string_view> OnAnimationTrigger;
  Event<const OutputNotification&> OnEffectOutput;
};

}  // namespace vorrak
