#pragma once

#include "engine/component.h"
#include "engine/curve.h"
#include "presentation/observered_lerper.h"

namespace vorrak {

class Anchor;
class Animator;
class Camera;
class Renderer;

// The one way by which the match camera is moved, faded and animated. It sits on the camera's own object.
class CameraController : public Component {
 public:
  static void Describe(Type<CameraController>& type);

  Camera& GetCamera() const { return *cam; }
  Vec3 CameraPosition() const { return Host().Position(); }
  Quat CameraRotation() const { return Host().Rotation(); }
  float Fov() const;
  const Handle<GameObject>& WaveLostTxtTransform() const { return waveLostTxtTransform; }

  void SetPosition(Vec3 position) { Host().SetPosition(position); }
  void SetLocalPosition(Vec3 position) { Host().SetLocalPosition(position); }
  void SetRotation(Quat rotation) { Host().SetRotation(rotation); }
  void SetLocalRotation(Quat rotation) { Host().SetLocalRotation(rotation); }
  void SetCameraPosition(Vec3 position);
  void SetFov(float degrees);
  void SetParent(GameObject& parent) { Host().SetParent(parent); }
  void AttachToRail() { Host().SetParent(railBone); }
  void DetachFromRail() { Host().SetParent(railBone->Parent()); }
  void EnableAnimator(bool enable);

  // The blocker is the quad that covers the screen.
  void SetCameraBlockerStatus(bool shown);
  void SetCameraBlockerColor(Color color);
  void FadeBlocker(float seconds, Color from, Color to, std::function<void()> endAction = {});

  // A glide ends close to its target, not on it. A second one is refused while the first runs.
  void LerpToTransform(GameObject& target, Curve curve, float seconds);
  void LerpToPosition(Vec3 position, float seconds, Curve curve);
  void StopLerp();
  bool IsTransitioning() const { return isTransitioning; }
  // Reports false at once when there is no animator.
  void PlayAnimation(const std::string& state, Callback<bool> finished);

  // Scenes may set these and read them back. The controller does not act on them.
  void SetAnchor(Handle<Anchor> newAnchor);
  void SetFieldOfView(float degrees) { targetFieldOfView = degrees; }
  void ResetFieldOfView() { targetFieldOfView = baseFieldOfView; }
  void SetFieldOfViewLerpSpeed(float speed) { fovLerpSpeed = speed; }
  void ForceFieldOfView(bool force) { forceFov = force; }
  void SetSlugishness(float value) { slugishness = value; }
  void SetMovementSpeed(float speed) { movementSpeed = speed; }
  void SetTrackTarget(Vec3 point) { trackTarget = point; }
  void SetFocusTarget(Vec3 point) { focusTarget = point; }
  void SetOffset(Vec3 value) { offset = value; }

  Handle<Anchor> anchor;
  Vec3 focusTarget;
  Vec3 trackTarget;
  Vec3 offset;
  float baseFieldOfView = 0;
  float targetFieldOfView = 0;
  float fovLerpSpeed = 0;
  float slugishness = 0;
  float movementSpeed = 0;
  bool forceFov = false;

  Event<> LateUpdateTick;
  Event<Handle<GameObject>> TransitionToTranformFinished;
  Event<Vec3> TransitionToPointFinished;

 private:
  void Awake() override;
  void LateUpdate() override { LateUpdateTick.Raise(); }
  void StartGlide(ObserveredLerper::Settings glide);
  Task AwaitAnimation(std::string state, Callback<bool> finished);

  Handle<Camera> cam;
  Handle<Renderer> screenClearQuad;
  Handle<Animator> cameraAnimator;
  float initialFovLerpSpeed = 0;
  Handle<GameObject> waveLostTxtTransform;
  Handle<GameObject> railBone;

  ObserveredLerper fadeLerper;
  ObserveredLerper transitionLerper;
  bool isTransitioning = false;
};

}  // namespace vorrak
