/*
 * Exposes the markers for a lane's arrival places as named fields and turns a hero's side into a
 * landing position.
 */
#include "match/lanes/lane_points.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(TeleportPointReferences);
VORRAK_TYPE(SpawnPositions);

void TeleportPointReferences::Describe(Type<TeleportPointReferences>& type) {
  type.Field("alliedHeroTeleportPoint", &TeleportPointReferences::alliedHeroTeleportPoint)
      .Field("opponentHeroTeleportPoint", &TeleportPointReferences::opponentHeroTeleportPoint);
}

Vec3 TeleportPointReferences::ArrivalPoint(bool isAlliedHero) const {
  // The handle for the chosen side must be set, as it is used without a check.
  return (isAlliedHero ? alliedHeroTeleportPoint : opponentHeroTeleportPoint)->Position();
}

void SpawnPositions::Describe(Type<SpawnPositions>& type) {
  type.Field("vorrak", &SpawnPositions::vorrak);
}

}  // namespace vorrak
