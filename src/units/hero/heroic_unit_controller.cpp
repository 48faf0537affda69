/*
 * Carries a hero's input, targets, skill casts and owner name between its copies on the server and
 * the clients. Awake and Start fit out a copy for its peer, while Init settles whether it is a
 * proxy and subscribes the deciding copy to its unit's events. From then on, input and taps become
 * local events, and attacks and changes of state go out through Report, from a client to the
 * server or from the server to the others. The name and combat-idle calls check their sender with
 * IsOwner before they act. In the training room Report sends nothing.
 */
#include "units/hero/heroic_unit_controller.h"

#include "content/player/player.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "skills/casters/skills_container.h"
#include "skills/casters/unit_skill_container.h"
#include "units/hero/hero_ai.h"
#include "units/hero/hero_client.h"
#include "units/hero/hero_server.h"
#include "units/match_authority.h"
#include "units/match_presenter.h"
#include "units/movement/interpolator.h"
#include "units/movement/unit_teleporter.h"
#include "units/targeting/target_validator.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// Levels count from 0, so 1 is the second level, not the first.
constexpr int kTrainingRoomLevel = 1;
constexpr float kTapReach = 1500;

}  // namespace

VORRAK_TYPE(HeroicUnitController);

void HeroicUnitController::Describe(Type<HeroicUnitController>& type) {
  using Hero = HeroicUnitController;
  // The call names are what Report sends as text, so a renamed entry must be renamed there too.
  // The name can differ from the method: "ReceivedUpgradeRequestFromClient" runs
  // ReceiveUpgradeRequest, which also gets the sender.
  type.Field("heroAI", &Hero::heroAI)
      .Field("targetingPingEffectPrefab", &Hero::targetingPingEffectPrefab)
      .Field("maxHeroLevel", &Hero::maxHeroLevel)
      .Call("ReceiveHeroUsernameFromClient", &Hero::ReceiveHeroUsernameFromClient, From::Client)
      .Call("ReceivedUpgradeRequestFromClient", &Hero::ReceiveUpgradeRequest, From::Client)
      .Call("TransitionProxyToCombatIdle", &Hero::TransitionProxyToCombatIdle, From::Anyone)
      .Call("ReceivePlayerNameFromServer", &Hero::ReceivePlayerNameFromServer, From::Server)
      .Call("NotifyLevelUpgradeToClients", &Hero::NotifyLevelUpgradeToClients, From::Server)
      .Call("NotifySkillUpgradeToClients", &Hero::NotifySkillUpgradeToClients, From::Server)
      .Call("ReportLaneLockStatusChange", &Hero::ReportLaneLockStatusChange, From::Server);
}

template <class... Args>
void HeroicUnitController::Report(std::string_view call, const Args&... args) {
  if (MatchContext::Current().isTrainingRoom) return;
  View().Call(call, MatchContext::IsServer() ? To::Others : To::Server, args...);
}

void HeroicUnitController::Awake() {
  // An entry may come without a skill, and is then passed over.
  for (const LeveledSkill& entry : SkillSet().GetActiveSkills()) {
    if (entry.skill) Unit().Skills().AddSkill(entry.skill);
  }
  if (MatchContext::Current().isTrainingRoom) return;
  if (MatchContext::IsServer()) {
    // The server's copy gets its interpolator here, whether or not it is a proxy. Init therefore
    // adds one on clients only, or a server proxy would have two.
    View().Observe(Host().AddComponent<Interpolator>());
    Host().AddComponent<HeroServer>();
  } else {
    Host().AddComponent<HeroClient>();
  }
}

void HeroicUnitController::Start() {
  if (StatChangesPerLevel().empty()) StartRoutine(WaitForStatRows());
  const Handle<IMatchPresenter> presenter = MatchContext::Presenter();
  if (MatchContext::Current().isTrainingRoom) {
    StartInTrainingRoom();
  } else if (MatchContext::IsServer()) {
    StartOnServer();
  } else if (presenter && presenter->OwnLane() == Unit().CreatorLaneID()) {
    SetPlayerNameOnHeroHealthBar(presenter->OwnName());
  }
  // Last, so that health is reset after the branches above have given the hero its first level.
  if (Unit().IsEnabled()) Unit().Stats().ResetHp();
}

