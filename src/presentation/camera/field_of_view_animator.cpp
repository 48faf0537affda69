#include "presentation/camera/field_of_view_animator.h"

#include "engine/draw/camera.h"
#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(FieldOfViewAnimator);

void FieldOfViewAnimator::Describe(Type<FieldOfViewAnimator>& type) {
  type.Field("camera", &FieldOfViewAnimator::camera)
      .Field("curve", &FieldOfViewAnimator::curve)
      .Field("timeToFinish", &FieldOfViewAnimator::timeToFinish)
      .Field("defaultValue", &FieldOfViewAnimator::defaultValue)
      .Method("SetCamera", &FieldOfViewAnimator::SetCamera)
      .Method("AnimateFieldOfViewTo", &FieldOfViewAnimator::AnimateFieldOfViewTo)
      .Method("ResetFieldOfView", &FieldOfViewAnimator::ResetFieldOfView);
}

void FieldOfViewAnimator::FindCamera() {
  if (camera || !Camera::Main()) return;
  camera = Camera::Main();
  defaultValue = camera->fieldOfView;
}

void FieldOfViewAnimator::AnimateOver(float degrees, float seconds) {
  FindCamera();
  const auto approach = [this, degrees](float progress) {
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

void FieldOfViewAnimator::ResetOver(float seconds) {
  FindCamera();
  AnimateOver(defaultValue, seconds);
}

}  // namespace vorrak
