#include "presentation/camera/camera_nodes.h"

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
      .Field("fovDamp", &FollowParams::fovDamp);
}

void Follow::Describe(Type<Follow>& type) {
  type.Base<Node>().Field("p", &Follow::p);
}

void Follow::OnInit() {
  target = FindComponent<HeroicUnitController>();
  cam->LateUpdateTick.Add(*this, &Follow::Trail);
  Exit = [this] { smoothLerpTimeElapsed = rotationLerpTimeElapsed = 0; };
}

void Follow::SetParams(std::shared_ptr<FollowParams> params) {
  if (params) p = std::move(params);
}

Vec3 Follow::AimPoint() const {
  const Vec3 level(p->offsetDirection.x, 0, p->offsetDirection.z);
  return target->CurrentPosition() + Normalized(level) * p->lookAhead;
}

Vec3 Follow::TargetPosition() const {
  return AimPoint() - Normalized(p->offsetDirection) * p->offsetDistance;
}

Quat Follow::TargetRotation() const {
  return LookRotation(AimPoint() - cam->CameraPosition());
}

void Follow::Trail() {
  if (!IsActive() || !target) return;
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
