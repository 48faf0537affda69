#include "presentation/camera/camera_nodes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/draw/camera.h"
#include "engine/engine.h"
#include "presentation/camera/camera_controller.h"
#include "units/hero/heroic_unit_controller.h"

namespace vorrak {
namespace {

float Ramp(float& elapsed, float seconds, float from, float to) {
  if (elapsed >= seconds) return to;
  elapsed += Time::Delta();
  return Lerp(from, to, elapsed / seconds);
}

// How long the kept span takes to follow the units that make it, so that a fall or an arrival does not jolt
// the view.
constexpr float kSpanEasingSeconds = 0.6f;
// Past the farthest kept point, room for a creature's height with the bar over it.
constexpr float kRoomAhead = 4;
// Before the nearest, room for the shadow under a body.
constexpr float kRoomBehind = 2;

}  // namespace

VORRAK_TYPE(FollowParams);
VORRAK_TYPE(Follow);
VORRAK_TYPE(MoveToPosition);

void CamNode::Init(CameraController& controller) {
  cam = controller;
  OnInit();
}

void FollowParams::Describe(Type<FollowParams>& type) {
  type.Field("offsetDirection", &FollowParams::offsetDirection)
      .Field("offsetDistance", &FollowParams::offsetDistance)
      .Field("lookAhead", &FollowParams::lookAhead)
      .Field("startSmoothTime", &FollowParams::startSmoothTime)
      .Field("smoothTime", &FollowParams::smoothTime)
      .Field("startRotationDamp", &FollowParams::startRotationDamp)
      .Field("rotationDamp", &FollowParams::rotationDamp)
      .Field("startToTargetSmoothLerpTime", &FollowParams::startToTargetSmoothLerpTime)
      .Field("startToTargetRotationLerpTime", &FollowParams::startToTargetRotationLerpTime)
      .Field("fieldOfView", &FollowParams::fieldOfView)
      .Field("fovDamp", &FollowParams::fovDamp)
      .Field("clearFrom", &FollowParams::clearFrom)
      .Field("clearTo", &FollowParams::clearTo)
      .Field("farthestDistance", &FollowParams::farthestDistance);
}

void Follow::Describe(Type<Follow>& type) {
  type.Base<Node>().Field("p", &Follow::p);
}

void Follow::OnInit() {
  target = FindComponent<HeroicUnitController>();
  cam->LateUpdateTick.Add(*this, &Follow::Trail);
  Exit = [this] {
    smoothLerpTimeElapsed = rotationLerpTimeElapsed = 0;
    isKeeping = false;
  };
}

void Follow::KeepInView(std::span<const Vec3> points) {
  if (!target || points.empty()) return;
  const Vec3 from = target->CurrentPosition();
  float behind = 0;
  float ahead = 0;
  for (const Vec3& point : points) {
    const float along = glm::dot(point - from, UpTheView());
    behind = std::min(behind, along);
    ahead = std::max(ahead, along);
  }
  if (!std::exchange(isKeeping, true)) {
    keptBehind = behind;
    keptAhead = ahead;
    return;
  }
  const float ease = std::min(1.0f, Time::Delta() / kSpanEasingSeconds);
  keptBehind = Lerp(keptBehind, behind, ease);
  keptAhead = Lerp(keptAhead, ahead, ease);
}

void Follow::Frame() {
  lookAhead = p->lookAhead;
  distance = p->offsetDistance;
  const Vec3 toTarget = Normalized(p->offsetDirection);
  const float level = std::hypot(toTarget.x, toTarget.z);
  if (!isKeeping || p->farthestDistance <= p->offsetDistance || toTarget.y >= 0 || level <= 0) return;
  // In the upright plane through the view's axis, which looks down at `pitch`: a point on the target's level,
  // `along` ahead of the aim point, is seen at the angle `pitch - atan2(distance * sin, distance * cos +
  // along)` above the axis. Both limits of the clear band are thus straight proportions of the distance.
  const float sinPitch = -toTarget.y;
  const float pitch = std::asin(sinPitch);
  const Camera& camera = cam->GetCamera();
  const Vec3 middle = Normalized(camera.ViewportPointToRay({0.5f, 0.5f}).direction);
  const Vec3 edge = Normalized(camera.ViewportPointToRay({0.5f, 1}).direction);
  const float halfTangent = std::tan(std::acos(std::clamp(glm::dot(middle, edge), -1.0f, 1.0f)));
  const auto seenAlong = [&](float fraction) {
    const float above = std::atan((2 * fraction - 1) * halfTangent);
    if (pitch - above <= 0) return std::numeric_limits<float>::infinity();
    return sinPitch / std::tan(pitch - above) - level;
  };
  const float top = seenAlong(p->clearTo);
  const float bottom = seenAlong(p->clearFrom);
  const float ahead = keptAhead + kRoomAhead;
  const float behind = keptBehind - kRoomBehind;
  if (std::isfinite(top))
    distance = std::clamp((ahead - behind) / (top - bottom), distance, p->farthestDistance);
  // The aim goes forward as far as the farthest point needs and back as far as the nearest allows; where the
  // two cannot both be met, the farthest wins, but never the target's own place.
  const float least = std::isfinite(top) ? ahead - distance * top : -std::numeric_limits<float>::infinity();
  const float most = behind - distance * bottom;
  lookAhead = least <= most ? std::clamp(lookAhead, least, most) : std::min(least, -distance * bottom);
}

void Follow::SetParams(std::shared_ptr<FollowParams> params) {
  if (params) p = std::move(params);
}

Vec3 Follow::UpTheView() const {
  return Normalized(Vec3(p->offsetDirection.x, 0, p->offsetDirection.z));
}

Vec3 Follow::AimPoint() const {
  return target->CurrentPosition() + UpTheView() * lookAhead;
}

Vec3 Follow::TargetPosition() const {
  return AimPoint() - Normalized(p->offsetDirection) * distance;
}

Quat Follow::TargetRotation() const {
  return LookRotation(AimPoint() - cam->CameraPosition());
}

void Follow::Trail() {
  if (!IsActive() || !target) return;
  Frame();
  const float smoothTime =
      Ramp(smoothLerpTimeElapsed, p->startToTargetSmoothLerpTime, p->startSmoothTime, p->smoothTime);
  cam->SetPosition(SmoothDamp(cam->CameraPosition(), TargetPosition(), velocity, smoothTime, Time::Delta()));
  const float damp =
      Ramp(rotationLerpTimeElapsed, p->startToTargetRotationLerpTime, p->startRotationDamp, p->rotationDamp);
  cam->SetRotation(Slerp(cam->CameraRotation(), TargetRotation(), damp));
  cam->SetFov(Lerp(cam->Fov(), p->fieldOfView, p->fovDamp));
}

void Follow::Snap() {
  if (!target) return;
  Frame();
  cam->SetPosition(TargetPosition());
  cam->SetRotation(TargetRotation());
  // The ramps go on from part of the way, which is the feel that the cut was tuned to.
  smoothLerpTimeElapsed = p->smoothTime;
  rotationLerpTimeElapsed = p->rotationDamp;
}

void MoveToPosition::Describe(Type<MoveToPosition>& type) {
  type.Base<Node>()
      .Field("isLocalPosition", &MoveToPosition::isLocalPosition)
      .Field("smoothTime", &MoveToPosition::smoothTime)
      .Field("positionToMoveTo", &MoveToPosition::positionToMoveTo)
      .Field("rotationToRotateTo", &MoveToPosition::rotationToRotateTo)
      .Field("rotationDamp", &MoveToPosition::rotationDamp)
      .Field("fovDamp", &MoveToPosition::fovDamp)
      .Field("snap", &MoveToPosition::snap);
}

void MoveToPosition::OnInit() {
  targetPos = positionToMoveTo;
  targetRot = rotationToRotateTo;
  Tick = [this] { return Approach(); };
}

NodeResult MoveToPosition::Approach() {
  const GameObject& rig = cam->Host();
  const Vec3 position = isLocalPosition ? rig.LocalPosition() : rig.Position();
  const Quat rotation = isLocalPosition ? rig.LocalRotation() : rig.Rotation();
  Place(snap ? targetPos : SmoothDamp(position, targetPos, velocity, smoothTime, Time::Delta()),
        Slerp(rotation, targetRot, rotationDamp));
  cam->SetFov(Lerp(cam->Fov(), targetFov, fovDamp));
  return NodeResult::Stay;
}

void MoveToPosition::SnapTo(Vec3 position, Quat rotation) {
  Place(position, rotation);
  targetPos = position;
  targetRot = rotation;
}

void MoveToPosition::Place(Vec3 position, Quat rotation) {
  if (isLocalPosition) {
    cam->SetLocalPosition(position);
    cam->SetLocalRotation(rotation);
  } else {
    cam->SetPosition(position);
    cam->SetRotation(rotation);
  }
}

}  // namespace vorrak
