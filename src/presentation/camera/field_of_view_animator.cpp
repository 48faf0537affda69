/*
 * Eases a camera's field of view with one lerper, which is stopped and set up anew for each
 * animation. The camera is looked up again before each animation, so a call that comes ahead of
 * Start can still find the main one; a reset is an animation to the remembered default.
 */
#include "presentation/camera/field_of_view_animator.h"

#include "engine/draw/camera.h"
#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(FieldOfViewAnimator);

void FieldOfViewAnimator::Describe(Type<FieldOfViewAnimator>& type) {
  using Self = FieldOfViewAnimator;
  type.Field("camera", &FieldOfViewAnimator::camera)
      .Field("curve", &FieldOfViewAnimator::curve)
      .Field("timeToFinish", &FieldOfViewAnimator::timeToFinish)
      .Field("defaultValue", &FieldOfViewAnimator::defaultValue)
      .Method("SetCamera", &FieldOfViewAnimator::SetCamera)
      .Method("AnimateFieldOfViewTo", static_cast<void (Self::*)(float)>(&Self::AnimateFieldOfViewTo))
      .Method("ResetFieldOfView", static_cast<void (Self::*)()>(&Self::ResetFieldOfView));
}

void FieldOfViewAnimator::FindCamera() {
  // A camera set beforehand leaves defaultValue as it is, since only the main camera's own field
  // of view is read here.
  if (camera || !Camera::Main()) return;
  camera = Camera::Main();
  defaultValue = camera->fieldOfView;
}

void FieldOfViewAnimator::AnimateFieldOfViewTo(float degrees, float seconds) {
  FindCamera();
  const auto approach = [this, degrees](float progress) {
    // Each step starts from the present value, so progress compounds: from 60 towards 40, a step
    // at 0.5 gives 50, and another at 0.5 gives 45.
    camera->fieldOfView = Lerp(camera->fieldOfView, degrees, progress);
  };
  observedLerper.Stop();
  observedLerper = {*this,
                    {.step = approach,
                     .duration = seconds,
                     .startAction = [this] { animationStarted.Raise(); },
                     .endAction = [this] { animationFinished.Raise(); },
                     .curve = curve}};
  observedLerper.Start();
}

void FieldOfViewAnimator::ResetFieldOfView(float seconds) {
  FindCamera();
  AnimateFieldOfViewTo(defaultValue, seconds);
}

}  // namespace vorrak
