/*
 * Creates the action that matches an effect's type and runs it on the effect's targets.
 * CreateAction also decides whether this process's run counts, which it records in IsDummy.
 * Execute is the way in: it hands over to ExecuteBody, which calls Apply for each target, and
 * subclasses override either of those two. Input and PointOn serve the subclasses with the latest
 * cast and with places on a unit.
 */
#include "skills/actions/effect_action.h"

#include "engine/engine.h"
#include "net/network.h"
#include "skills/actions/health_actions.h"
#include "skills/actions/presentation_actions.h"
#include "skills/actions/unit_actions.h"
#include "skills/effects/effect_controller.h"
#include "units/match_context.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

template <class Action, class... Args>
std::unique_ptr<EffectAction> Make(bool isDummy, Args&... args) {
  auto action = std::make_unique<Action>(args...);
  // Set after construction, so an action's constructor still sees the default of false.
  action->IsDummy = isDummy;
  return action;
}

}  // namespace

void EffectAction::Execute(const std::optional<TargetContainer>& single,
                           std::span<const TargetContainer> area) {
  if (IsEnabled) ExecuteBody(single, area);
}

void EffectAction::ExecuteBody(const std::optional<TargetContainer>& single,
                               std::span<const TargetContainer> area) {
  // The single target is not part of the area, so its hit escapes falloff and splash.
  if (single) Apply(*single, false);
  for (const TargetContainer& target : area) Apply(target, true);
}

const EffectActionInputData& EffectAction::Input() const {
  return controller.InputData.value();
}

const GameObject& EffectAction::PointOn(UnitInfo& unit, SpawnLocationType location, int bone) {
  // Stays empty for TargetCenter, which therefore ends at the unit's own object, as does a point
  // that the unit lacks.
  Handle<GameObject> point;
  if (location == SpawnLocationType::TargetDefined) point = unit.projectileOrigin;
  if (location == SpawnLocationType::OnGround) point = unit.hipShadow;
  if (location == SpawnLocationType::Bone) point = unit.GetAdditionalBoneOrigin(bone);
  return point ? *point : unit.Host();
}

std::unique_ptr<EffectAction> CreateAction(EffectController& controller,
                                           const EffectConfigurator& configurator) {
  const bool isClient = Network::IsClient();
  // Sound and particles count on a server only in the training room.
  const bool isUnseen = MatchContext::IsServer() && !MatchContext::Current().isTrainingRoom;
  switch (controller.Data().Type) {
    case EffectTypes::Damage:
      return Make<DamageAction>(isClient, controller, configurator.statSource);
    case EffectTypes::Heal:
      return Make<HealingAction>(isClient, controller, configurator.statSource);
    case EffectTypes::ApplyMod:
      return Make<ApplyModAction>(isClient, controller);
    case EffectTypes::ApplyForce:
      return Make<ApplyForceAction>(isClient, controller);
    case EffectTypes::ModifyCooldowns:
      return Make<ModifyCooldownsAction>(isClient, controller);
    case EffectTypes::SpawnUnit:
      // Spawning follows whichever process decides the match, not the client test that the actions
      // above use.
      return Make<SpawnUnitAction>(!MatchContext::Decides(), controller);
    case EffectTypes::PlaySound:
      return Make<SoundAction>(isUnseen, controller);
    case EffectTypes::SpawnParticleSystem:
      // Leaves the switch for the particle action below, which also gives the function a return on
      // every path.
      break;
  }
  return Make<ParticleAction>(isUnseen, controller);
}

}  // namespace vorrak
