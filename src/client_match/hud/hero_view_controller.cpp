/*
 * Connects the hero panel, joystick, lane switching and targeting visuals to the hero unit on the
 * field. Presses come in as view events, are checked against the phase, the watched lane, the
 * hero's hit points and cooldowns, and go out as routines on the hero's controller; the unit's own
 * events come back to repaint the buttons. The constructor wires the match and view events, but
 * the hero's fields are filled when the match logic reports the unit as placed, so the queries
 * tolerate a missing hero. The press, hold and release handlers share skillPressed and
 * targetPosition.
 */
#include "client_match/hud/hero_view_controller.h"

#include "client_match/hud/hero_system_view.h"
#include "client_match/hud/lane_switching.h"
#include "client_match/hud/targeting_aids.h"
#include "client_match/model/prototype_logic.h"
#include "content/match_settings.h"
#include "content/stores/data_stores.h"
#include "content/stores/unit_data_store.h"
#include "engine/engine.h"
#include "presentation/input/joystick.h"
#include "services/service.h"
#include "skills/casters/skill.h"
#include "skills/casters/skills_container.h"
#include "skills/casters/unit_skill_container.h"
#include "skills/effects/unit_mod.h"
#include "units/hero/hero_ai.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/hero/skill_tree.h"
#include "units/lanes/lane_utility.h"
#include "units/lanes/teleport_point_references.h"
#include "units/movement/unit_teleporter.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

TargetingType TypeOf(const Skill& skill) {
  return skill.Configuration.MainTargeting.TargetingType.typeSelected;
}

// The server shows a fall a moment after the blow; should that word never come, the note comes anyway.
constexpr float kLongestWaitForTheFall = 1;

}  // namespace

// Subscribes to the match logic and the view, while the hero's own events wait for SetUpHeroUnit,
// since no unit is known yet.
HeroViewController::HeroViewController(Joystick& joystick, HeroSystemView& view, PrototypeLogic& logic,
                                       LaneSwitchingView& laneSwitchingView, TargettingAids& targetingAids)
    : view(view),
      logic(logic),
      laneSwitchingView(laneSwitchingView),
      targetingAids(targetingAids),
      joystick(joystick) {
  // Letting go of the stick turns its reports back on at once, even if a skill or attack routine
  // has switched them off and is still waiting.
  joystick.Released.Add(*this, [this] { this->joystick->SetReportStatus(true); });
  // Captures a handle instead of the bare pointer, so a call made after this controller is gone
  // yields the zero vector and not a read of a dead object.
  targetingAids.GetPosition = [hero = Handle<HeroViewController>(this)] {
    return hero ? GetUnitPosition(hero->heroInfo.Get()) : Vec3{0};
  };
  logic.HeroUnitPlaced.Add(*this, &HeroViewController::SetUpHeroUnit);
  logic.MatchPhaseChanged.Add(*this, &HeroViewController::OnMatchPhaseChanged);
  logic.CombatStarted.Add(*this, &HeroViewController::OnCombatStarted);
  view.AutoAtkBtnPressed.Add(*this, &HeroViewController::OnAutoAtkBtnPress);
  view.AutoAtkBtnReleased.Add(*this, &HeroViewController::OnAutoAtkBtnRelease);
  view.SkillButtonPressed.Add(*this, &HeroViewController::OnSkillBtnPressed);
  view.SkillButtonReleased.Add(*this, &HeroViewController::OnSkillBtnReleased);
  view.SkillButtonHold.Add(*this, &HeroViewController::OnSkillBtnHold);
  view.TeleportButtonPressed.Add(*this, &HeroViewController::OnTeleportButtonPressed);
  // A query rather than an event: the view asks for a slot's availability and gets the same answer
  // that the handlers here use.
  view.GetSkillSlotAvailability.Set(*this, &HeroViewController::GetSkillAvailability);
}

// With no match logic the answer is true, which makes GetSkillAvailability refuse the skills.
bool HeroViewController::IsWatchingAnotherLane() const {
  return !logic || logic->IsPlayerLookingAtAnotherLane();
}

// Answers false when the logic or the player's match data is absent, so callers must not take
// false as proof of an open lane.
bool HeroViewController::IsWatchedLaneLocked() const {
  const Player* player = PrototypeLogic::PlayerMatchData();
  return logic && player && LaneUtility::IsLaneLocked(logic->LanePlayerIsLookingAt(), player->LaneID());
}

