#pragma once

#include "engine/math.h"

namespace vorrak {

class GameObject;

// Finds the ground with downward rays.
class GroundPointFinder {
 public:
  // The first collider of any layer, or else the point itself.
  static Vec3 GetGroundPointUnder(Vec3 point);
  static Vec3 GetGroundPoint(const GameObject& object);
  static Vec3 GetGroundPointUnderMesh(const Bounds& mesh) { return GetGroundPointUnder(mesh.center); }
  // Just above a lane's floor, for decals. Zero where there is none.
  static Vec3 GetFloorPositionFromPoint(Vec3 point);
};

}  // namespace vorrak
