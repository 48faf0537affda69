#pragma once

#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"

namespace vorrak {

class Animator;
class Slider;
class Text;

// This player's plasma, copied from their record every frame.
class Plasma : public Component {
 public:
  static void Describe(Type<Plasma>& type);

  float CurrentChargeValue() const { return currentChargeValue; }
  bool IsChargeAvailable() const { return currentChargeValue >= 1; }
  bool AreThereEnoughCharges(float chargeAmountRequired) const {
    return currentChargeValue >= chargeAmountRequired;
  }
  int GetAvailableCharges() const { return static_cast<int>(currentChargeValue); }
  // Until the next frame's copy.
  void DeductChargeAmount(float chargeAmountToDeduct) { currentChargeValue -= chargeAmountToDeduct; }

 private:
  void Awake() override;
  void Update() override;

  int TotalCharges = 10;
  float currentChargeValue = 0;
};

// The gold that the next plasma production level costs, and whether the player has it.
struct PlasmaUpgradeOffer {
  int price = 0;
  bool isAffordable = false;
};

// The charge bar: the whole charges, and a bar filled to the plasma over the normaliser; and the price of the
// next production level on the button that buys it.
class PlasmaChargesView : public Component {
 public:
  static void Describe(Type<PlasmaChargesView>& type);

  void UpdateCharges(float newValue);
  // None once production is at its highest level: the button goes.
  void UpdateUpgradeOffer(const std::optional<PlasmaUpgradeOffer>& offer);
  void Test();

  Query<float> GetCharges;
  Query<std::optional<PlasmaUpgradeOffer>> GetUpgradeOffer;

 private:
  void Update() override;

  Handle<Slider> chargesSlider;
  Handle<Text> chargeCount;
  float plasmaNormalizer = 10;
  Handle<Animator> glow;
  std::string trigger;
  Handle<GameObject> upgradeButton;
  Handle<Text> upgradePrice;
  Color affordableColor{0, 1, 0, 1};
  Color unaffordableColor{1, 0, 0, 1};
  int totalCharges = 0;
  float testPlasma = 0;
  bool test = false;
};

// One charge: locked, unlocked, filling, and glowing once full.
class PlasmaChargeView : public Component {
 public:
  static void Describe(Type<PlasmaChargeView>& type);

  void Unlock();
  void Lock();
  void SetSliderValue(float value);
  bool IsLocked() const { return isLocked; }

 private:
  Handle<Slider> slider;
  Handle<GameObject> locked;
  Handle<GameObject> unLocked;
  Handle<Animator> glow;
  std::string animationTrigger;
  bool isLocked = true;
  bool animationTriggered = false;
};

// Hands the player's plasma to the charge bar.
class PlasmaChargeController : public Object {
 public:
  PlasmaChargeController(Plasma& plasma, PlasmaChargesView& view);

 private:
  Plasma& plasma;
};

}  // namespace vorrak
