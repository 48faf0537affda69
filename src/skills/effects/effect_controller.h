#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "skills/effects/effect_mediator.h"
#include "skills/effects/skill_effect.h"

namespace vorrak {

class EffectAction;
class EffectTrigger;

// One effect at run time. Once cast it waits for its trigger, finds its targets, runs its action on them,
// and starts the effects that follow from each result.
class EffectController : public Object {
 public:
  EffectController(SkillEffect& effect, EffectMediator& mediator, const EffectConfigurator& configurator);
  ~EffectController() override;

  // Without input the trigger still runs, but nothing comes of it.
  void Cast(std::optional<EffectActionInputData> input);
  // For the trigger. A late one works with the input of the latest cast.
  void ExecuteAction();
  // For the action, once for each hit.
  void CallOutputs(const DamageHealActionResult& result);

  SkillEffect& Data() const { return effect; }
  EffectMediator& Mediator() const { return mediator; }
  EffectTrigger& Trigger() const { return *trigger; }
  EffectAction& Action() const { return *action; }

  // Any output may replace this, so copy what is needed across one.
  std::optional<EffectActionInputData> InputData;

 private:
  std::optional<TargetContainer> GetTarget() const;
  std::vector<TargetContainer> GetAreaTargets() const;
  Handle<GameObject> GetAreaOrigin(const TargetContainer& main) const;
  void ExecuteOverArea(const std::optional<TargetContainer>& single);
  void PostOutput(OutputEvents event, const EffectOutputData& data);

  SkillEffect& effect;
  EffectMediator& mediator;
  std::unique_ptr<EffectTrigger> trigger;
  std::unique_ptr<EffectAction> action;
};

}  // namespace vorrak
