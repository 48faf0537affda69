/*
 * Carries a hero's orders between the copy that is steered and the server. The steered copy sends
 * its movement input, acquired targets and aimed skills up; calls from the server have their ids
 * looked up and become orders to HeroicUnitController or its state machine. Phase changes reach
 * the state machine through here as well, on every copy.
 */
#include "units/hero/hero_client.h"

#include "core/log.h"
#include "engine/engine.h"
#include "skills/casters/skills_container.h"
#include "skills/casters/unit_skill_container.h"
#include "units/hero/hero_ai.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/match_presenter.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

void SetHeroTapsEnabled(bool enabled) {
  // Without a presenter there are no taps to switch, and the call does nothing.
  if (const auto presenter = MatchContext::Presenter()) presenter->SetHeroTapsEnabled(enabled);
}

}  // namespace

VORRAK_TYPE(HeroClient);

void HeroClient::Describe(Type<HeroClient>& type) {
  type.Call("HandleEngageTarget", &HeroClient::HandleEngageTarget, From::Server)
      .Call("AutoAttackTarget", &HeroClient::AutoAttackTarget, From::Server)
      .Call("HandleExecuteSkillWithPoint", &HeroClient::HandleExecuteSkillWithPoint, From::Server)
      .Call("HandleExecuteSkillWithTarget", &HeroClient::HandleExecuteSkillWithTarget, From::Server);
}

void HeroClient::Awake() {
  hero = GetComponent<HeroicUnitController>();
  hero->Initialized.Add(*this, &HeroClient::OnInitialized);
  MatchContext& match = MatchContext::Current();
  // Only the build phase is passed on from this event. Combat waits for CombatStarted, so the hero
  // does not begin to fight on the phase change alone.
  match.MatchPhaseChanged.Add(*this, [this](MatchPhase phase) {
    if (phase == MatchPhase::Build) hero->StateMachine().HandlePhaseChange(phase);
  });
  match.CombatStarted.Add(*this, [this] { hero->StateMachine().HandlePhaseChange(MatchPhase::Combat); });
}

// The state machine has subscribed by now, so a skill is already executing when it is reported.
void HeroClient::OnInitialized() {
  // A proxy acts on what the server tells it, and reporting that would send the same orders back.
  if (hero->IsProxy()) return;
  hero->SkillActivated.Add(*this, &HeroClient::OnSkillActivated);
  hero->PlayerMovementInputReceived.Add(
      *this, [this](Vec3 direction) { View().Call("ReceivePlayerMovementInput", To::Server, direction); });
  hero->TargetAcquired.Add(
      *this, [this](UnitInfo& target) { View().Call("HandleEngageTarget", To::Server, target.View().Id()); });
}

void HeroClient::OnSkillActivated(UnitSkillContainer& skill) {
  if (const std::optional<Vec3> point = skill.TargetPosition()) {
    View().Call("HandleExecuteSkillWithPoint", To::Server, skill.SkillID(), *point);
  } else if (skill.HasUnitTarget() && skill.IsManuallyTargeted()) {
    View().Call("HandleExecuteSkillWithTarget", To::Server, skill.SkillID(), skill.TargetUnit()->View().Id());
  } else {
    // A skill that chose its own unit target is not reported from here, and leaves taps enabled.
    return;
  }
  StartRoutine(LockTapsDuring(skill));
}

// Depends on the skill already executing, or the loop would end at its first check and unlock taps
// at once. The handle is tested in each frame, so taps come back even if the skill is destroyed
// midway.
Task HeroClient::LockTapsDuring(Handle<UnitSkillContainer> skill) {
  SetHeroTapsEnabled(false);
  while (skill && skill->IsExecuting()) co_await NextFrame();
  SetHeroTapsEnabled(true);
}

Handle<UnitSkillContainer> HeroClient::FindRelayedSkill(const std::string& skillId) const {
  const Handle<UnitSkillContainer> skill = hero->Unit().Skills().GetSkillById(skillId);
  if (!skill) Log::Error("Skill not found: {}", skillId);
  return skill;
}

void HeroClient::HandleEngageTarget(ViewId targetId) {
  // The unit may be gone by the time the call arrives, so an id that finds nothing is logged and
  // dropped.
  if (const auto target = NetworkView::FindComponent<UnitInfo>(targetId))
    return hero->MoveHeroToTarget(*target);
  Log::Warning("Got a null networkView when trying to engage target");
}

void HeroClient::AutoAttackTarget(ViewId targetId) {
  if (const auto target = NetworkView::FindComponent<UnitInfo>(targetId)) {
    return hero->StateMachine().ForceAutoAttack(*target);
  }
  Log::Warning("{} received id for nonexistent unit", Host().Name());
}

void HeroClient::HandleExecuteSkillWithPoint(const std::string& skillId, Vec3 point) {
  if (const auto skill = FindRelayedSkill(skillId)) hero->ActivateSkill(*skill, point);
}

void HeroClient::HandleExecuteSkillWithTarget(const std::string& skillId, ViewId targetId) {
  const Handle<UnitSkillContainer> skill = FindRelayedSkill(skillId);
  const Handle<UnitInfo> target = NetworkView::FindComponent<UnitInfo>(targetId);
  // An unknown skill has been logged by the lookup, whereas a missing target is dropped silently.
  if (skill && target) hero->ActivateSkill(*skill, *target);
}

}  // namespace vorrak