// Covers phase, hero and lane, but not whether the hero is able to jump now. Callers combine it
// with CanTeleport, or with the teleporter's wait in ShowTheJumpsWait.
bool HeroViewController::IsJumpOffered() const {
  return Phase() == MatchPhase::Combat && !IsHeroDown() && IsWatchingAnotherLane() && !IsWatchedLaneLocked();
}

// Polls the lock once a frame and ends when combat does. While a locked foreign lane is watched it
// withdraws the jump on each pass, overriding handlers that may have offered it in between.
Task HeroViewController::KeepTheJumpToALaneThatTakesIt() {
  // The coroutine can resume after the controller is destroyed; the loop tests this handle before
  // it touches a member.
  const Handle<HeroViewController> self(this);
  bool wasLocked = false;
  while (self && view && Phase() == MatchPhase::Combat) {
    const bool isLocked = IsWatchedLaneLocked();
    if (isLocked && IsWatchingAnotherLane()) {
      view->ToggleTeleportAvailability(false);
      view->HideTeleportCooldown();
    } else if (wasLocked && !isLocked) {
      // The rival's wave has come in: the lane on screen takes the hero now.
      view->ToggleTeleportAvailability(IsWatchingAnotherLane() && CanTeleport() && !IsHeroDown());
    }
    // Remembering the last state makes the reopening branch run once per change: locked in one
    // frame and open in the next offers the jump, and later open frames leave the button to the
    // other handlers.
    wasLocked = isLocked;
    co_await NextFrame();
  }
}

// Goes by hit points, not by isDead, which ShowTheFallOnceTheModelFalls waits for separately. A
// missing hero does not count as down.
bool HeroViewController::IsHeroDown() const {
  return heroInfo && heroInfo->Stats().CurrentHp() <= 0;
}

MatchPhase HeroViewController::Phase() const {
  return logic ? logic->CurrentMatchPhase() : MatchPhase::Undefined;
}

// Null for a slot other than 0 and 1, before a hero is placed, or when the controller has no skill
// for that button.
std::shared_ptr<Skill> HeroViewController::SkillOfSlot(int slot) const {
  if (!heroCtrl || (slot != 0 && slot != 1)) return nullptr;
  const std::optional<LeveledSkill> entry = heroCtrl->ManualSkillFromButtonId(slot);
  return entry ? entry->skill : nullptr;
}

// Finds the hero's running counterpart of a skill by its ID; that container holds the cooldown and
// picks targets. Null input gives null, so calls can be chained on SkillOfSlot.
UnitSkillContainer* HeroViewController::ContainerOf(const std::shared_ptr<Skill>& skill) const {
  if (!skill || !heroInfo) return nullptr;
  return heroInfo->Skills().GetSkillById(skill->SkillID()).Get();
}

// The one test for whether a slot's button may be lit and its release acted on. Slots count from 0
// and trees from 1, so slot 1 reads tree 2. A tree without an active skill makes the slot
// unavailable.
bool HeroViewController::GetSkillAvailability(int slot) const {
  if (!heroInfo || !heroSkills || IsHeroDown() || IsWatchingAnotherLane() || Phase() == MatchPhase::Build)
    return false;
  if (slot != 0 && slot != 1) return false;
  const SkillTree& tree = slot == 1 ? heroSkills->GetManualSkillTree2() : heroSkills->GetManualSkillTree1();
  const std::optional<LeveledSkill> current = tree.CurrentActiveSkill();
  const UnitSkillContainer* container = current ? ContainerOf(current->skill) : nullptr;
  return container && !container->IsInCooldown();
}

// The configured range after the hero's attack range modifiers, or 0 without a skill or hero.
float HeroViewController::GetRange(const std::shared_ptr<Skill>& skill) const {
  if (!skill || !heroInfo) return 0;
  const float range = heroInfo->Stats().GetAttackRangeModBonus(skill->Configuration.MainTargeting.Range);
  LogInfo("Attack Range: {}", range);
  return range;
}

// Prefers the position of hipShadow where the unit has one. The zero vector stands for no unit.
Vec3 HeroViewController::GetUnitPosition(const UnitInfo* unit) {
  if (!unit) return Vec3{0};
  return unit->hipShadow ? unit->hipShadow->Position() : unit->Position();
}

