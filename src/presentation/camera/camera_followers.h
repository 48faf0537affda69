// Small components that keep something in step with a camera or another object.
#pragma once

#include "engine/component.h"

namespace vorrak {

class FollowMainCamera : public Component {
 private:
  void Update() override;
};

// Turns its object as the main camera is turned, while it is in view.
class FaceMainCamera : public Component {
 private:
  void Start() override { LateUpdate(); }
  void OnEnable() override { LateUpdate(); }
  void LateUpdate() override;
};

// On the banners between waves, which have a camera of their own.
class SnapTransitionPrefabToMainCamera : public Component {
 public:
  // Lets that camera see the banner and nothing else.
  void Snap();
};

// Draws the picture of the camera on its object without fog.
class RemoveFog : public Component {
 private:
  void Awake() override;

  bool sceneFogState = false;
};

// The boxes that a panning camera keeps to. A scene that has it begins in the build phase.
class PanGestureTranslateCamera : public Component {
 public:
  static void Describe(Type<PanGestureTranslateCamera>& type);

  const Bounds& CombatPhaseBounds() const { return combatPhaseBounds; }
  const Bounds& BuildPhaseBounds() const { return buildPhaseBounds; }
  void SetNewAnchors(GameObject& build, GameObject& combat);

 private:
  void Start() override;

  Vec3 combatPhaseBoundingBoxSize;
  Handle<GameObject> combatPhaseBoundingBoxCenterAnchor;
  Vec3 buildPhaseBoundingBoxSize;
  Handle<GameObject> buildPhaseBoundingBoxCenterAnchor;
  Bounds combatPhaseBounds;
  Bounds buildPhaseBounds;
};

namespace Utililities {

// Keeps its object on another's position. Data knows it as `FollowObject`.
class Follow : public Component {
 public:
  static void Describe(Type<Follow>& type);

  void SetTarget(GameObject& object);

 private:
  void LateUpdate() override;

  Handle<GameObject> target;
};

}  // namespace Utililities

// Whether the point projects into the main camera's picture. Depth is not looked at.
bool IsInMainViewport(Vec3 point);

}  // namespace vorrak
