#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/heroes/hero_stats.h"
#include "engine/scene.h"
#include "engine/type_info.h"
#include "net/network_view.h"
#include "units/hero/skill_tree.h"
#include "units/lanes/lane_id.h"
#include "units/movement/movers.h"
#include "units/weighted_target.h"

namespace vorrak {

class HeroAI;
class Player;
class UnitInfo;
class UnitSkillContainer;

// Makes a unit a hero: the one unit that a player steers, which levels with the gold they earn.
// The copy on its owner's client decides targets and attacks and reports them; the server's copy and the
// other clients' are proxies that replay the reports. A bot's hero is decided on the server.
// Damage, levels and skill points are always the server's.
class HeroicUnitController : public NetworkComponent, public IMovable, public IWeightedTarget {
 public:
  static void Describe(Type<HeroicUnitController>& type);

  // Once, by whoever creates the hero, after setting its lane.
  void Init(bool asProxy);
  bool IsProxy() const { return isProxy; }
  UnitInfo& Unit() const;
  HeroAI& StateMachine() const { return *heroAI; }
  // On the server: whether a call comes from the hero's own player, or from the server for a bot.
  bool IsOwner(Peer sender) const;

  float CurrentSpeed() const override;
  float Weight() const override { return 1; }
  Vec3 CurrentPosition() const override { return Position() + kUp; }

  // From 0; -1 until the server has given the first.
  int Level() const { return level; }
  bool IsAtMaxLevel() const { return level + 1 >= maxHeroLevel; }
  // The total gold that the next level takes; 0 at the last.
  int GetGoldToNextLevel() const;
  std::int16_t DeathBounty() const;
  // By level. Empty until the hero document is loaded.
  const std::vector<HeroicUnitUpgradeStats>& StatChangesPerLevel() const;
  // Applies the level's row. A living hero is refilled, or else keeps its share of health.
  void RefreshHeroLevelStatChanges(bool refreshHealth);

  // This hero's own copy.
  HeroicSkillSet& SkillSet();
  int SkillPointsAvailable() const { return skillPointsAvailable; }
  // Buttons and slots are 0 and 1.
  std::optional<LeveledSkill> ManualSkillFromButtonId(int button);
  std::optional<LeveledSkill> GetAutoAttackSkill();
  // The key of its text.
  std::string GetSkillName(int button);
  // On the owner's client: asks the server to spend a skill point.
  void UpgradeHero(int slot);
  // On the server, once the sender is known to be the owner. A bot calls it directly.
  void ReceivedUpgradeRequestFromClient(int slot);
  // Takes the tree's next skill here, whatever the level and the points.
  void UpgradeSkill(SkillTree& tree);

  // Every frame while the stick is held, relative to the camera.
  void Move(Vec2 stick);
  void MoveHeroToTarget(UnitInfo& target);
  // The player's own order, by a tap on the unit or the attack button, as against the hero's own choice.
  void SendAtTargetForThePlayer(UnitInfo& target);
  // Ignored while the hero is dead, or busy with a skill, or that skill is cooling down.
  void ActivateSkill(UnitSkillContainer& skill, UnitInfo& target);
  void ActivateSkill(UnitSkillContainer& skill, Vec3 point);
  // Tells the other copies that the hero has lost the unit it was fighting.
  void HandleEngagingExit();
  void StopAllActivity();

  const std::string& GetHeroOwnerName() const { return ownerPlayerName; }
  void SetPlayerNameOnHeroHealthBar(const std::string& name);

  // In this program only. The hero defends on its own team's lanes and attacks on the others.
  void ChangeLane(LaneId newLane);
  void ChangeHeroLaneOnServer(LaneId newLane, Vec3 arrival, Vec3 departure, double teleportTime);
  // Two heroes that fight are locked until one falls or the wave ends.
  bool IsHeroLaneLocked() const { return isHeroLaneLocked; }
  void LaneLock(UnitInfo& opposingHero);
  void HeroUnitReset();

  Event<> Initialized;
  Event<UnitSkillContainer&> SkillActivated;
  // With the skill's id.
  Event<std::string> SkillCooldownFinished;
  // Whoever chose it: the player, the hero's own fighting, or the server.
  Event<UnitInfo&> TargetAcquired;
  // Only when the player chose it, just before it is acquired.
  Event<UnitInfo&> PlayerChoseTarget;
  // With the direction in the world.
  Event<Vec3> PlayerMovementInputReceived;
  // With the level counted from 1.
  Event<UnitInfo&, int> HeroLevelChanged;
  // With the new count. On the server it comes just before the level that earned the point.
  Event<int> SkillPointsAvailableChange;
  // On clients, one after the other, with the slot.
  Event<int> UpgradeConfirmed;
  Event<int> SkillUpgraded;
  // With the owner's lane and the new one.
  Event<LaneId, LaneId> ChangedLane;
  // These two are raised on clients.
  Event<bool> LaneLockedStateChanged;
  Event<UnitInfo&, std::string> HeroNameReceived;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void StartInTrainingRoom();
  void StartOnServer();
  Player* Owner() const;
  // From a client to the server, or from the server to its clients.
  template <class... Args>
  void Report(std::string_view call, const Args&... args);

  bool AcceptsActivation(UnitSkillContainer& skill) const;
  void FinishActivation(UnitSkillContainer& skill);
  void OnAttacked(UnitInfo& victim, UnitInfo& aggressor);
  void OnSkillCast(UnitSkillContainer& skill);
  void OnTapReceived(Vec2 screenPoint);
  void MoveTargetingPing(GameObject& target);
  void TransitionProxyToCombatIdle(const CallInfo& call);
  void ReceiveHeroUsernameFromClient(const std::string& name, const CallInfo& call);
  void ReceivePlayerNameFromServer(const std::string& name);

  Task WaitForStatRows();
  HeroicUnitUpgradeStats CurrentRow() const;
  void OnTotalGoldAcquired(std::int16_t totalGold);
  void LevelUp();
  bool ProcessUnitLevelStatChanges(int newLevel);
  void NotifyLevelUpgradeToClients(int newLevel);
  void AddSkillPoints(int points);
  void ReceiveUpgradeRequest(int slot, const CallInfo& call);
  void NotifySkillUpgradeToClients(int slot);
  void SpendSkillPoint(int slot);

  void FollowLaneChangeOnClient(LaneId newLane);
  void KeepUnderLane();
  void SetLaneLock(bool isLocked);
  void ReportLaneLockStatusChange(bool isLocked);

  Handle<HeroAI> heroAI;
  Template targetingPingEffectPrefab;
  int maxHeroLevel = 10;

  mutable Handle<UnitInfo> unit;
  bool isProxy = false;
  int level = -1;
  int skillPointsAvailable = 0;
  mutable std::vector<HeroicUnitUpgradeStats> statChangesPerLevel;
  std::optional<HeroicSkillSet> skillSet;
  std::string ownerPlayerName;
  Handle<GameObject> targetingPing;
  bool isHeroLaneLocked = false;
  Handle<UnitInfo> heroWereLockedWith;
};

}  // namespace vorrak
