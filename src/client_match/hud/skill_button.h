#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/names.h"

namespace vorrak {

class HoldableButton;
class Image;
class Slider;
class Text;

// One countdown: its seconds still to run, told as a whole-second text and a fraction that drains to 0.
class Cooldown {
 public:
  static constexpr const char* kZeroTime = "0:00";

  Cooldown(float totalCooldown, std::function<void(const std::string&)> setTime,
           std::function<void(float)> setPercentage);

  bool DidFinish() const { return didFinish; }
  bool IsActive() const { return !didFinish; }
  float TimeElapsed() const { return timeElapsed; }
  float TotalCooldown() const { return totalCooldown; }
  void SetTime(float seconds);
  void UpdateCooldownTotal(float seconds) { totalCooldown = seconds; }
  void UpdateTime();
  void ClearTime();

 private:
  bool didFinish = true;
  std::function<void(const std::string&)> setTime;
  std::function<void(float)> setPercentage;
  float timeElapsed = 0;
  float totalCooldown = 0;
};

// Shows one running countdown at a time, with a text and a draining slider, under an object that is shown
// only while it runs. Every widget is optional.
class CooldownView : public Component {
 public:
  static void Describe(Type<CooldownView>& type);

  // Replaces any countdown that runs.
  void StartCooldown(float seconds);
  bool IsCoolingDown() const { return isCoolingDown; }

  Event<> Finished;

 private:
  void Update() override;

  Handle<Text> timeTxt;
  Handle<Slider> slider;
  Handle<GameObject> parentGO;
  std::optional<Cooldown> cooldown;
  bool isCoolingDown = false;
};

// One of the hero's two skill buttons: the skill's icon, its level as lit pips, an upgrade flourish with the
// skill's name, and its cooldown. It stays disabled while the skill is locked or cooling down.
class MatchSkillButtonView : public Component {
 public:
  static void Describe(Type<MatchSkillButtonView>& type);

  int Slot() const { return slot; }
  int CurrentLevel() const { return currentLevel; }

  // Changes nothing while the cooldown runs; a locked skill stays disabled.
  void SetInteractability(bool isInteractable);
  void StartCooldown(float seconds);
  // Lit pips stay lit.
  void SetUpgradeLevel(int level);
  void SetSprite(Sprite sprite);
  void ShowSkillUpgradeView(const std::string& skillName);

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
