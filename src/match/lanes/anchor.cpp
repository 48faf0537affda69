/*
 * Gives the positions and the rotation of transforms that are assigned through the described
 * fields; where one is not set, the getter returns a default-constructed value, so callers need no
 * null check of their own.
 */
#include "match/lanes/anchor.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(Anchor);

void Anchor::Describe(Type<Anchor>& type) {
  type.Field("AnchorTransorm", &Anchor::AnchorTransorm)
      .Field("HomePositionTransform", &Anchor::HomePositionTransform)
      .Field("LaneLostBone", &Anchor::LaneLostBone);
}

Vec3 Anchor::GetHomePosition() const {
  return HomePositionTransform ? HomePositionTransform->Position() : Vec3();
}

Vec3 Anchor::GetAnchorTranformPosition() const {
  return AnchorTransorm ? AnchorTransorm->Position() : Vec3();
}

Quat Anchor::GetAnchorTransformRotation() const {
  return AnchorTransorm ? AnchorTransorm->Rotation() : Quat();
}

}  // namespace vorrak