// Sets up the state machine itself, as the deciding copy, because there is no other peer to replay
// reports from.
void HeroicUnitController::StartInTrainingRoom() {
  ProcessUnitLevelStatChanges(kTrainingRoomLevel);
  heroAI->Init(Unit(), *this, false);
  if (const auto presenter = MatchContext::Presenter()) {
    presenter->AddHeroTapHandler({*this, &HeroicUnitController::OnTapReceived});
  }
}

void HeroicUnitController::StartOnServer() {
  if (Player* owner = Owner()) {
    owner->heroID = Unit().assetID;
    owner->TotalGoldAcquiredEvent.Add(*this, &HeroicUnitController::OnTotalGoldAcquired);
  }
  // The level starts at -1, so this takes a new hero to level 0. One that already has a level
  // keeps it.
  if (level < 0) LevelUp();
}

void HeroicUnitController::Init(bool asProxy) {
  isProxy = asProxy;
  heroAI->Init(Unit(), *this, isProxy);
  if (isProxy && !MatchContext::IsServer()) View().Observe(Host().AddComponent<Interpolator>());
  Initialized.Raise();
  // A proxy stops here: if it also subscribed to attacks and casts, it would report what it is
  // only replaying.
  if (isProxy) return;

  if (targetingPingEffectPrefab && MatchContext::Presenter()) {
    targetingPing = Instantiate(targetingPingEffectPrefab);
    targetingPing->SetActive(false);
  }
  Unit().AttackedByOtherUnit.Add(*this, &HeroicUnitController::OnAttacked);
  Unit().Skills().SkillActivated.Add(*this, &HeroicUnitController::OnSkillCast);
}

UnitInfo& HeroicUnitController::Unit() const {
  // Looked up on first use and then kept, so it can be asked for before Awake has run. The hero's
  // object must carry a UnitInfo.
  if (!unit) unit = GetComponent<UnitInfo>();
  return *unit;
}

// Null where there is no match authority or it knows no player for the lane, so callers check
// before use.
Player* HeroicUnitController::Owner() const {
  const Handle<IMatchAuthority> authority = MatchContext::Authority();
  return authority ? authority->GetPlayer(Unit().CreatorLaneID()) : nullptr;
}

bool HeroicUnitController::IsOwner(Peer sender) const {
  const Player* owner = Owner();
  return sender == Peer::Server() || (owner && owner->networkPlayer == sender);
}

// The row's speed counts twice: once as the base, and once as the level's bonus.
float HeroicUnitController::CurrentSpeed() const {
  return Unit().Stats().GetMovementSpeed(CurrentRow().movementSpeed);
}

void HeroicUnitController::Move(Vec2 stick) {
  if (!heroAI->CanMove()) return;
  const Handle<IMatchPresenter> presenter = MatchContext::Presenter();
  const Quat view = presenter ? presenter->CameraRotation() : Quat{};
  // Flattening drops the camera's tilt, and normalizing drops how far the stick is pushed. With no
  // camera rotation, (0, 0.5) gives (0, 0, 1), the same as a full push.
  const Vec3 direction = Normalized(Flat(view * Vec3(stick.x, 0, stick.y)));
  if (!isProxy) heroAI->HandlePlayerMovementInput(direction, Time::Delta());
  PlayerMovementInputReceived.Raise(direction);
}

void HeroicUnitController::MoveHeroToTarget(UnitInfo& target) {
  if (&target == &Unit()) return;
  TargetAcquired.Raise(target);
  MoveTargetingPing(target.Host());
}

void HeroicUnitController::SendAtTargetForThePlayer(UnitInfo& target) {
  if (&target == &Unit()) return;
  // The player's choice is raised first, so listeners know of it when TargetAcquired follows.
  PlayerChoseTarget.Raise(target);
  MoveHeroToTarget(target);
}

void HeroicUnitController::MoveTargetingPing(GameObject& target) {
  if (!targetingPing) return;
  targetingPing->SetActive(false);
  // The ping exists only if Init found a presenter, which is why none is checked for here.
  MatchContext::Presenter()->FollowTarget(*targetingPing, target);
  targetingPing->SetActive(true);
}

