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

// The frame that the blend factors of the camera's assets are given for. A factor is worked out for each
// frame's own length, so a slow screen turns the view as far in a second as a quick one: a turn counted in
// frames lagged behind a glide counted in seconds, and the view looked past what it was coming down to.
constexpr float kFactorFrameSeconds = 1.0f / 30;

float ForThisFrame(float factor) {
  const float kept = 1 - std::clamp(factor, 0.0f, 1.0f);
  return 1 - std::pow(kept, Time::Delta() / kFactorFrameSeconds);
}

// How long the kept span takes to follow the units that make it, so that a fall or an arrival does not jolt
// the view.
constexpr float kSpanEasingSeconds = 0.6f;
// Before the nearest, room for the shadow under a body.
constexpr float kRoomBehind = 2;
// The steepest that the camera looks down at its aim, as it rises to keep within the lane's ends.
constexpr float kSteepestDegrees = 75;

}  // namespace

float HalfTangentOf(const Camera& camera) {
  const Vec3 middle = Normalized(camera.ViewportPointToRay({0.5f, 0.5f}).direction);
  const Vec3 edge = Normalized(camera.ViewportPointToRay({0.5f, 1}).direction);
  return std::tan(std::acos(std::clamp(glm::dot(middle, edge), -1.0f, 1.0f)));
}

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
    kept.clear();
  };
}

void Follow::KeepInView(std::span<const Vec3> points) {
  if (!target || points.empty()) return;
  kept.assign(points.begin(), points.end());
}

void Follow::Frame(bool isAtOnce) {
  lookAhead = p->lookAhead;
  distance = p->offsetDistance;
  const Vec3 toTarget = Normalized(p->offsetDirection);
  const float level = std::hypot(toTarget.x, toTarget.z);
  if (kept.empty() || p->farthestDistance <= p->offsetDistance || toTarget.y >= 0 || level <= 0) return;
  // In the upright plane through the view's axis, which looks down at `pitch`: a point `along` ahead of the
  // aim point and `height` above the target is seen at the angle `pitch - atan2(distance * sin - height,
  // distance * cos + along)` above the axis. At a given angle, `along` is thus a straight proportion of the
  // distance, less the height times a factor of that angle: the limits of the clear band are such lines.
  const float sinPitch = -toTarget.y;
  const float pitch = std::asin(sinPitch);
  const float halfTangent = HalfTangentOf(cam->GetCamera());
  struct Limit {
    float along = std::numeric_limits<float>::infinity();
    float perHeight = 0;
  };
  const auto seenAt = [&](float fraction) {
    const float below = pitch - std::atan((2 * fraction - 1) * halfTangent);
    if (below <= 0) return Limit{};
    return Limit{sinPitch / std::tan(below) - level, 1 / std::tan(below)};
  };
  const Limit top = seenAt(p->clearTo);
  const Limit bottom = seenAt(p->clearFrom);
  const Vec3 from = target->CurrentPosition();
  float behind = 0;
  float ahead = 0;
  for (const Vec3& point : kept) {
    const float along = glm::dot(point - from, UpTheView());
    const float height = point.y - from.y;
    behind = std::min(behind, along + height * bottom.perHeight);
    ahead = std::max(ahead, along + height * top.perHeight);
  }
  if (!std::exchange(isKeeping, true) || isAtOnce) {
    keptBehind = behind;
    keptAhead = ahead;
  } else {
    const float ease = std::min(1.0f, Time::Delta() / kSpanEasingSeconds);
    keptBehind = Lerp(keptBehind, behind, ease);
    keptAhead = Lerp(keptAhead, ahead, ease);
  }
  behind = keptBehind - kRoomBehind;
  ahead = keptAhead;
  const bool hasTop = std::isfinite(top.along);
  if (hasTop)
    distance = std::clamp((ahead - behind) / (top.along - bottom.along), distance, p->farthestDistance);
  // The aim goes forward as far as the farthest point needs and back as far as the nearest allows; where the
  // two cannot both be met, the farthest wins, but never the target's own place.
  const float least = hasTop ? ahead - distance * top.along : -std::numeric_limits<float>::infinity();
  const float most = behind - distance * bottom.along;
  lookAhead = least <= most ? std::clamp(lookAhead, least, most) : std::min(least, -distance * bottom.along);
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
  return AimPoint() + BackFromTheAim();
}

Vec3 Follow::BackFromTheAim() const {
  const Vec3 back = -Normalized(p->offsetDirection) * distance;
  const Vec3 level(back.x, 0, back.z);
  const float reach = glm::length(level);
  if (!ends || back.y <= 0 || reach <= 0) return back;
  const Vec3 lane(ends->second.x - ends->first.x, 0, ends->second.z - ends->first.z);
  const float length = glm::length(lane);
  if (length <= 0) return back;
  const Vec3 along = lane / length;
  const Vec3 outwards = level / reach;
  // How far along the lane the camera would stand, and how far that changes for each step it stands back.
  const float at = glm::dot(AimPoint() + back - ends->first, along);
  const float perStep = glm::dot(outwards, along);
  const float past = at > length ? at - length : std::min(at, 0.0f);
  if (past == 0 || std::abs(perStep) < 1e-3f) return back;
  const float least = distance * std::cos(glm::radians(kSteepestDegrees));
  const float kept = std::clamp(reach - past / perStep, least, reach);
  return outwards * kept + kUp * std::sqrt(std::max(0.0f, distance * distance - kept * kept));
}

Quat Follow::TargetRotation() const {
  return LookRotation(AimPoint() - cam->CameraPosition());
}

void Follow::Trail() {
  if (!IsActive() || !target) return;
  Frame(false);
  const float smoothTime =
      Ramp(smoothLerpTimeElapsed, p->startToTargetSmoothLerpTime, p->startSmoothTime, p->smoothTime);
  const Vec3 from = cam->CameraPosition();
  const Vec3 lookedAt = from + cam->CameraRotation() * kForward * glm::distance(from, AimPoint());
  cam->SetPosition(SmoothDamp(from, TargetPosition(), velocity, smoothTime, Time::Delta()));
  // As the camera rises or sinks, from a view that looks down more steeply or less, it tilts with it to keep
  // looking where it looked: left at its old pitch, a sinking camera would look at the ground before the
  // fight and put the fight under the top bar. Along the ground it carries its look with it, as it follows.
  const Vec3 moved = cam->CameraPosition() - from;
  const Quat carried = LookRotation(lookedAt + Vec3(moved.x, 0, moved.z) - cam->CameraPosition());
  const float damp =
      Ramp(rotationLerpTimeElapsed, p->startToTargetRotationLerpTime, p->startRotationDamp, p->rotationDamp);
  cam->SetRotation(Slerp(carried, TargetRotation(), ForThisFrame(damp)));
  cam->SetFov(Lerp(cam->Fov(), p->fieldOfView, ForThisFrame(p->fovDamp)));
}

void Follow::Snap() {
  if (!target) return;
  // What was kept in sight stood where the view was: it is given afresh for the new place.
  kept.clear();
  isKeeping = false;
  Frame(true);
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
        Slerp(rotation, targetRot, ForThisFrame(rotationDamp)));
  cam->SetFov(Lerp(cam->Fov(), targetFov, ForThisFrame(fovDamp)));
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
