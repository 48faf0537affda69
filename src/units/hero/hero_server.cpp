/*
 * Turns the owner's messages into actions on the server's hero and passes them to the other
 * players. A message goes through Accepts and a lookup of its skill or target, then Relay, then
 * the controller or its state machine. Movement isn't relayed here; it is turned into walking time
 * and applied. A bot's hero has no owner sending messages, so its actions start on the server and
 * are sent out from here.
 */
#include "units/hero/hero_server.h"

#include "engine/engine.h"
#include "skills/casters/skills_container.h"
#include "skills/casters/unit_skill_container.h"
#include "units/hero/hero_ai.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/match_authority.h"
#include "units/movement/interpolator.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// After a longer silence the stick has been let go.
constexpr double kLongestInputGap = 0.1;
// Sums of frame times are not exact.
constexpr double kClockTolerance = 1e-4;

}  // namespace

VORRAK_TYPE(HeroServer);

void HeroServer::Describe(Type<HeroServer>& type) {
  // The skill and target names serve in both directions: a client calls them here, and Relay sends
  // them on unchanged. Renaming one means changing its registration, its Relay call and the client
  // together.
  type.Call("AutoAttackTarget", &HeroServer::AutoAttackTarget, From::Client)
      .Call("HandleEngageTarget", &HeroServer::HandleEngageTarget, From::Client)
      .Call("ReceivePlayerMovementInput", &HeroServer::ReceivePlayerMovementInput, From::Client)
      .Call("HandleExecuteSkillWithPoint", &HeroServer::HandleExecuteSkillWithPoint, From::Client)
      .Call("HandleExecuteSkillWithTarget", &HeroServer::HandleExecuteSkillWithTarget, From::Client);
}

void HeroServer::Awake() {
  hero = GetComponent<HeroicUnitController>();
  hero->Initialized.Add(*this, &HeroServer::OnInitialized);
  MatchContext& match = MatchContext::Current();
  match.MatchPhaseChanged.Add(*this, &HeroServer::OnMatchPhaseChanged);
  // Combat reaches the state machine through this event, which is why OnMatchPhaseChanged forwards
  // only the build phase.
  match.CombatStarted.Add(*this, [this] {
    GetComponent<Interpolator>()->ToggleWriting(true);
    hero->StateMachine().HandlePhaseChange(MatchPhase::Combat);
  });
}

void HeroServer::OnInitialized() {
  // A proxy's casts come from its owner and are relayed by the handlers below; listening here as
  // well would send them twice.
  if (!hero->IsProxy()) hero->SkillActivated.Add(*this, &HeroServer::OnBotSkillActivated);
}

void HeroServer::OnMatchPhaseChanged(MatchPhase phase) {
  if (phase == MatchPhase::Build) hero->StateMachine().HandlePhaseChange(phase);
  GetComponent<Interpolator>()->ToggleWriting(phase != MatchPhase::Build);
}

// A skill with a unit target is sent only if it is manually targeted; with neither that nor a
// point, nothing goes out.
void HeroServer::OnBotSkillActivated(UnitSkillContainer& skill) {
  if (const std::optional<Vec3> point = skill.TargetPosition()) {
    View().Call("HandleExecuteSkillWithPoint", To::Others, skill.SkillID(), *point);
  } else if (skill.HasUnitTarget() && skill.IsManuallyTargeted()) {
    View().Call("HandleExecuteSkillWithTarget", To::Others, skill.SkillID(), skill.TargetUnit()->View().Id());
  }
}

void HeroServer::EngageTarget(UnitInfo& target) {
  if (&target == &hero->Unit()) return;
  LogInfo("Got Engage Target RPC");
  hero->MoveHeroToTarget(target);
  View().Call("HandleEngageTarget", To::Others, target.View().Id());
}

// Dead heroes are refused too, so a message sent just before death has no effect when it arrives
// after it.
bool HeroServer::Accepts(const CallInfo& call) const {
  return hero->IsOwner(call.sender) && hero->Unit().Stats().CurrentHp() > 0;
}

// Leaves out the sender, from whom the report came.
template <class... Args>
void HeroServer::Relay(std::string_view name, const CallInfo& call, const Args&... args) {
  View().Call(name, MatchContext::Authority()->GetPlayersExcept(call.sender), args...);
}

// Each is relayed before it is applied, so that the others see a blow before what it does.
void HeroServer::AutoAttackTarget(ViewId targetId, const CallInfo& call) {
  const Handle<UnitInfo> target = NetworkView::FindComponent<UnitInfo>(targetId);
  // The target may have vanished while the message was on its way.
  if (!Accepts(call) || !target) return;
  Relay("AutoAttackTarget", call, targetId);
  hero->StateMachine().ForceAutoAttack(*target);
}

void HeroServer::HandleEngageTarget(ViewId targetId, const CallInfo& call) {
  const Handle<UnitInfo> target = NetworkView::FindComponent<UnitInfo>(targetId);
  if (!Accepts(call) || !target) return;
  Relay("HandleEngageTarget", call, targetId);
  hero->MoveHeroToTarget(*target);
}

void HeroServer::HandleExecuteSkillWithPoint(const std::string& skillId, Vec3 point, const CallInfo& call) {
  const Handle<UnitSkillContainer> skill = hero->Unit().Skills().GetSkillById(skillId);
  // A coordinate that is infinite or not a number would spread into the turn and the cast.
  if (!Accepts(call) || !skill || !IsFinite(point)) return;
  Relay("HandleExecuteSkillWithPoint", call, skillId, point);
  hero->ActivateSkill(*skill, point);
}

void HeroServer::HandleExecuteSkillWithTarget(const std::string& skillId, ViewId targetId,
                                              const CallInfo& call) {
  const Handle<UnitSkillContainer> skill = hero->Unit().Skills().GetSkillById(skillId);
  const Handle<UnitInfo> target = NetworkView::FindComponent<UnitInfo>(targetId);
  if (!Accepts(call) || !skill || !target) return;
  Relay("HandleExecuteSkillWithTarget", call, skillId, targetId);
  hero->ActivateSkill(*skill, *target);
}

// The hero walks for the time between messages, so neither a fast client nor a flood makes it faster.
void HeroServer::ReceivePlayerMovementInput(Vec3 direction, const CallInfo& call) {
  if (!Accepts(call) || !IsFinite(direction)) return;
  // The time is noted even if the hero can't move, so a stun doesn't save up walking time. Two
  // messages in one frame have a gap of 0, and the second adds no distance.
  const double gap = Time::Now() - std::exchange(lastInputAt, Time::Now());
  if (!hero->StateMachine().CanMove()) return;
  // Messages at 10.00 and 10.05 give 0.05 s of walking. After a pause of 1 s, or for the very
  // first message, the hero gets one frame's time instead of the whole gap.
  const float seconds = gap > kLongestInputGap + kClockTolerance ? Time::Delta() : static_cast<float>(gap);
  // Shortens a long direction but keeps a short one: (3, 0, 4) becomes (0.6, 0, 0.8), while a
  // half-pushed stick still walks slowly.
  hero->StateMachine().HandlePlayerMovementInput(ClampLength(direction, 1), seconds);
}

}  // namespace vorrak
