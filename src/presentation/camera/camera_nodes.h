// The behaviours on the states of the camera's graph, which do the moving.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/state_node.h"
#include "engine/assets.h"
#include "units/weighted_target.h"

namespace vorrak {

class Camera;
class CameraController;

// How far above the middle of the camera's view its top edge is seen, as the tangent of the angle.
float HalfTangentOf(const Camera& camera);

class CamNode : public Node {
 public:
  void Init(CameraController& controller);

 protected:
  Handle<CameraController> cam;

 private:
  virtual void OnInit() = 0;
};

// How the camera trails its target. The damping factors are for a frame of a thirtieth of a second; a frame
// of another length blends as far as that many of those would.
class FollowParams : public Asset {
 public:
  static void Describe(Type<FollowParams>& type);

  // From the camera to the target.
  Vec3 offsetDirection;
  float offsetDistance = 0;
  // How far beyond the target, level with it and away from the camera, the view is aimed: a hero then stands
  // low in the view with the way ahead of it, where its fights come from, above it.
  float lookAhead = 0;
  // Each `start` value ramps to its plain one after the state is entered.
  float startSmoothTime = 0;
  float smoothTime = 0;
  float startRotationDamp = 0;
  float rotationDamp = 0;
  float startToTargetSmoothLerpTime = 0;
  float startToTargetRotationLerpTime = 0;
  float fieldOfView = 60;
  float fovDamp = 0;
  // The band of the view, in fractions of its height from the bottom, that the interface leaves clear. What
  // the view is asked to keep in sight is kept in it, the camera pulling back for it up to
  // `farthestDistance`; at `offsetDistance` or less it never pulls back.
  float clearFrom = 0;
  float clearTo = 1;
  float farthestDistance = 0;
};

// Keeps the camera on a moving target, after each frame's updates.
class Follow : public CamNode {
 public:
  static void Describe(Type<Follow>& type);

  void SetTarget(Handle<IWeightedTarget> newTarget) { target = std::move(newTarget); }
  void SetParams(std::shared_ptr<FollowParams> params);
  // Puts the camera at once where following would bring it.
  void Snap();
  // What the view should show this frame besides the target, within the band that its parameters call clear:
  // points at their own heights, the feet and the tops of what stands there. Given afresh each frame, and
  // forgotten when the state is left.
  void KeepInView(std::span<const Vec3> points);
  // The two ends of the lane that the target stands on, along which the camera stands no further than either:
  // where following would take it past one, into the scenery there, it rises on its way round the aim and
  // looks down more steeply instead. Kept until given again; without them the camera goes where it follows.
  void KeepBetween(Vec3 one, Vec3 other) { ends = {one, other}; }
  void KeepAnywhere() { ends.reset(); }

 private:
  void OnInit() override;
  void Trail();
  // Along the ground away from the camera.
  Vec3 UpTheView() const;
  Vec3 AimPoint() const;
  float Distance() const;
  Vec3 TargetPosition() const;
  // From the aim point back to where the camera stands, `distance` long, within the lane's ends.
  Vec3 BackFromTheAim() const;
  // How far ahead of the target the view is aimed, and from how far off, to hold the kept points; at once, or
  // easing the span that they make.
  void Frame(bool isAtOnce);
  Quat TargetRotation() const;

  std::shared_ptr<FollowParams> p = std::make_shared<FollowParams>();
  Handle<IWeightedTarget> target;
  float smoothLerpTimeElapsed = 0;
  float rotationLerpTimeElapsed = 0;
  Vec3 velocity;
  std::vector<Vec3> kept;
  // Along the view's ground direction from the target, the nearest and the farthest of the kept points where
  // the view sees them, each at its height, eased; and whether any were asked for.
  float keptBehind = 0;
  float keptAhead = 0;
  bool isKeeping = false;
  float lookAhead = 0;
  float distance = 0;
  std::optional<std::pair<Vec3, Vec3>> ends;
};

// Brings the camera to a fixed pose, in each animator update of its state.
class MoveToPosition : public CamNode {
 public:
  static void Describe(Type<MoveToPosition>& type);

  void SetPos(Vec3 position) { targetPos = position; }
  void SetRot(Quat rotation) { targetRot = rotation; }
  void SetFov(float degrees) { targetFov = degrees; }
  void SnapTo(Vec3 position, Quat rotation);

 private:
  void OnInit() override;
  NodeResult Approach();
  void Place(Vec3 position, Quat rotation);

  bool isLocalPosition = false;
  float smoothTime = 0;
  Vec3 positionToMoveTo;
  Quat rotationToRotateTo;
  float rotationDamp = 0;
  // The field of view heads for 0 until SetFov is called, so a state that keeps it leaves this at 0.
  float fovDamp = 0;
  bool snap = false;

  Vec3 velocity;
  Vec3 targetPos;
  Quat targetRot;
  float targetFov = 0;
};

}  // namespace vorrak
