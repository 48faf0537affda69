#pragma once

#include "engine/component.h"
#include "units/match_presenter.h"

namespace vorrak {

class FloatingNumbersManager;
class MatchGestureTracker;

// Answers the simulation from the match model, and hands what it wants shown to those who show it. In a scene
// without a model, such as the training room, the player has lane 0 and may always act.
class MatchPresenter : public Component, public IMatchPresenter {
 public:
  static void Describe(Type<MatchPresenter>& type);

  LaneId OwnLane() override;
  std::string OwnName() override;
  Handle<HeroicUnitController> PlayerHero() override;
  LaneId LanePlayerIsLookingAt() override;
  bool IsLaneShownLocked(LaneId lane) override;

  bool CanAllowInput() override;
  Quat CameraRotation() override;
  Ray ScreenPointToRay(Vec2 screenPoint) override;
  void SetHeroTapsEnabled(bool enabled) override;
  void AddHeroTapHandler(Callback<Vec2> handler) override;

  void SpawnDamageFloatingNumber(int number, UnitFaction faction, Vec3 position, bool isCritical) override;
  void SpawnHealingFloatingNumber(int number, UnitFaction faction, Vec3 position, bool isCritical) override;
  void AnnounceHeroArrival(const std::string& playerName, TEAM_ID team) override;

  bool IsTeleportAnimationRunning(const UnitInfo& unit) override;
  void ShowHeroTeleport(const UnitInfo& hero, Vec3 point) override;
  void PlayVoidDeath(UnitInfo& unit) override;
  void FollowTarget(GameObject& follower, GameObject& target) override;
  void StartWeaponTrail(GameObject& weapon, float length, float fadeIn) override;
  void FadeWeaponTrail(GameObject& weapon, float fadeOut) override;

  Handle<GameObject> InstantiateVFX(const Template& effect, Vec3 position, Quat rotation) override;
  void ShowCardCast(const Template& telegraph, Vec3 position, const CardSkill& card, LaneId ownerLane,
                    LaneId targetLane) override;
  void StartShake(const ShakeParameters& shake) override;
  void PlaySound(const Sound& sound, const GameObject& at, int& sequence, int sequenceTotal) override;

 private:
  void Awake() override;

  Handle<MatchGestureTracker> gestureTracker;
  Handle<FloatingNumbersManager> floatingNumbers;
};

}  // namespace vorrak
