#pragma once

#include <memory>

#include "engine/object.h"

namespace vorrak {

class EffectController;
class EffectMediator;
struct EffectConfigurator;
struct TriggerData;

// Decides when an effect's action runs after the effect is cast: at once or later, and how often.
// Its waits run on the mediator, and end with that.
class EffectTrigger : public Object {
 public:
  explicit EffectTrigger(EffectController& controller) : controller(controller) {}

  // At each cast, once the controller has its input.
  virtual void Evaluate() = 0;
  virtual void SetPaused(bool pause) { isPaused = pause; }
  // The cast has finished or was broken off.
  virtual void Stop() {}

 protected:
  const TriggerData& Data() const;
  EffectMediator& Mediator() const;
  void Fire();

  EffectController& controller;
  bool isPaused = false;
};

std::unique_ptr<EffectTrigger> CreateTrigger(EffectController& controller,
                                             const EffectConfigurator& configurator);

}  // namespace vorrak
