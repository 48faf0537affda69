#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/component.h"

namespace vorrak {

// Keeps one number, and hands it to every `T` on its object and below.
template <class T>
class ComponentsSingleValueModifier : public Component {
 public:
  // The components get `ValueMultiplier` times this.
  void SetValue(float newValue) {
    Value = currentValue = newValue;
    Apply(ValueMultiplier * Value);
  }
  // Goes the share `ValueMultiplier` of the way there.
  void SetValueScaled(float newValue) {
    Value = currentValue += (newValue - currentValue) * ValueMultiplier;
    Apply(Value);
  }

  float Value = 0;
  float ValueMultiplier = 1;
  bool WillSetValueOnStart = false;

 private:
  virtual void ModifySingleComponent(T& component, float value) = 0;

  void Start() override {
    componentsToModify = Host().template GetComponentsInChildren<T>();
    if (!WillSetValueOnStart) return;
    currentValue = Value;
    Apply(Value);
  }
  void Apply(float value) {
    for (const Handle<T>& component : componentsToModify) {
      if (component) ModifySingleComponent(*component, value);
    }
  }

  std::vector<Handle<T>> componentsToModify;
  float currentValue = 0;
};

class AnimatorsSpeedMultiplier : public ComponentsSingleValueModifier<Animator> {
 public:
  static void Describe(Type<AnimatorsSpeedMultiplier>& type);

 private:
  void ModifySingleComponent(Animator& animator, float value) override { animator.speed = value; }
};

}  // namespace vorrak
