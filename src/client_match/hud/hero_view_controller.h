#pragma once

#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/task.h"
#include "units/lanes/lane_id.h"
#include "units/match_context.h"

namespace vorrak {

class HeroSystemView;
class HeroicSkillSet;
class HeroicUnitController;
class Joystick;
class LaneSwitchingView;
class PrototypeLogic;
class Skill;
class TargettingAids;
class UnitInfo;
class UnitSkillContainer;
class UnitTeleporter;

// Steers the player's own hero in combat: the auto-attack button attacks a target that the skill's rules
// choose, heroes first; a skill button shows the aim while pressed, keeps it on the chosen target while held
// and casts at release; the teleport button sends the hero to the lane on screen. It keeps the buttons
// enabled only while they can be used.
class HeroViewController : public Object {
 public:
  HeroViewController(Joystick& joystick, HeroSystemView& view, PrototypeLogic& logic,
                     LaneSwitchingView& laneSwitchingView, TargettingAids& targetingAids);

  bool GetSkillAvailability(int slot) const;
  // The hero's reach for that skill, with its level's and its mods' bonus.
  float GetRange(const std::shared_ptr<Skill>& skill) const;
  // Where the skill of that slot would land now. Zero when it has no target.
  Vec3 GetTargetPosition(int slot);
  static Vec3 GetUnitPosition(const UnitInfo* unit);
  void ToggleSkillButtons(bool toggleOn);

  bool CanTeleport() const;
  bool RootedOrStunned() const;
  bool IsSkillPressed() const { return skillPressed; }

 private:
  void SetUpHeroUnit(UnitInfo& hero);
  void SetUpView();
  // The picture of the tree behind skill button 0 or 1, or none.
  Sprite SkillTreePicture(int slot) const;
  void OnMatchPhaseChanged(MatchPhase phase);
  void OnCombatStarted() { ToggleSkillButtons(true); }
  void OnSkillBtnPressed(int slot);
  void OnSkillBtnHold(int slot);
  void OnSkillBtnReleased(int slot);
  void OnAutoAtkBtnPress();
  void OnAutoAtkBtnRelease();
  void OnTeleportButtonPressed();
  void OnSkillActivated(UnitSkillContainer& skill);
  void OnSkillCooldownFinished(const std::string& skillId);
  void OnUpgradeConfirmed();
  void OnModRemoved();
  void OnHeroTeleported();
  void OnTeleportCooldownFinished();
  // The dial of the wait before the next jump, over a lane that the jump is offered for.
  void ShowTheJumpsWait();
  void OnHeroAttacked();
  void OnHeroDied();
  Task ShowTheFallOnceTheModelFalls();
  void OnLaneSwitchBtnClicked(LaneId lane);

  std::shared_ptr<Skill> SkillOfSlot(int slot) const;
  UnitSkillContainer* ContainerOf(const std::shared_ptr<Skill>& skill) const;
  int GetSkillButtonSlot(const std::string& skillId) const;
  bool IsWatchingAnotherLane() const;
  // The lane on screen is a rival's whose wave is over: the hero may not jump there.
  bool IsWatchedLaneLocked() const;
  // The jump goes to the lane on screen, in combat only, for a standing hero, to another lane that takes it.
  // Between waves the hero is on its way home, and may still be shown in the lane it fought in.
  bool IsJumpOffered() const;
  // While the combat lasts, the jump is offered for the lane on screen only while it takes the hero: it goes
  // as that lane locks, and comes back as it opens again.
  Task KeepTheJumpToALaneThatTakesIt();
  bool IsHeroDown() const;
  MatchPhase Phase() const;
  Task AimRoutine(int slot);
  Task ActivationRoutine(Handle<UnitSkillContainer> skill, Handle<UnitInfo> target,
                         std::optional<Vec3> point);
  Task AutoAttackRoutine(Handle<UnitInfo> target, float wait);

  Handle<HeroSystemView> view;
  Vec3 targetPosition{0};
  Handle<PrototypeLogic> logic;
  Handle<HeroicUnitController> heroCtrl;
  Handle<UnitTeleporter> heroTeleporter;
  Handle<UnitInfo> heroInfo;
  HeroicSkillSet* heroSkills = nullptr;
  Handle<LaneSwitchingView> laneSwitchingView;
  Handle<TargettingAids> targetingAids;
  Handle<Joystick> joystick;
  bool skillPressed = false;
};

}  // namespace vorrak
