#pragma once

#include "engine/component.h"

namespace vorrak {

// The points of a lane that the camera looks from and at.
class Anchor : public Component {
 public:
  static void Describe(Type<Anchor>& type);

  // Each gives zero, or no rotation, where its object is not set.
  Vec3 GetHomePosition() const;
  Vec3 GetAnchorTranformPosition() const;
  Quat GetAnchorTransformRotation() const;

  // The camera's pose in the lane preview.
  Handle<GameObject> AnchorTransorm;
  // What the camera looks at while nothing happens in the lane.
  Handle<GameObject> HomePositionTransform;
  // The camera's pose when the lane is lost.
  Handle<GameObject> LaneLostBone;
};

}  // namespace vorrak
