#include "skills/effects/effect_trigger.h"

#include "engine/engine.h"
#include "skills/effects/collision_effect_trigger.h"
#include "skills/effects/effect_controller.h"
#include "units/mods/unit_mods_container.h"
#include "units/unit_info.h"
#include "units/unit_stats.h"

namespace vorrak {
namespace {

// Fires at the cast or after a delay. Overlapping casts count down one timer, and so fire together.
class SimpleEffectTrigger : public EffectTrigger {
 public:
  using EffectTrigger::EffectTrigger;

  void Evaluate() override {
    if (Data().TriggerDelay <= 0) return Fire();
    Mediator().StartRoutine(Delay());
  }

 private:
  static constexpr float kTick = 1.0f / 32;
  static constexpr float kPausedTick = 0.2f;

  Task Delay() {
    for (delayTimer = Data().TriggerDelay; delayTimer > 0;) {
      if (!isPaused) delayTimer -= kTick;
      co_await Seconds(isPaused ? kPausedTick : kTick);
    }
    Fire();
  }

  float delayTimer = 0;
};

// Fires whenever the skill's animation reaches a named moment.
class AnimationEffectTrigger : public EffectTrigger {
 public:
  AnimationEffectTrigger(EffectController& controller, bool isAnimated) : EffectTrigger(controller) {
    if (!isAnimated) return;
    Mediator().EffectsNotifications.OnAnimationTrigger.Add(*this, [this](std::string_view name) {
      if (!isPaused && name == Data().Animation) Fire();
    });
  }

  void Evaluate() override {}
};

// Fires at the cast if a unit's health or its stacks of a mod are in range.
class UnitStatusTrigger : public EffectTrigger {
 public:
  using EffectTrigger::EffectTrigger;

  void Evaluate() override {
    const std::optional<EffectActionInputData>& input = controller.InputData;
    if (!input) return;
    const TargetContainer watched = Data().UnitStatus->TargetIsTrigger
                                        ? input->TargetInput.value_or(input->TargetMain)
                                        : input->TargetSelf;
    if (watched.IsTargetValid() && Holds(*Data().UnitStatus, *watched.Info)) Fire();
  }

 private:
  static bool Holds(const UnitStatusData& status, UnitInfo& unit) {
    const float value = static_cast<float>(status.Value);
    if (status.Events == UnitStatusTypes::OnHp) {
      return Compare(unit.Stats().GetHealthRatio(), status.Range, value / 100);
    }
    return unit.Mods().HasMod(status.ModName) &&
           Compare(static_cast<float>(unit.Mods().GetStackCount(status.ModName)), status.Range, value);
  }

  static bool Compare(float actual, NumberRange range, float bound) {
    if (range == NumberRange::AtExactValue) return Approximately(actual, bound);
    return range == NumberRange::AboveValue ? actual > bound : actual < bound;
  }
};

// Fires at the end of every interval that began while the container was executing.
class IntervalEffectTrigger : public EffectTrigger {
 public:
  using EffectTrigger::EffectTrigger;

  void Evaluate() override {
    if (*Data().Interval > 0) Mediator().StartRoutine(Tick());
  }

 private:
  Task Tick() {
    while (Mediator().IsExecuting()) {
      co_await Seconds(*Data().Interval);
      if (!isPaused) Fire();
    }
  }
};

// Each draws afresh from the cast's seed, so all chances of one cast see the same number.
class ChanceEffectTrigger : public EffectTrigger {
 public:
  using EffectTrigger::EffectTrigger;

  void Evaluate() override {
    if (Random(Mediator().RandomSeed).NextDouble() < *Data().PercentChance / 100.0) Fire();
  }
};

// Fires at the cast and then `RepeatCount` more times, while the container is executing.
class RepeatEffectTrigger : public EffectTrigger {
 public:
  using EffectTrigger::EffectTrigger;

  void Evaluate() override { Mediator().StartRoutine(Repeat()); }

 private:
  Task Repeat() {
    const RepeaterTriggerData& repeater = *Data().RepeaterTrigger;
    for (int count = 0; Mediator().IsExecuting() && count <= repeater.RepeatCount;) {
      if (!isPaused) {
        ++count;
        Fire();
      }
      co_await Seconds(repeater.IntervalTime);
    }
  }
};

}  // namespace

const TriggerData& EffectTrigger::Data() const {
  return controller.Data().Trigger;
}

EffectMediator& EffectTrigger::Mediator() const {
  return controller.Mediator();
}

void EffectTrigger::Fire() {
  controller.ExecuteAction();
}

std::unique_ptr<EffectTrigger> CreateTrigger(EffectController& controller,
                                             const EffectConfigurator& configurator) {
  switch (controller.Data().Trigger.Type()) {
    case TriggerType::AnimTriggers:
      return std::make_unique<AnimationEffectTrigger>(controller, configurator.animationTriggers != nullptr);
    case TriggerType::Collision:
      return std::make_unique<CollisionEffectTrigger>(controller);
    case TriggerType::UnitStatus:
      return std::make_unique<UnitStatusTrigger>(controller);
    case TriggerType::Interval:
      return std::make_unique<IntervalEffectTrigger>(controller);
    case TriggerType::Chance:
      return std::make_unique<ChanceEffectTrigger>(controller);
    case TriggerType::Repeater:
      return std::make_unique<RepeatEffectTrigger>(controller);
    case TriggerType::OnCast:
      break;
  }
  return std::make_unique<SimpleEffectTrigger>(controller);
}

}  // namespace vorrak
