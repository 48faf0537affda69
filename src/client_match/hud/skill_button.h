#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/names.h"
#include "engine/event.h"

namespace vorrak {

class HoldableButton;
class Image;
class Slider;
class Text;

// One running cooldown, counting down from its length.
class Cooldown {
 public:
  static constexpr const char* kZeroTime = "0:00";

  Cooldown(float totalCooldown, std::function<void(std::string)> setTime,
           std::function<void(float)> setPercentage);

  bool DidFinish() const { return didFinish; }
  bool IsActive() const { return !didFinish; }
  // The seconds still to run.
  float TimeElapsed() const { return timeElapsed; }
  float TotalCooldown() const { return totalCooldown; }
  void SetTime(float time);
  void UpdateCooldownTotal(float seconds) { totalCooldown = seconds; }
  // One frame on.
  void UpdateTime();
  void ClearTime();

 private:
  bool didFinish = true;
  std::function<void(std::string)> setTime;
  std::function<void(float)> setPercentage;
  float timeElapsed = 0;
  float totalCooldown = 0;
};

// A countdown in seconds and a draining slider, for one cooldown at a time.
class CooldownView : public Component {
 public:
  static void Describe(Type<CooldownView>& type);

  // Replaces the one that runs.
  void StartCooldown(float time);
  bool IsCoolingDown() const { return isCoolingDown; }

  Event<> Finished;

 private:
  void Update() override;
  void OnTimeSet(const std::string& time);
  void OnPercentageSet(float percentage);

  Handle<Text> timeTxt;
  Handle<Slider> slider;
  Handle<GameObject> parentGO;
  std::optional<Cooldown> cooldown;
  bool isCoolingDown = false;
};

// A hero skill's button: its icon, its level as pips, an upgrade flash with its name, and its cooldown.
// Locked at level 0, and left alone while it cools down.
class MatchSkillButtonView : public Component {
 public:
  static void Describe(Type<MatchSkillButtonView>& type);

  int Slot() const { return slot; }
  int CurrentLevel() const { return currentLevel; }
  void SetInteractability(bool isInteractable);
  void StartCooldown(float time);
  void SetUpgradeLevel(int level);
  void SetSprite(Sprite sprite);
  void ShowSkillUpgradeView(const std::string& skillName);
  bool IsInteractable() const;

  Event<> SkillBtnPressed;
  Event<> SkillBtnReleased;
  Event<> SkillBtnHold;
  Query<bool, int> GetSkillSlotAvailability;

 private:
  void Awake() override;
  void OnSkillCooldownFinished();

  int slot = 0;
  Handle<HoldableButton> btn;
  Handle<Image> skillImg;
  Handle<GameObject> skillUpgradeVFX;
  Handle<Text> skillUpgradeTxt;
  Handle<CooldownView> cooldownView;
  std::vector<Handle<GameObject>> activatedLevels;
  int currentLevel = 0;
};

}  // namespace vorrak
