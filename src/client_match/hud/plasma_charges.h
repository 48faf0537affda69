#pragma once

#include <string>

#include "engine/component.h"
#include "engine/event.h"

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

// The charge bar: the whole charges, and a bar filled to the plasma over the normaliser.
class PlasmaChargesView : public Component {
 public:
  static void Describe(Type<PlasmaChargesView>& type);

  void UpdateCharges(float newValue);
  void Test();

  Query<float> GetCharges;

 private:
  void Update() override;

  Handle<Slider> chargesSlider;
  Handle<Text> chargeCount;
  float plasmaNormalizer = 10;
  Handle<Animator> glow;
  std::string trigger;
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
