// The actions that are only seen or heard.
#pragma once

#include "engine/component.h"
#include "skills/actions/effect_action.h"

namespace vorrak {

class SoundAction : public EffectAction {
 public:
  using EffectAction::EffectAction;

 private:
  void Apply(const TargetContainer& target, bool partOfAoe) override;
};

// Shows an effect at a point, or on a unit in the lane that the player is watching.
class ParticleAction : public EffectAction {
 public:
  using EffectAction::EffectAction;

 private:
  void Apply(const TargetContainer& target, bool partOfAoe) override;
};

// Keeps an effect on a unit without making it the unit's child. Goes when either of them does.
class ParticleSystemTracker : public Component {
 public:
  static void Describe(Type<ParticleSystemTracker>& type);

  Handle<GameObject> particleSystemReference;
  Handle<GameObject> trackedUnit;

 private:
  void Start() override;
  void Update() override;
};

}  // namespace vorrak
