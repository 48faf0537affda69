/*
 * Small components that answer engine callbacks by copying a position or rotation, changing what a
 * camera draws, or working out bounds. The followers read their source afresh on each callback,
 * and leave their object as it was when the camera or target is missing. RemoveFog works around
 * the rendering of a single camera instead, and the pan bounds change only when anchors are set.
 */
#include "presentation/camera/camera_followers.h"

#include "engine/draw/camera.h"
#include "engine/draw/lighting.h"
#include "engine/engine.h"
#include "presentation/match_model.h"

namespace vorrak {

VORRAK_TYPE(FollowMainCamera);
VORRAK_TYPE(FaceMainCamera);
VORRAK_TYPE(SnapTransitionPrefabToMainCamera);
VORRAK_TYPE(RemoveFog);
VORRAK_TYPE(PanGestureTranslateCamera);
VORRAK_TYPE_AS(Utililities::Follow, "FollowObject");

bool IsInMainViewport(Vec3 point) {
  const Handle<Camera> camera = Camera::Main();
  // No main camera counts as out of view; FaceMainCamera relies on this when it uses
  // Camera::Main() without a test of its own.
  if (!camera) return false;
  const Vec3 seen = camera->WorldToViewportPoint(point);
  return seen.x >= 0 && seen.x <= 1 && seen.y >= 0 && seen.y <= 1;
}

void FollowMainCamera::Update() {
  if (const Handle<Camera> camera = Camera::Main()) Host().SetPosition(camera->Position());
}

void FaceMainCamera::LateUpdate() {
  if (IsInMainViewport(Position())) Host().SetRotation(Camera::Main()->Host().Rotation());
}

void SnapTransitionPrefabToMainCamera::Snap() {
  // Assigned, not combined with the old mask, so every other layer is dropped.
  Host().GetComponentInChildren<Camera>()->cullingMask.bits = Layers::Mask("LaneTransitionVisual");
}

void RemoveFog::Awake() {
  const Handle<Camera> camera = GetComponent<Camera>();
  camera->PreRender.Add(*this, [this] {
    // Sampled before each render and not once in Awake, so PostRender restores whatever the scene
    // had set by then.
    sceneFogState = Atmosphere::IsFogOn();
    Atmosphere::SetFogOn(false);
  });
  camera->PostRender.Add(*this, [this] { Atmosphere::SetFogOn(sceneFogState); });
}

void PanGestureTranslateCamera::Describe(Type<PanGestureTranslateCamera>& type) {
  using Self = PanGestureTranslateCamera;
  type.Field("combatPhaseBoundingBoxSize", &Self::combatPhaseBoundingBoxSize)
      .Field("combatPhaseBoundingBoxCenterAnchor", &Self::combatPhaseBoundingBoxCenterAnchor)
      .Field("buildPhaseBoundingBoxSize", &Self::buildPhaseBoundingBoxSize)
      .Field("buildPhaseBoundingBoxCenterAnchor", &Self::buildPhaseBoundingBoxCenterAnchor);
}

void PanGestureTranslateCamera::Start() {
  // Without a match model neither the phase nor the bounds are set here.
  if (!IMatchModel::Current()) return;
  IMatchModel::Current()->SetCurrentMatchPhase(MatchPhase::Build);
  SetNewAnchors(*buildPhaseBoundingBoxCenterAnchor, *combatPhaseBoundingBoxCenterAnchor);
}

void PanGestureTranslateCamera::SetNewAnchors(GameObject& build, GameObject& combat) {
  buildPhaseBoundingBoxCenterAnchor = build;
  combatPhaseBoundingBoxCenterAnchor = combat;
  // The centre is copied now, so an anchor that moves later does not carry its box along until
  // this is called again.
  buildPhaseBounds = {build.Position(), buildPhaseBoundingBoxSize};
  combatPhaseBounds = {combat.Position(), combatPhaseBoundingBoxSize};
}

void Utililities::Follow::Describe(Type<Follow>& type) {
  type.Field("target", &Follow::target);
}

void Utililities::Follow::SetTarget(GameObject& object) {
  target = object;
  // Moves the object at once, without waiting for the next LateUpdate.
  LateUpdate();
}

void Utililities::Follow::LateUpdate() {
  if (target) Host().SetPosition(target->Position());
}

}  // namespace vorrak
