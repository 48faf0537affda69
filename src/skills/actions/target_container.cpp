/*
 * Holds an aim as a unit handle or a fixed point, as chosen by the constructor. A unit's position
 * is read afresh on each call. IsUnitTarget stays true after the unit is destroyed, which tells a
 * lost unit from a point.
 */
#include "skills/actions/target_container.h"

#include "engine/engine.h"
#include "units/targeting/target_validator.h"
#include "units/unit_info.h"

namespace vorrak {

TargetContainer::TargetContainer(Vec3 position, float modifier) : Modifier(modifier), position(position) {}

TargetContainer::TargetContainer(UnitInfo& unit, float modifier)
    : Info(unit), Modifier(modifier), IsUnitTarget(true) {}

Vec3 TargetContainer::Position() const {
  return Info ? Info->Position() : position;
}

bool TargetContainer::IsTargetValid() const {
  return TargetValidator::IsValidTarget(Info);
}

Handle<GameObject> TargetContainer::GetTransformReference() const {
  if (IsUnitTarget) return Info ? &Info->Host() : nullptr;
  GameObject& marker = GameObject::Create("TargetContainer");
  marker.SetPosition(position);
  // Destroyed before it is returned, so callers have nothing to clean up but must not keep the
  // handle past this frame.
  marker.Destroy();
  return marker;
}

std::string TargetContainer::ToString() const {
  const std::string unit = IsUnitTarget ? fmt::format("Unit: {}, ", Info ? Info->Host().Name() : "none") : "";
  const Vec3 at = Position();
  return fmt::format("TargetContainer, {}Position: ({:.1f}, {:.1f}, {:.1f})", unit, at.x, at.y, at.z);
}

}  // namespace vorrak
