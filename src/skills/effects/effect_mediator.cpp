/*
 * Runs the effects of one container: it builds a controller for each, casts the main ones with a
 * seeded random source, and starts others by index when an output or a projectile asks for them.
 * Each cast gets fresh input from CreateInputData, which gathers targets, shake and per-wave power
 * and yields nothing while a target is missing. Chained casts nest on the call stack, so they
 * share `chainDepth` and `isChainCut` to bound the recursion. Assemble has to come first, because
 * an effect's index is its position in the vector filled there.
 */
#include "skills/effects/effect_mediator.h"

#include "engine/engine.h"
#include "skills/actions/effect_action.h"
#include "skills/effects/effect_controller.h"
#include "skills/effects/effect_trigger.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// Outputs this deep can only be a cycle in the data.
constexpr int kMaxChainDepth = 32;

}  // namespace

int DrawCastSeed() {
  return Random::Shared().Next(std::numeric_limits<int>::max());
}

// Both are defined here, where EffectController is complete. The header only declares it, and a
// unique_ptr cannot delete an incomplete type.
EffectMediator::EffectMediator() = default;
EffectMediator::~EffectMediator() = default;

void EffectMediator::Assemble(std::shared_ptr<EffectsContainer> asset,
                              const EffectConfigurator& configurator) {
  container = std::move(asset);
  // Keeps list order, so that effects[i] belongs to container->Effects[i]; follower indices rely
  // on this.
  for (SkillEffect& effect : container->Effects) {
    effects.push_back(std::make_unique<EffectController>(effect, *this, configurator));
  }
}

void EffectMediator::CastMainEffects() {
  // Restarting from the seed makes the rolls depend on `RandomSeed` alone, not on how many were
  // drawn in earlier casts.
  RandomGen = Random(RandomSeed);
  for (const auto& effect : effects) {
    // The input is built anew for each effect and may be empty. Unlike in ExecuteEffect, the
    // effect is cast even then, so a trigger that reads its input has to test it first.
    if (effect->Data().IsMain) effect->Cast(CreateInputData({}));
  }
}

void EffectMediator::ExecuteEffect(int effectID, const EffectOutputData& outputData) {
  if (const auto input = CreateInputData(outputData)) CastChained(effectID, *input);
}

void EffectMediator::ExecuteEffect(int effectID, GameObject& effectOrigin) {
  auto input = CreateInputData({});
  if (!input) return;
  // With nothing handed in, the origin was GetSelfTransform. The given object replaces it, and
  // this run carries no shake.
  input->EffectOrigin = effectOrigin;
  input->shakeParameters = {};
  CastChained(effectID, *input);
}

// Once the limit is met the whole chain is dropped, or a cycle that fans out would still take for ever.
void EffectMediator::CastChained(int effectID, const EffectActionInputData& input) {
  if (isChainCut) return;
  // With 32 casts nested, the request for a 33rd is logged and sets the cut; later requests then
  // return above while the stack unwinds.
  if (chainDepth == kMaxChainDepth) {
    LogError("The outputs of '{}' form a cycle through effect '{}'", container->name,
             container->Effects.at(effectID).Name);
    isChainCut = true;
    return;
  }
  ++chainDepth;
  Guarded("A chained effect", [&] { effects.at(effectID)->Cast(input); });
  // Only the outermost cast lifts the cut, so siblings at every level stay blocked until the whole
  // chain has unwound.
  if (--chainDepth == 0) isChainCut = false;
}

std::optional<EffectActionInputData> EffectMediator::CreateInputData(const EffectOutputData& handedIn) const {
  const std::optional<TargetContainer> main = GetMainTarget();
  const std::optional<TargetContainer> self = GetSelfTarget();
  if (!main || !self) return std::nullopt;
  const std::optional<TargetContainer>& input = handedIn.InputTargetContainer;
  // A handed-in target is passed on even when it is no longer valid, but then the origin falls
  // back to the container's own transform.
  return EffectActionInputData{
      .TargetMain = *main,
      .TargetSelf = *self,
      .TargetInput = input,
      .EffectOrigin = input && input->IsTargetValid() ? input->Info->Host() : GetSelfTransform(),
      .Amount = handedIn.Amount,
      .shakeParameters = GetShakeParameters(),
      .perWavePowerStatData = GetPerWavePower(),
  };
}

void EffectMediator::PauseTriggers() {
  for (const auto& effect : effects) effect->Trigger().SetPaused(true);
}

void EffectMediator::ResumeTriggers() {
  for (const auto& effect : effects) effect->Trigger().SetPaused(false);
}

void EffectMediator::StopTriggers() {
  for (const auto& effect : effects) effect->Trigger().Stop();
}

void EffectMediator::RemoveDummyFlags() {
  for (const auto& effect : effects) effect->Action().IsDummy = false;
}

void EffectMediator::SetActionsEnabled(bool enable) {
  for (const auto& effect : effects) effect->Action().IsEnabled = enable;
}

}  // namespace vorrak
