#pragma once

#include <optional>

#include "engine/component.h"
#include "presentation/observered_lerper.h"

namespace vorrak {

class Camera;

// Eases a camera's field of view to a value and back. A new animation replaces the running one.
class FieldOfViewAnimator : public Component {
 public:
  static void Describe(Type<FieldOfViewAnimator>& type);

  void SetCamera(Handle<Camera> newCamera) { camera = std::move(newCamera); }
  void AnimateFieldOfViewTo(float degrees) { AnimateFieldOfViewTo(degrees, timeToFinish); }
  void AnimateFieldOfViewTo(float degrees, float seconds);
  void ResetFieldOfView() { ResetFieldOfView(timeToFinish); }
  void ResetFieldOfView(float seconds);

  Event<> animationStarted;
  Event<> animationFinished;

 private:
  void Start() override { FindCamera(); }
  void FindCamera();

  // Without one, the main camera is taken, and its field of view becomes the default.
  Handle<Camera> camera;
  std::optional<Curve> curve;
  float timeToFinish = 1;
  float defaultValue = 60;
  ObserveredLerper observedLerper;
};

}  // namespace vorrak
