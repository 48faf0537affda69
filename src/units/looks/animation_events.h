#pragma once

#include <string>

#include "engine/component.h"

namespace vorrak {

class UnitInfo;

// On a weapon of a unit's model, beside its trail.
class TriggeredTrailRendererSettings : public Component {
 public:
  static void Describe(Type<TriggeredTrailRendererSettings>& type);

  std::string trailName;
  // In seconds.
  float duration = 0;
  float trailLength = 0;
};

// Beside the animator of a unit's model: receives the events of its clips.
class AnimationEvents : public Component {
 public:
  static void Describe(Type<AnimationEvents>& type);

  // Whether clips stand for real fighting: in a combat phase, or anywhere outside a match.
  virtual bool CheckIfEnviromentIsValid() const;

 private:
  Handle<UnitInfo> Unit() const;
  Task WeaponTrailActivation(std::string trailName);
  void PlayFallSound(const std::string& animKey);
  void OnAnimationStart(const std::string& clipName);
};

}  // namespace vorrak
