/*
 * Runs one glide at a time as a routine that moves the rectangle a little each frame.
 */
#include "ui/kit/animate_to_target.h"

#include "engine/engine.h"
#include "engine/ui/rect_transform.h"

namespace vorrak {

VORRAK_TYPE(AnimateToTarget);

void AnimateToTarget::Describe(Type<AnimateToTarget>& type) {
  type.Field("animationSpeed", &AnimateToTarget::animationSpeed)
      .Method("MoveToTarget", &AnimateToTarget::MoveToTarget);
}

void AnimateToTarget::MoveToTarget(RectTransform& target) {
  // Ends a glide still under way, or both would write the offset.
  StopRoutines();
  StartRoutine(Tween(target));
}

Task AnimateToTarget::Tween(Handle<RectTransform> target) {
  const Handle<RectTransform> own = RectTransform::Of(Host());
  for (float elapsed = 0; elapsed * animationSpeed <= 1;) {
    elapsed += Time::Delta();
    // Reads the target afresh, so one that moves is followed. At speed 4 the loop runs for about
    // 0.25 seconds.
    own->offset = Lerp(own->offset, target->offset, elapsed * animationSpeed);
    co_await NextFrame();
  }
}

}  // namespace vorrak