// Not a pure query: finding a target also updates the targeting visual. The zero vector means that
// there is no target, and OnSkillBtnReleased relies on that.
Vec3 HeroViewController::GetTargetPosition(int slot) {
  UnitSkillContainer* container = ContainerOf(SkillOfSlot(slot));
  if (!container) return Vec3{0};
  const Handle<UnitInfo> target = container->NextTarget(false);
  if (!target) return Vec3{0};
  return targetingAids->UpdateTargetingVisual(GetUnitPosition(heroInfo.Get()), GetUnitPosition(target.Get()),
                                              false);
}

// Passing true does not force the buttons on; each slot must still pass GetSkillAvailability.
// Passing false greys both.
void HeroViewController::ToggleSkillButtons(bool toggleOn) {
  for (int slot = 0; slot < HeroSystemView::kSkillSlots; ++slot) {
    view->SetButtonState(slot, toggleOn && GetSkillAvailability(slot));
  }
}

bool HeroViewController::RootedOrStunned() const {
  return heroInfo &&
         heroInfo->Stats().ModContainer.HasStatusEffect(UnitStatusEffects::Stun | UnitStatusEffects::Root);
}

// The controller's state machine, the teleporter and the status effects must all allow it. False
// before a hero is placed.
bool HeroViewController::CanTeleport() const {
  return heroCtrl && heroTeleporter && heroCtrl->StateMachine().CanTeleport() &&
         heroTeleporter->CanTeleport() && !RootedOrStunned();
}

// Expects a unit with a HeroicUnitController and a teleporter, as both are used unchecked.
// SetUpView comes last because it reads the fields filled here.
void HeroViewController::SetUpHeroUnit(UnitInfo& hero) {
  LogInfo("Hero Unit placed");
  view->SetHeroTextState(false);
  heroInfo = hero;
  heroCtrl = hero.GetComponent<HeroicUnitController>();
  targetingAids->SetUnitRadius(hero.GetUnitRadius());
  heroTeleporter = hero.Teleporter();
  // Points into the controller's own skill set, so later upgrades are seen without fetching it
  // again.
  heroSkills = &heroCtrl->SkillSet();
  heroCtrl->SkillActivated.Add(*this, &HeroViewController::OnSkillActivated);
  heroCtrl->SkillCooldownFinished.Add(*this, &HeroViewController::OnSkillCooldownFinished);
  heroCtrl->UpgradeConfirmed.Add(*this, &HeroViewController::OnUpgradeConfirmed);
  hero.Stats().ModContainer.ModRemoved.Add(*this, &HeroViewController::OnModRemoved);
  heroTeleporter->HeroTeleported.Add(*this, &HeroViewController::OnHeroTeleported);
  heroTeleporter->CooldownFinished.Add(*this, &HeroViewController::OnTeleportCooldownFinished);
  hero.AttackedByOtherUnit.Add(*this, &HeroViewController::OnHeroAttacked);
  hero.UnitDefeated.Add(*this, &HeroViewController::OnHeroDied);
  SetUpView();
}

// Gives an empty sprite when the stores, the image loader or the slot's tree is missing. Needs
// heroCtrl to be set.
Sprite HeroViewController::SkillTreePicture(int slot) const {
  const Handle<DataStores> stores = DataStores::Instance();
  const SkillTree* tree = heroCtrl->SkillSet().GetManualSkillTree(slot);
  if (!stores || !stores->SkillImageLoader || !tree) return {};
  return stores->SkillImageLoader->GetSpriteById(tree->skillTreeID);
}

void HeroViewController::SetUpView() {
  if (const Handle<DataStores>& stores = Service::DataStores()) {
    view->SetHeroImage(stores->Units().GetSpriteByAssetID(heroInfo->assetID));
  }
  Sprite first;
  Sprite second;
  if (const Handle<MatchSettings>& settings = Service::MatchSettings()) {
    first = settings->Skill1Sprite;
    second = settings->Skill2Sprite;
  }
  // The hero page stores its pictures when the hero is chosen there; a loadout from before, or one made
  // without that page, takes them from the hero's own skill trees.
  if (!first) first = SkillTreePicture(0);
  if (!second) second = SkillTreePicture(1);
  view->SetSkillButtonImages(first, second);
  // This call takes the level counted from 0, while the handler subscribed below expects it
  // counted from 1; the two are not interchangeable.
  view->SetHeroLevel(*heroInfo, heroCtrl->Level());
  view->SetHeroController(*heroCtrl);
  // These three subscriptions are registered under the view, which handles them itself without
  // passing through this controller.
  heroCtrl->HeroLevelChanged.Add(*view, &HeroSystemView::OnHeroLevelChanged);
  heroCtrl->SkillPointsAvailableChange.Add(*view, &HeroSystemView::OnSkillPointsAvailableChange);
  heroCtrl->SkillUpgraded.Add(*view, &HeroSystemView::OnSkillUpgraded);
  laneSwitchingView->ButtonClicked.Add(*this, &HeroViewController::OnLaneSwitchBtnClicked);
}

