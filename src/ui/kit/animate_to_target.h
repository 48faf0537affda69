#pragma once

#include "engine/component.h"

namespace vorrak {

class RectTransform;

// Glides its rectangle to the offset of another, slowing as it arrives.
class AnimateToTarget : public Component {
 public:
  static void Describe(Type<AnimateToTarget>& type);

  void MoveToTarget(RectTransform& target);

 private:
  Task Tween(Handle<RectTransform> target);

  // Moves a second.
  float animationSpeed = 4;
};

}  // namespace vorrak
