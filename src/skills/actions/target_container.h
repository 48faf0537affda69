#pragma once

#include <string>

#include "engine/math.h"
#include "engine/object.h"

namespace vorrak {

class GameObject;
class UnitInfo;

// What an effect is aimed at: a unit, or a point on the ground.
class TargetContainer {
 public:
  TargetContainer() = default;
  explicit TargetContainer(Vec3 position, float modifier = 0);
  explicit TargetContainer(UnitInfo& unit, float modifier = 0);

  // Where the unit stands now; zero once it is destroyed.
  Vec3 Position() const;
  // Whether this is a living unit. A point never is.
  bool IsTargetValid() const;
  // The unit's object, or for a point a marker that lasts to the end of the frame.
  Handle<GameObject> GetTransformReference() const;
  std::string ToString() const;

  Handle<UnitInfo> Info;
  // In a falloff area, 0 at the centre and 1 at the rim.
  float Modifier = 0;
  bool IsUnitTarget = false;

 private:
  Vec3 position;
};

}  // namespace vorrak
