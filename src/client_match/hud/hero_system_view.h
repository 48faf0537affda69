#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/data/names.h"
#include "engine/scene_event.h"

namespace vorrak {

class Button;
class HeroicUnitController;
class HoldableButton;
class Image;
class MatchSkillButtonView;
class Text;
class UnitInfo;

// Scene reactions that depend on a skill's level and the hero's.
struct SkillEvent {
  static void Describe(Type<SkillEvent>& type);

  int heroLevel = 0;
  int skillLevel = 0;
  SceneEvent trueAction;
  SceneEvent falseAction;
};

struct LevelEvent {
  static void Describe(Type<LevelEvent>& type);

  // Raises the true action of the record for that skill level while the hero is below its level, and the
  // false one after.
  void Verify(int heroLevel, int skillLevel) const;

  std::vector<SkillEvent> skillEvents;
};

// The hero panel: portrait and level with a level-up flourish, an experience bar fed by the gold earned, the
// two skill buttons (slots 0 and 1), the auto-attack and teleport buttons, and the reactions to damage, death
// and a missing target. It turns presses into events for the hero controls and spends each skill point as
// soon as it comes.
class HeroSystemView : public Component {
 public:
  static constexpr int kSkillSlots = 2;

  static void Describe(Type<HeroSystemView>& type);

  float SkillAnimTimeConcession() const { return skillAnimTimeConsession; }
  void SetHeroController(HeroicUnitController& hero);

  void SetSkillButtonInteractability(int id, bool interactable);
  void SetButtonState(int slot, bool state);
  void StartCooldown(int slot, float seconds);
  void SetSkillUpgradeLevel(int slot, int level);
  void SetSkillButtonImages(const Sprite& skill1Sprite, const Sprite& skill2Sprite);
  // Null for a slot other than 0 and 1.
  MatchSkillButtonView* GetButtonAt(int slot) const;
  void SetHeroImage(const Sprite& sprite);
  // With the hero's level counted from 0.
  void SetHeroLevel(UnitInfo& unit, int level);
  // With the level counted from 1.
  void OnHeroLevelChanged(UnitInfo& unit, int shownLevel);
  void SetHeroTextState(bool state);
  void ToggleTeleportAvailability(bool isAvailable);
  void ShowTeleportCooldown(float seconds);
  void HideTeleportCooldown();
  void ShowDamageReceived();
  // The view greys over half a second as the hero falls, and comes back as gradually unless told to come back
  // at once.
  void ToggleHeroDeadView(bool isDead, bool isAtOnce = false);
  // A fallen hero has nothing to reach for: its own note says why it does not act.
  void InvokeNoTarget() {
    if (!isHeroDown) OnNoTarget.Raise();
  }
  void SetExpSlider(float fill);
  void OnTeleportButtonPressed() { TeleportButtonPressed.Raise(); }
  void OnSkillButtonPressed(int slot) { SkillButtonPressed.Raise(slot); }

  void OnTotalGoldAcquired(std::int16_t goldAmount);
  void OnSkillPointsAvailableChange(int skillPointsAvailable);
  void OnSkillUpgraded(int slot);

  bool IsTeleportCooldownActive() const { return isTeleportCooldownActive; }
  float ExpSliderTarget() const { return expSliderTargetValue; }

  Event<int> SkillButtonPressed;
  Event<int> SkillButtonReleased;
  Event<int> SkillButtonHold;
  Event<> AutoAtkBtnPressed;
  Event<> AutoAtkBtnHold;
  Event<> AutoAtkBtnReleased;
  Event<> TeleportButtonPressed;
  Query<bool, int> GetSkillSlotAvailability;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  Task WaitForPlayerRecord();
  Task DamageCoolOff();
  Task BlendDeathView(float target);
  void ShowLevel(UnitInfo& unit, int shownLevel);
  MatchSkillButtonView& CheckedSlot(int slot) const;

  Handle<Image> combatHeroImage;
  Handle<Text> combatLevelText;
  Handle<MatchSkillButtonView> skill1;
  Handle<MatchSkillButtonView> skill2;
  Handle<Button> teleportBtn;
  Handle<HoldableButton> autoAtkBtn;
  Handle<GameObject> teleportCooldownGO;
  Handle<Image> teleportCooldownFillImage;
  Handle<Image> expImageSlider;
  float expSliderTargetValue = 0;
  Handle<GameObject> expSliderLevelBurst;
  Handle<GameObject> levelUpNotification;
  Template levelUpParticleFX;
  Handle<Text> levelUpNotificationLevelText;
  float damageTimeLimit = 1;
  float skillAnimTimeConsession = 0.2f;
  Sound sfx_levelUp;
  SceneEvent OnDamage;
  SceneEvent OnNoTarget;
  SceneEvent OnHeroDead;
  SceneEvent OnHeroRevive;

  Handle<HeroicUnitController> heroController;
  bool isTeleportCooldownActive = false;
  float teleportCooldownTime = 0;
  float teleportCooldownTimeElapsed = 0;
  bool canBlink = true;
  bool isHeroDown = false;
  bool isSubscribedToGold = false;
  Handle<GameObject> placeHeroText;
};

}  // namespace vorrak
