/*
 * Moves, turns, fades and animates the match camera for callers that reach it directly or through
 * the described names. Setters for position, rotation and colour act at once, while fades and
 * glides are step functions handed to two separate lerpers, so one of each can be under way
 * together. The isTransitioning flag guards glides alone: StartGlide sets it, and arrival or
 * StopLerp clears it. Awake takes the starting field of view and tracking values from the scene,
 * and leaves them at their defaults when cam is unassigned.
 */
#include "presentation/camera/camera_controller.h"

#include "core/log.h"
#include "engine/animation/animator.h"
#include "engine/draw/camera.h"
#include "engine/draw/renderer.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "match/lanes/anchor.h"

namespace vorrak {

VORRAK_TYPE(CameraController);

void CameraController::Describe(Type<CameraController>& type) {
  type.Field("cam", &CameraController::cam)
      .Field("screenClearQuad", &CameraController::screenClearQuad)
      .Field("cameraAnimator", &CameraController::cameraAnimator)
      .Field("InitialFoVLerpSpeed", &CameraController::initialFovLerpSpeed)
      .Field("waveLostTxtTransform", &CameraController::waveLostTxtTransform)
      .Field("railBone", &CameraController::railBone)
      .Method("SetCameraPosition", &CameraController::SetCameraPosition)
      .Method("SetFov", &CameraController::SetFov)
      .Method("SetFieldOfView", &CameraController::SetFieldOfView)
      .Method("ResetFieldOfView", &CameraController::ResetFieldOfView)
      .Method("SetFieldOfViewLerpSpeed", &CameraController::SetFieldOfViewLerpSpeed)
      .Method("ForceFieldOfView", &CameraController::ForceFieldOfView)
      .Method("SetSlugishness", &CameraController::SetSlugishness)
      .Method("SetMovementSpeed", &CameraController::SetMovementSpeed)
      .Method("SetTrackTarget", &CameraController::SetTrackTarget)
      .Method("SetFocusTarget", &CameraController::SetFocusTarget)
      .Method("SetOffset", &CameraController::SetOffset)
      .Method("SetAnchor", &CameraController::SetAnchor)
      .Method("SetParent", &CameraController::SetParent)
      .Method("AttachToRail", &CameraController::AttachToRail)
      .Method("DetachFromRail", &CameraController::DetachFromRail)
      .Method("EnableAnimator", &CameraController::EnableAnimator)
      .Method("SetCameraBlockerStatus", &CameraController::SetCameraBlockerStatus)
      .Method("SetCameraBlockerColor", &CameraController::SetCameraBlockerColor)
      .Method("StopLerp", &CameraController::StopLerp);
}

void CameraController::Awake() {
  if (!cam) return Log::Error("Camera is null.");
  // The base value is kept apart so that ResetFieldOfView can return to it after the target has
  // been changed.
  baseFieldOfView = targetFieldOfView = cam->fieldOfView;
  const std::optional<RaycastHit> hit = Physics::Raycast({Position(), Host().Forward()});
  trackTarget = hit ? hit->point : Vec3();
  // Runs from the target to the camera, so target plus offset gives back the starting position: a
  // camera at (0, 10, -10) that hits (0, 0, 5) gets (0, 10, -15).
  offset = Position() - trackTarget;
  fovLerpSpeed = initialFovLerpSpeed;
}

float CameraController::Fov() const {
  return cam->fieldOfView;
}

void CameraController::SetFov(float degrees) {
  cam->fieldOfView = degrees;
}

void CameraController::SetCameraPosition(Vec3 position) {
  if (cam) SetPosition(position);
}

void CameraController::SetAnchor(Handle<Anchor> newAnchor) {
  if (!newAnchor) return Log::Error("Tried setting non-existent anchor");
  anchor = newAnchor;
}

void CameraController::EnableAnimator(bool enable) {
  if (cameraAnimator) cameraAnimator->SetEnabled(enable);
}

void CameraController::SetCameraBlockerStatus(bool shown) {
  if (screenClearQuad) screenClearQuad->Host().SetActive(shown);
}

void CameraController::SetCameraBlockerColor(Color color) {
  if (screenClearQuad) screenClearQuad->OwnMaterial().color = color;
}

// Only recolours the quad; showing or hiding it is left to SetCameraBlockerStatus. A new fade
// replaces the one in progress, whereas a new glide is turned away.
void CameraController::FadeBlocker(float seconds, Color from, Color to, std::function<void()> endAction) {
  const auto blend = [=, this](float progress) { SetCameraBlockerColor(Lerp(from, to, progress)); };
  fadeLerper.Stop();
  fadeLerper = {*this, {.step = blend, .duration = seconds, .endAction = std::move(endAction)}};
  fadeLerper.Start();
}

void CameraController::LerpToTransform(GameObject& object, Curve curve, float seconds) {
  if (isTransitioning) return LogInfo("Tried to transition while another transition is in progress.");
  // The steps run after this call has returned, so they hold a handle and test it each time, in
  // case the object goes away during the glide.
  const Handle<GameObject> target = object;
  const auto approach = [this, target](float progress) {
    if (progress >= 1 || !target) return;
    // Each step blends from where the camera is now, not from where it began, so the steps
    // compound. With a still target 10 units away, progress of 0.25, 0.5 and 0.75 leaves 7.5, 3.75
    // and then about 0.94 units. The path therefore depends on how many steps are run.
    SetPosition(Lerp(CameraPosition(), target->Position(), progress));
    SetRotation(Nlerp(CameraRotation(), target->Rotation(), progress));
  };
  const auto arrive = [this, target] {
    // Cleared before the event is raised, so that a handler asking for the next glide is not
    // refused.
    isTransitioning = false;
    TransitionToTranformFinished.Raise(target);
  };
  StartGlide({.step = approach, .duration = seconds, .endAction = arrive, .curve = std::move(curve)});
}

void CameraController::LerpToPosition(Vec3 position, float seconds, Curve curve) {
  // A refused call raises no event, so a caller waiting for TransitionToPointFinished hears only
  // of the glide already running.
  if (isTransitioning) return;
  const auto approach = [=, this](float progress) {
    // The curve is applied here and not passed in the settings, so the end test looks at the raw
    // progress and not at the curve's value.
    if (progress < 1) SetPosition(Lerp(CameraPosition(), position, curve.Evaluate(progress)));
  };
  const auto arrive = [this, position] {
    isTransitioning = false;
    TransitionToPointFinished.Raise(position);
  };
  StartGlide({.step = approach, .duration = seconds, .endAction = arrive});
}

void CameraController::StartGlide(ObserveredLerper::Settings glide) {
  transitionLerper.Stop();
  transitionLerper = {*this, std::move(glide)};
  // Set before Start, so that a glide that finished inside Start would still leave the flag false.
  isTransitioning = true;
  transitionLerper.Start();
}

void CameraController::StopLerp() {
  StopRoutines();
  // Arrival normally clears this, but a glide cut short may not get there; if it stayed true,
  // every later glide would be refused.
  isTransitioning = false;
}

void CameraController::PlayAnimation(const std::string& state, Callback<bool> finished) {
  if (!cameraAnimator) return finished(false);
  StartRoutine(AwaitAnimation(state, std::move(finished)));
}

// Both parameters are taken by value because the coroutine outlives the call that started it;
// references could dangle once it is suspended.
Task CameraController::AwaitAnimation(std::string state, Callback<bool> finished) {
  cameraAnimator->Play(state);
  // The length is read once, just after Play, so the wait does not follow later changes of state.
  co_await Seconds(cameraAnimator->CurrentState().length);
  finished(true);
}

}  // namespace vorrak
