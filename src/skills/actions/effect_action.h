#pragma once

#include <memory>
#include <optional>
#include <span>

#include "engine/object.h"
#include "skills/actions/target_container.h"

namespace vorrak {

class EffectController;
struct EffectActionInputData;
struct EffectConfigurator;
enum class SpawnLocationType;

// What an effect does to its targets. Every program builds and runs every action.
class EffectAction : public Object {
 public:
  explicit EffectAction(EffectController& controller) : controller(controller) {}

  // One execution, however many targets it has.
  void Execute(const std::optional<TargetContainer>& single, std::span<const TargetContainer> area = {});

  bool IsEnabled = true;
  // This side's run does not count: a client only shows a hit, and a server plays no sound.
  bool IsDummy = false;

 protected:
  // Of the latest cast. Throws when that had no target.
  const EffectActionInputData& Input() const;
  // Where on a unit something appears. A point that the unit lacks gives its own position.
  static const GameObject& PointOn(UnitInfo& unit, SpawnLocationType location, int bone);

  // Runs `Apply` on the single target and then on the others.
  virtual void ExecuteBody(const std::optional<TargetContainer>& single,
                           std::span<const TargetContainer> area);

  EffectController& controller;

 private:
  virtual void Apply(const TargetContainer& /*target*/, bool /*partOfAoe*/) {}
};

std::unique_ptr<EffectAction> CreateAction(EffectController& controller,
                                           const EffectConfigurator& configurator);

}  // namespace vorrak
