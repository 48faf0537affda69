#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/random.h"
#include "skills/effects/effect_notifications.h"
#include "skills/effects/per_wave_stat_data.h"
#include "skills/effects/shake_parameters.h"

namespace vorrak {

class EffectController;
class EffectsContainer;
class UnitStats;
struct AnimationTriggerContainer;
enum class UnitFaction;

// The input of one run of one effect.
struct EffectActionInputData {
  TargetContainer TargetMain;
  TargetContainer TargetSelf;
  // Handed in by the parent effect or the trigger.
  std::optional<TargetContainer> TargetInput;
  Handle<GameObject> EffectOrigin;
  // What the parent effect dealt or healed.
  float Amount = 0;
  ShakeParameters shakeParameters;
  std::optional<PerWaveStatData> perWavePowerStatData;
};

// A seed for one cast, from the side that decides it.
int DrawCastSeed();

// What a container's effects are built with.
struct EffectConfigurator {
  // The unit whose stats add to amounts. Cards have none.
  Handle<UnitInfo> statSource;
  // Without these, animation triggers never fire.
  const AnimationTriggerContainer* animationTriggers = nullptr;
};

// A running skill, card or mod. It owns one controller for each effect of its asset, gives them their targets
// and their seed, and hosts their routines. It is also the source that a unit sees behind a hit.
class EffectMediator : public Component {
 public:
  EffectMediator();
  ~EffectMediator() override;

  // Whether the current cast is still running.
  virtual bool IsExecuting() const { return false; }
  virtual bool IsPassive() const { return false; }
  virtual UnitFaction SourceFaction() const = 0;
  virtual std::int8_t SourceLane() const = 0;
  virtual std::int8_t GetTargetLane() const = 0;
  virtual bool GetCritCheck(float /*criticalChance*/) { return false; }
  virtual bool GetMissCheck(UnitStats& /*targetStats*/) { return false; }
  virtual GameObject& GetSelfTransform() const { return Host(); }
  virtual std::optional<TargetContainer> GetMainTarget() const = 0;
  virtual std::optional<TargetContainer> GetSelfTarget() const = 0;

  // Start an effect as the output of another, or at a projectile.
  void ExecuteEffect(int effectID, const EffectOutputData& outputData);
  void ExecuteEffect(int effectID, GameObject& effectOrigin);

  void PauseTriggers();
  void ResumeTriggers();
  // Makes every action count, whichever side this program is on.
  void RemoveDummyFlags();

  // The seed of the next cast, from which every program draws the same rolls.
  int RandomSeed = 0;
  float RemainingCooldown = 0;
  Event<> FinishedExecuting;
  EffectsNotificationCenter EffectsNotifications;

 protected:
  // Builds the controllers, once.
  void Assemble(std::shared_ptr<EffectsContainer> asset, const EffectConfigurator& configurator);
  // Seeds `RandomGen` and casts the main effects in order.
  void CastMainEffects();
  void SetActionsEnabled(bool enable);
  // Ends the collision triggers of the current cast.
  void StopTriggers();

  Random RandomGen;

 private:
  virtual ShakeParameters GetShakeParameters() const { return {}; }
  virtual std::optional<PerWaveStatData> GetPerWavePower() const = 0;

  // Nothing while the container has no target.
  std::optional<EffectActionInputData> CreateInputData(const EffectOutputData& handedIn) const;
  void CastChained(int effectID, const EffectActionInputData& input);

  std::shared_ptr<EffectsContainer> container;
  std::vector<std::unique_ptr<EffectController>> effects;
  int chainDepth = 0;
  bool isChainCut = false;
};

}  // namespace vorrak