void HeroicUnitController::OnTapReceived(Vec2 screenPoint) {
  IMatchPresenter& presenter = *MatchContext::Presenter();
  if (!TargetValidator::IsValidTarget(Unit())) return;
  for (const RaycastHit& hit :
       Physics::RaycastAll(presenter.ScreenPointToRay(screenPoint), kTapReach, Layers::Mask("Unit"))) {
    const Handle<UnitInfo> target = hit.collider->GetComponent<UnitInfo>();
    if (!TargetValidator::IsValidTarget(target, Unit(), TargetFaction::Enemy, {}, true)) continue;
    if (target->GetLaneID() == Unit().GetLaneID()) SendAtTargetForThePlayer(*target);
    // The first valid enemy ends the search even if it stands in another lane. The tap then gives
    // no order, and units behind it are not tried.
    return;
  }
}

void HeroicUnitController::ActivateSkill(UnitSkillContainer& skill, UnitInfo& target) {
  // Checked before the target is set, so a refused cast leaves the skill's present target alone.
  if (!AcceptsActivation(skill)) return;
  skill.SetTarget(target);
  FinishActivation(skill);
}

void HeroicUnitController::ActivateSkill(UnitSkillContainer& skill, Vec3 point) {
  if (!AcceptsActivation(skill)) return;
  skill.SetTarget(point);
  FinishActivation(skill);
}

bool HeroicUnitController::AcceptsActivation(UnitSkillContainer& skill) const {
  if (Unit().Stats().CurrentHp() <= 0 || heroAI->CurrentNodeId() == HeroState::ExecutingSkill) return false;
  // In the training room a skill may be cast again while it is still cooling down.
  if (!skill.IsInCooldown() || MatchContext::Current().isTrainingRoom) return true;
  Log::Message("{}'s hero skill {} is in cooldown. {}", Host().Name(), skill.SkillID(),
               skill.SkillConfig().Cooldown);
  return false;
}

void HeroicUnitController::FinishActivation(UnitSkillContainer& skill) {
  // The timer keeps a copy of the id, not the skill, which may be gone by the time it fires.
  After(skill.SkillConfig().Cooldown, [this, id = skill.SkillID()] { SkillCooldownFinished.Raise(id); });
  SkillActivated.Raise(skill);
}

void HeroicUnitController::OnAttacked(UnitInfo& victim, UnitInfo& aggressor) {
  // Only an idle hero reports a new fight, and damage it does to itself starts none. The
  // teleporter's cooldown is reset below in either case.
  if (heroAI->CurrentNodeId() == HeroState::CombatIdle && &aggressor != &victim) {
    Report("HandleEngageTarget", aggressor.View().Id());
  }
  victim.Teleporter().ResetCooldown();
}

// The other copies answer this with an auto-attack, which a friend who was healed must not get.
void HeroicUnitController::OnSkillCast(UnitSkillContainer& skill) {
  const Handle<UnitInfo> target = skill.TargetUnit();
  if (!target) return;
  // Any skill cast on the other faction is reported, but on a friend only the auto-attack is.
  if (target->faction != Unit().faction || Unit().Skills().GetAutoAttackSkill() == &skill) {
    Report("AutoAttackTarget", target->View().Id());
  }
}

void HeroicUnitController::HandleEngagingExit() {
  Report("TransitionProxyToCombatIdle");
}

// Runs twice along the way: the owner's client calls the server, which updates its proxy and
// passes the call on. Clients accept that second call because it comes from the server, and they
// do not send it further.
void HeroicUnitController::TransitionProxyToCombatIdle(const CallInfo& call) {
  if (!IsOwner(call.sender) || Unit().Stats().CurrentHp() <= 0) return;
  // The owner hears its own report again, by when it has moved on.
  if (isProxy) heroAI->HandleEngagingExit();
  if (MatchContext::IsServer()) Report("TransitionProxyToCombatIdle");
}

void HeroicUnitController::StopAllActivity() {
  Unit().CancelKnockback();
}

// From a client the name goes to the server, which checks the sender and calls this again to send
// it to the clients. Nothing is stored here: a client keeps the name when it arrives in
// ReceivePlayerNameFromServer.
void HeroicUnitController::SetPlayerNameOnHeroHealthBar(const std::string& name) {
  Report(MatchContext::IsServer() ? "ReceivePlayerNameFromServer" : "ReceiveHeroUsernameFromClient", name);
}

void HeroicUnitController::ReceiveHeroUsernameFromClient(const std::string& name, const CallInfo& call) {
  if (IsOwner(call.sender)) SetPlayerNameOnHeroHealthBar(name);
}

void HeroicUnitController::ReceivePlayerNameFromServer(const std::string& name) {
  ownerPlayerName = name;
  HeroNameReceived.Raise(Unit(), name);
}

}  // namespace vorrak