// Build shuts down what belongs to combat, including a fall still waiting to be shown; combat
// lights the available skills and starts the lock watch.
void HeroViewController::OnMatchPhaseChanged(MatchPhase phase) {
  targetingAids->FadeOutTargetingVisual();
  if (phase == MatchPhase::Build) {
    ToggleSkillButtons(false);
    // Ends a running AimRoutine, and lets the next press through even if the release never
    // arrives.
    skillPressed = false;
    view->HideTeleportCooldown();
    view->ToggleTeleportAvailability(false);
    // The build view shows at once behind the word on the wave: the player builds from its first moment.
    view->StopRoutines("fall");
    // Comes after the pending fall routine is stopped, otherwise that routine could still be
    // waiting while the view is restored.
    view->ToggleHeroDeadView(false, true);
  } else if (phase == MatchPhase::Combat) {
    for (int slot = 0; slot < HeroSystemView::kSkillSlots; ++slot) {
      view->SetButtonState(slot, GetSkillAvailability(slot));
    }
    // The server refuses a jump to a locked lane: a jump shown for one would take a tap and do nothing.
    view->StopRoutines("jump lock");
    // The previous watch is stopped first, so a repeated combat notice does not leave two loops
    // driving the same button.
    view->StartRoutine("jump lock", KeepTheJumpToALaneThatTakesIt());
  }
}

// One flag serves both slots: while slot 0 is held, a press on slot 1 is ignored. Automatic skills
// choose their own target, so they get no aiming visual.
void HeroViewController::OnSkillBtnPressed(int slot) {
  if (skillPressed) return;
  skillPressed = true;
  targetPosition = GetTargetPosition(slot);
  const std::shared_ptr<Skill> skill = SkillOfSlot(slot);
  if (skill && TypeOf(*skill) != TargetingType::Automatic)
    targetingAids->SetupTargetingVisual(skill, GetRange(skill));
}

void HeroViewController::OnSkillBtnHold(int slot) {
  const std::shared_ptr<Skill> skill = SkillOfSlot(slot);
  if (skill && TypeOf(*skill) != TargetingType::Automatic) view->StartRoutine(AimRoutine(slot));
}

// Refreshes the aim once a frame until a release or the build phase clears skillPressed.
Task HeroViewController::AimRoutine(int slot) {
  while (skillPressed) {
    targetPosition = GetTargetPosition(slot);
    co_await NextFrame();
  }
}

// Clears the flag first so that aiming stops, then starts the skill by its targeting type. The
// visual fades whether or not anything was activated.
void HeroViewController::OnSkillBtnReleased(int slot) {
  skillPressed = false;
  const std::shared_ptr<Skill> skill = SkillOfSlot(slot);
  UnitSkillContainer* container = ContainerOf(skill);
  // A greyed button still reports its release: in a build phase, from another lane or while cooling down.
  if (container && heroCtrl && GetSkillAvailability(slot)) {
    switch (TypeOf(*skill)) {
      case TargetingType::Automatic:
        if (const Handle<UnitInfo> target = container->NextTarget(false)) {
          heroCtrl->StartRoutine(ActivationRoutine(*container, target, std::nullopt));
        }
        break;
      case TargetingType::Instant:
        // An instant skill is activated with the hero itself as the target.
        heroCtrl->StartRoutine(ActivationRoutine(*container, heroInfo, std::nullopt));
        break;
      default:
        // Aims afresh at the moment of release, because the target may have moved or gone since
        // the last aiming frame.
        targetPosition = GetTargetPosition(slot);
        if (targetPosition != Vec3{0}) {
          heroCtrl->StartRoutine(ActivationRoutine(*container, {}, targetPosition));
        } else {
          view->InvokeNoTarget();
        }
    }
  }
  targetingAids->FadeOutTargetingVisual();
}

