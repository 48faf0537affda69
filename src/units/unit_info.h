#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/names.h"
#include "engine/scene.h"
#include "net/network_view.h"
#include "skills/actions/targeting.h"
#include "units/lanes/lane_id.h"
#include "units/unit_data.h"
#include "units/unit_faction.h"
#include "units/unit_stats.h"

namespace vorrak {

class HeroicUnitController;
class EffectMediator;
class SkillsContainer;
class UnitAnimator;
class UnitMovementSmoother;
class UnitNavMeshIntermediary;
class UnitTeleporter;

// On everything that fights: guardians, attackers, summons, heroes and bastions. The server decides a
// unit's health and death; each client holds a copy that predicts hits and follows the server.
// A fallen unit is disabled.
class UnitInfo : public NetworkComponent {
 public:
  static void Describe(Type<UnitInfo>& type);

  // A unit that no definition is found for gets a sturdy blank one.
  UnitData& Data() const;
  // Finds the definition anew, as after the content documents have brought new values, and refills the
  // health.
  void ReloadData();
  UnitStats& Stats() { return stats; }
  const UnitStats& Stats() const { return stats; }
  UnitModsContainer& Mods() { return stats.ModContainer; }
  const UnitModsContainer& Mods() const { return stats.ModContainer; }
  // Made on first use.
  SkillsContainer& Skills();
  UnitAnimator& Animator() const { return *animator; }
  UnitTeleporter& Teleporter() const { return *teleporter; }
  // Empty for a bastion.
  const Handle<UnitMovementSmoother>& Smoother() const { return smoother; }
  const Handle<HeroicUnitController>& Hero() const { return hero; }
  // Only on the server, and neither for heroes nor for bastions.
  Handle<UnitNavMeshIntermediary> NavIntermediary() const;

  bool IsHero() const { return static_cast<bool>(hero); }
  bool IsZuvodiv() const { return isZuvodiv; }
  bool IsBoss() const { return isBoss; }
  TargetUnitType UnitType() const { return unitType; }
  // Never true of a bastion, nor on a client of a unit in the middle of a hologram jump.
  bool IsAlive() const;

  LaneId CreatorLaneID() const { return creatorLaneID; }
  // Sets the current lane too.
  void SetCreatorLaneID(LaneId lane) { creatorLaneID = currentLane = lane; }
  // The lane whose unit collection holds the object.
  LaneId GetLaneID() const;
  UnitAllegiance GetUnitAllegianceToLane(LaneId lane) const;
  // Sets `faction` here and on the clients.
  void ChangeFaction(UnitFaction newFaction);

  float GetUnitRadius() const;
  float GetUnitHeight() const { return modelSize.y; }
  // Counted from 1 and clamped to the list. The unit itself when it has none.
  GameObject& GetAdditionalBoneOrigin(int position) const;
  // The template's own skills, or else those of its definition.
  const std::vector<std::shared_ptr<Skill>>& GetSkillData() const;
  float GetOffenseRating() const { return SumRatings(GetSkillData(), RatingType::Offense); }
  float GetSupportRating() const { return SumRatings(GetSkillData(), RatingType::Healing); }
  void PlayFallSound();

  // The caller rolls the critical hit and the evasion. `ignoreDefense` is in percent.
  // A dummy call is a client's prediction: it shows the change and never decides a death.
  DamageHealActionResult TakeDamage(EffectMediator& source, float amount, ElementType type, bool isCritical,
                                    bool isEvaded, float ignoreDefense, bool isDummy);
  DamageHealActionResult Heal(float amount, bool isCritical, bool isDummy);
  // Stores the server's value and sends it to those who watch the unit. Does nothing on a client.
  void SetUnitHealth(float health, bool isCritical = false, bool showText = false);
  void ResetHealth();
  // For a client that holds the unit as dead and sees it act.
  void RequestDesyncFixServer();

  // The rest is the server's. These two switch the unit together with its combat agent.
  void ServerEnableUnit();
  void ServerDisableUnit();
  // Pays the bounty for this unit.
  void KilledByUnit(const UnitInfo& killer);
  void KilledByPlayerInLane(LaneId killersLane, bool killedByVoid);
  // Attackers and summons are removed some seconds later; guardians and heroes stay, to be revived.
  // For a bastion, its lane falls.
  void DestroyUnit();

  // Pushes the unit over the ground, less far and for less long the more it resists. `onFinished` is not
  // called when the push is resisted in full, or ignored because another is under way.
  void Knockback(Vec3 direction, float distance, float time, bool isDummy, bool shouldIgnoreResistance,
                 Callback<> onFinished = {});
  void CancelKnockback() { canKnockback = false; }

