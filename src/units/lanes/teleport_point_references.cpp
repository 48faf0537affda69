/*
 * Holds two places in a lane where heroes arrive, and picks one by whether the hero's owner is on
 * the lane's team.
 */
#include "units/lanes/teleport_point_references.h"

#include "engine/engine.h"
#include "units/lanes/lane_utility.h"

namespace vorrak {

VORRAK_TYPE(TeleportPointReferences);

void TeleportPointReferences::Describe(Type<TeleportPointReferences>& type) {
  type.Field("alliedHeroTeleportPoint", &TeleportPointReferences::alliedHeroTeleportPoint)
      .Field("opponentHeroTeleportPoint", &TeleportPointReferences::opponentHeroTeleportPoint);
}

Vec3 TeleportPointReferences::ArrivalPoint(LaneId lane, LaneId ownerLane) {
  // The lane must be registered, and its unit collection must carry this component, as neither is
  // checked.
  const auto& points = *LaneUtility::GetUnitCollection(lane)->GetComponent<TeleportPointReferences>();
  const bool isAllied = LaneUtility::IsSameTeam(lane, ownerLane);
  return (isAllied ? points.alliedHeroTeleportPoint : points.opponentHeroTeleportPoint)->Position();
}

}  // namespace vorrak