// Mutes the stick for the length of the skill plus the view's concession, then activates at the
// point if one is given, else on the target. With a length of 1.5 and the default concession of
// 0.2, reports resume after 1.7 seconds unless the stick is released earlier.
Task HeroViewController::ActivationRoutine(Handle<UnitSkillContainer> skill, Handle<UnitInfo> target,
                                           std::optional<Vec3> point) {
  const float wait = skill->SkillLength() + view->SkillAnimTimeConcession();
  joystick->SetReportStatus(false);
  if (point) {
    heroCtrl->ActivateSkill(*skill, *point);
  } else if (target) {
    heroCtrl->ActivateSkill(*skill, *target);
  }
  co_await Seconds(wait);
  // The joystick may have been destroyed during the wait, hence the second look at its handle.
  if (joystick) joystick->SetReportStatus(true);
}

void HeroViewController::OnAutoAtkBtnPress() {
  if (!heroCtrl) return;
  if (const std::optional<LeveledSkill> skill = heroCtrl->GetAutoAttackSkill(); skill && skill->skill) {
    targetingAids->SetupTargetingVisual(skill->skill, GetRange(skill->skill));
  }
}

// Tries for an enemy hero first and falls back to the attack's ordinary choice of target. Without
// either, the view raises its note about a missing target.
void HeroViewController::OnAutoAtkBtnRelease() {
  if (heroInfo && heroCtrl) {
    const Handle<UnitSkillContainer> attack = heroInfo->Skills().GetAutoAttackSkill();
    Handle<UnitInfo> target;
    if (attack) {
      target =
          attack->NextTarget(true, [](UnitInfo& unit) { return unit.UnitType() == TargetUnitType::Heroes; });
      if (!target) target = attack->NextTarget(joystick->IsPressed());
    }
    if (target) {
      // A stick at rest needs no long mute: the wait is 0, and AutoAttackRoutine then holds the
      // reports back for just one frame.
      const float wait = joystick->IsPressed() ? attack->SkillLength() + view->SkillAnimTimeConcession() : 0;
      heroCtrl->StartRoutine(AutoAttackRoutine(target, wait));
    } else {
      view->InvokeNoTarget();
    }
  }
  targetingAids->FadeOutTargetingVisual();
}

// The target is a handle and is tested again here, since it is passed on to a routine.
Task HeroViewController::AutoAttackRoutine(Handle<UnitInfo> target, float wait) {
  joystick->SetReportStatus(false);
  if (target) heroCtrl->SendAtTargetForThePlayer(*target);
  if (wait > 0) {
    co_await Seconds(wait);
  } else {
    co_await NextFrame();
  }
  if (joystick) joystick->SetReportStatus(true);
}

// Checks phase and readiness again at the tap instead of relying on how the button looks, and
// ignores a lane that has no unit collection.
void HeroViewController::OnTeleportButtonPressed() {
  if (Phase() != MatchPhase::Combat || !CanTeleport()) return;
  const LaneId lane = logic->LanePlayerIsLookingAt();
  if (!LaneUtility::GetUnitCollection(lane)) return;
  heroTeleporter->GoToLaneAndPoint(lane,
                                   TeleportPointReferences::ArrivalPoint(lane, heroInfo->CreatorLaneID()));
}

// Gives -1 for a skill on neither button, such as an auto attack. If both slots held the same ID,
// slot 1 would win.
int HeroViewController::GetSkillButtonSlot(const std::string& skillId) const {
  int slot = -1;
  for (int candidate = 0; candidate < HeroSystemView::kSkillSlots; ++candidate) {
    const std::shared_ptr<Skill> skill = SkillOfSlot(candidate);
    if (skill && skill->SkillID() == skillId) slot = candidate;
  }
  return slot;
}

void HeroViewController::OnSkillActivated(UnitSkillContainer& skill) {
  const int slot = GetSkillButtonSlot(skill.SkillID());
  if (slot < 0) return;
  view->SetButtonState(slot, false);
  view->StartCooldown(slot, skill.SkillConfig().Cooldown);
  // The subscription is known only after Add returns, yet the callback needs it to remove itself.
  // Sharing it through a pointer lets the callback read the value assigned later, so it runs for
  // one execution and does not pile up with each activation.
  const auto subscription = std::make_shared<Subscription>();
  *subscription = skill.SkillFinishedExecuting.Add(*this, [this, subscription](UnitSkillContainer& finished) {
    finished.SkillFinishedExecuting.Remove(*subscription);
    if (Phase() == MatchPhase::Combat) view->ToggleTeleportAvailability(IsJumpOffered());
  });
}

