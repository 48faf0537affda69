#pragma once

#include <string>

#include "engine/data/names.h"
#include "engine/event.h"
#include "engine/math.h"
#include "units/lanes/lane_id.h"
#include "units/unit_faction.h"

namespace vorrak {

class CardSkill;
class GameObject;
class HeroicUnitController;
class Template;
class UnitInfo;
struct ShakeParameters;

// What the simulation asks of the client: who the player is and what they look at, and everything that
// is drawn or heard. The implementer is an Object, and sets `MatchContext::Current().presenter` before
// the first unit is made.
class IMatchPresenter {
 public:
  virtual ~IMatchPresenter() = default;

  // kNoLane until the server has sent the player's record.
  virtual LaneId OwnLane() = 0;
  // The name on the health bar of the player's hero.
  virtual std::string OwnName() = 0;
  // Empty until the hero is placed.
  virtual Handle<HeroicUnitController> PlayerHero() = 0;
  virtual LaneId LanePlayerIsLookingAt() = 0;
  // Whether the lane map shows that lane as won or lost.
  virtual bool IsLaneShownLocked(LaneId lane) = 0;

  // False while a dialog or a tutorial step blocks input.
  virtual bool CanAllowInput() = 0;
  // Of the main camera, which the movement stick is relative to.
  virtual Quat CameraRotation() = 0;
  virtual Ray ScreenPointToRay(Vec2 screenPoint) = 0;
  // Switches the gesture state `HeroMovement`. It is off while an aimed skill runs.
  virtual void SetHeroTapsEnabled(bool enabled) = 0;
  // Passes on the screen point of each tap made in that state, for as long as the handler's owner lasts.
  virtual void AddHeroTapHandler(Callback<Vec2> handler) = 0;

  // `position` is the top of the unit.
  virtual void SpawnDamageFloatingNumber(int number, UnitFaction faction, Vec3 position, bool isCritical) = 0;
  virtual void SpawnHealingFloatingNumber(int number, UnitFaction faction, Vec3 position,
                                          bool isCritical) = 0;
  // Another player's hero has come into the player's own lane.
  virtual void AnnounceHeroArrival(const std::string& playerName, TEAM_ID team) = 0;

  // Whether the unit's hologram effect is running. Until it ends the unit only idles.
  virtual bool IsTeleportAnimationRunning(const UnitInfo& unit) = 0;
  // Spawns the hero's teleport-in effect at that point, whether or not it is in view.
  virtual void ShowHeroTeleport(const UnitInfo& hero, Vec3 point) = 0;
  // Dissolves a dead attacker or summon. The server removes it four seconds later.
  virtual void PlayVoidDeath(UnitInfo& unit) = 0;
  // Puts `follower` onto `target` at once, and keeps it there.
  virtual void FollowTarget(GameObject& follower, GameObject& target) = 0;
  // These drive the trail on a weapon's object. Both times are in seconds.
  virtual void StartWeaponTrail(GameObject& weapon, float length, float fadeIn) = 0;
  virtual void FadeWeaponTrail(GameObject& weapon, float fadeOut) = 0;

  // Takes an effect from the pool, which may give nothing.
  virtual Handle<GameObject> InstantiateVFX(const Template& effect, Vec3 position, Quat rotation) = 0;
  // Spawns `telegraph` where a card was played, and has it show that card.
  virtual void ShowCardCast(const Template& telegraph, Vec3 position, const CardSkill& card, LaneId ownerLane,
                            LaneId targetLane) = 0;
  virtual void StartShake(const ShakeParameters& shake) = 0;

  // Plays variant `sequence`, counted from 1, at that object, and advances it within `sequenceTotal`.
  virtual void PlaySound(const Sound& sound, const GameObject& at, int& sequence, int sequenceTotal) = 0;
};

}  // namespace vorrak
