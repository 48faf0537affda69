// Relays between clips, wires and animators.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

class Animator;

// Turns the clip event `OnAnimationEnd` into wires.
class AnimationEndListener : public Component {
 public:
  static void Describe(Type<AnimationEndListener>& type);

  void OnAnimationEnd() { handlers.Raise(); }

  SceneEvent handlers;
};

// Lets a wire set one flag of an animator.
class AnimatorFlagControl : public Component {
 public:
  static void Describe(Type<AnimatorFlagControl>& type);

  void SetBoolState(bool state);

 private:
  std::string flagName;
  Handle<Animator> animator;
};

}  // namespace vorrak