// The end of a cooldown alone does not light the button: the hero may be down by then, or the
// player may be watching another lane.
void HeroViewController::OnSkillCooldownFinished(const std::string& skillId) {
  const int slot = GetSkillButtonSlot(skillId);
  if (slot >= 0) view->SetButtonState(slot, GetSkillAvailability(slot));
}

// Reads the levels back from the skill trees once the upgrade is confirmed; slot 0 shows tree 1
// and slot 1 shows tree 2.
void HeroViewController::OnUpgradeConfirmed() {
  view->SetSkillUpgradeLevel(0, heroSkills->GetManualSkillTree1().Level());
  view->SetSkillUpgradeLevel(1, heroSkills->GetManualSkillTree2().Level());
  view->SetHeroLevel(*heroInfo, heroCtrl->Level());
}

// The mod that ended may have been the stun or root that held the jump back, so the offer is
// worked out again.
void HeroViewController::OnModRemoved() {
  view->ToggleTeleportAvailability(IsJumpOffered() && CanTeleport());
}

// The hero's lane may now be the one on screen, so the skills are checked again, while the jump
// just used is withdrawn.
void HeroViewController::OnHeroTeleported() {
  ToggleSkillButtons(true);
  view->ToggleTeleportAvailability(false);
  ShowTheJumpsWait();
}

void HeroViewController::ShowTheJumpsWait() {
  // The wait is the jump's, which is offered only for another lane that takes the hero: over the own lane
  // a dial for it would read as a jump that a tap does not take.
  if (IsJumpOffered() && heroTeleporter && !heroTeleporter->CanTeleport()) {
    view->ShowTeleportCooldown(heroTeleporter->SecondsToWait());
  } else {
    view->HideTeleportCooldown();
  }
}

void HeroViewController::OnTeleportCooldownFinished() {
  view->ToggleTeleportAvailability(IsJumpOffered() && CanTeleport());
}

// A hit withdraws the jump in any phase; the dial and the damage reaction follow in combat alone.
void HeroViewController::OnHeroAttacked() {
  view->ToggleTeleportAvailability(false);
  if (Phase() != MatchPhase::Combat) return;
  ShowTheJumpsWait();
  view->ShowDamageReceived();
}

// The buttons go dark at once, before the phase check, while the grey view waits for the model.
void HeroViewController::OnHeroDied() {
  view->ToggleTeleportAvailability(false);
  view->HideTeleportCooldown();
  ToggleSkillButtons(false);
  // A hero falls in combat only, and is back with the build phase: word of its fall that comes after the
  // wave, late or once more, must not bring back the note that it returns then.
  if (Phase() != MatchPhase::Combat) return;
  view->StopRoutines("fall");
  view->StartRoutine("fall", ShowTheFallOnceTheModelFalls());
}

// The note that the hero has fallen, and the grey view, come as its model starts to fall.
Task HeroViewController::ShowTheFallOnceTheModelFalls() {
  const Handle<HeroViewController> self(this);
  const double giveUp = Time::Now() + kLongestWaitForTheFall;
  // Ends when the controller or hero is gone, the model is marked dead, or one second has passed.
  // The handle is tested first, since the members after it cannot be read once the controller is
  // destroyed.
  co_await Until([&] { return !self || !heroInfo || heroInfo->isDead || Time::Now() >= giveUp; });
  // Checks everything again, because the wave may have ended or the hero may have regained hit
  // points during the wait.
  if (self && view && Phase() == MatchPhase::Combat && IsHeroDown()) view->ToggleHeroDeadView(true);
}

// Takes the lock from the lane named by the click, and whether it is another lane from the match
// logic. Over the hero's own lane the skills can light and the jump is withdrawn; over another
// lane it is the reverse.
void HeroViewController::OnLaneSwitchBtnClicked(LaneId lane) {
  const Player* player = PrototypeLogic::PlayerMatchData();
  const bool watchingAnother = IsWatchingAnotherLane();
  const bool locked = player && LaneUtility::IsLaneLocked(lane, player->LaneID());
  const bool isOffered = Phase() == MatchPhase::Combat && !IsHeroDown() && watchingAnother && !locked;
  view->ToggleTeleportAvailability(isOffered && CanTeleport());
  ShowTheJumpsWait();
  ToggleSkillButtons(!watchingAnother);
}

}  // namespace vorrak
