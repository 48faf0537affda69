#pragma once

#include <memory>
#include <string>

#include "skills/effects/effect_mediator.h"
#include "skills/effects/unit_mod.h"
#include "units/mods/unit_mods_container.h"

namespace vorrak {

// One mod on one unit, its carrier. It counts for the stats at once; from the next frame it sets its
// status, casts its effects and ticks its damage or healing, until its time runs out.
class UnitStatusMod : public EffectMediator {
 public:
  // A dummy is a client's copy, which ticks nothing.
  UnitStatusMod(UnitInfo& carrier, std::shared_ptr<UnitMod> mod, float durationModifier, bool isDummy);

  UnitMod& ModData() const { return *mod; }
  const std::string& CommonName() const { return mod->Configuration.ModName; }
  int Priority() const { return mod->Configuration.Priority; }
  bool IsPermanent() const { return mod->Configuration.IsPermanent; }
  float MaxDuration() const;

  int CurrentStacks() const { return currentStacks; }
  bool IsAtMaxStacks() const;
  float CurrentDuration() const { return currentDuration; }
  bool HasExpired() const { return !IsPermanent() && currentDuration <= 0; }
  UnitStatusEffects CurrentStatusEffect() const { return currentStatusEffect; }
  // What all its stacks add to a stat with that base value.
  float GetStatValue(ModStatType stat, float baseValue) const;

  void IncrementStacks() { ++currentStacks; }
  // Gives it its full time again. One that has expired starts anew, with one stack.
  void ResetDuration();
  // Takes its stacks and status away now. Unless it is permanent, it expires in its next frame.
  void Inactivate();
  // While held it neither ticks nor runs out, and a status it gives lasts as long as it has left.
  void SetHeld(bool held) { isHeld = held; }

  UnitFaction SourceFaction() const override;
  std::int8_t SourceLane() const override { return sourceLane; }
  std::int8_t GetTargetLane() const override;
  GameObject& GetSelfTransform() const override;
  std::optional<TargetContainer> GetMainTarget() const override { return GetSelfTarget(); }
  std::optional<TargetContainer> GetSelfTarget() const override;

  // The carrier, which is the caster of the mod's effects.
  const Handle<UnitInfo> Caster;
  Event<UnitStatusMod&> OnExpired;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  std::optional<PerWaveStatData> GetPerWavePower() const override;

  void Cast();
  Task TickOverTime();
  Task CountStatusDown();

  std::shared_ptr<UnitMod> mod;
  float durationModifier;
  bool isDummy;
  std::int8_t sourceLane;

  int currentStacks = 1;
  float currentDuration;
  UnitStatusEffects currentStatusEffect = UnitStatusEffects::None;
  float statusSecondsLeft = 0;
  bool isStarted = false;
  bool isHeld = false;
};

}  // namespace vorrak