  // Listeners read the health from the stats. A killing blow raises both of these twice on the server.
  Event<UnitInfo&> HealthChanged;
  Event<UnitInfo&> UnitDefeated;
  // With false whenever the unit is disabled, and with true when one that is marked dead is enabled.
  Event<UnitInfo&, bool> EnabledStateChange;
  Event<UnitInfo&> Destroyed;
  // With the damage, and the lane of the card's player.
  Event<UnitInfo&, float, LaneId> HitByPlayerCard;
  // With the aggressor, for every hit of a skill: evaded, blocked and predicted ones too. For a mod's
  // damage over time the aggressor is the unit itself.
  Event<UnitInfo&, UnitInfo&> AttackedByOtherUnit;

  // Authored.
  std::string assetID;
  std::vector<std::shared_ptr<Skill>> newSkills;
  Handle<GameObject> projectileOrigin;
  // A point on the ground under the unit. A client replaces it with the unit's shadow.
  Handle<GameObject> hipShadow;
  float statusHeadHeightOffset = 1;
  float healthBarYOffset = 0;
  Sprite unitRoleImage;
  Sound fallSoundGroup;

  // Set by whoever creates the unit.
  UnitFaction faction = UnitFaction::Attacker;
  LaneId currentLane = kNoLane;
  bool isWaveAttacker = false;
  int wavePlaced = 0;

  // Follows the death and idle animations, not the hit points.
  bool isDead = false;
  // Where the unit started, and where a guardian returns between waves.
  Vec3 buildPhasePosition;
  // The real time from which a new guardian may be selected.
  double timeTillUpgradable = 0;

 private:
  enum class HealthSource { Server, Prediction };

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnModChanged(UnitInfo& unit, UnitMod& mod);
  void NetGameSetActive(bool active, bool isPreparingTeleport);
  void ChangeFactionOnClients(UnitFaction newFaction) { faction = newFaction; }

  void ApplyHealth(float health, bool isCritical, bool isDummy);
  void ProcessUnitHealthChange(float health, bool isCritical, bool showText, HealthSource source);
  void ShowHealthChange(float change, bool isCritical) const;
  void SetUnitHealthCallback(float health, bool isCritical, bool showText);
  void UndoEarlyReport(float change);
  void SettleHealthLater();
  void ForceUnitHealthCallbackClient(float health);
  void FixDesyncClient();

  void CreditKill(EffectMediator& source);
  void SettleHeroDeath(LaneId killersLane, bool killedByVoid);
  void GrantAwardToPlayer(std::int16_t award, LaneId lane) const;
  void GrantAwardToPlayerTeam(std::int16_t award, LaneId teamLane) const;
  void ZuvodivDestroyed(LaneId laneID);
  std::optional<LaneId> HoldingLaneNumber() const;
  Task DeathSequence(LaneId lane);

  Task ServerPush(Vec3 direction, float distance, float time, Callback<> onFinished);
  Task ClientPush(Vec3 offset, float time, Callback<> onFinished);
  Task Slide(Vec3 end, float time);
  void SetKnockbackEndPos(Vec3 end);

  bool isZuvodiv = false;
  bool isBoss = false;
  TargetUnitType unitType = TargetUnitType::Npc;
  // The extent of the model, which servers do not load.
  Vec3 modelSize;
  float radiusMultiplier = 1;
  std::vector<Handle<GameObject>> additionalOrigins;
  Template statusEffectsPrefab;
  int soundGroupSequenceTotal = 1;

  LaneId creatorLaneID = kNoLane;
  UnitStats stats{*this};
  mutable std::shared_ptr<UnitData> data;
  Handle<SkillsContainer> skills;
  Handle<UnitAnimator> animator;
  Handle<UnitTeleporter> teleporter;
  Handle<UnitMovementSmoother> smoother;
  mutable Handle<UnitNavMeshIntermediary> navigation;
  Handle<HeroicUnitController> hero;
  int soundGroupSequence = 1;

  // On a client: the server's last word, and how far its reports have run ahead of the predictions.
  std::optional<float> reportedHp;
  float unpredictedChange = 0;
  Routine settling;

  // From the unit's destruction until it is enabled again.
  bool hasFallen = false;
  Routine push;
  bool canKnockback = false;
  // The end of a push as the server chose it, and the game time at which a client heard of it.
  std::optional<Vec3> knockbackEndPos;
  double knockbackEndReceivedAt = 0;
};

}  // namespace vorrak
