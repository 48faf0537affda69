// The places in a lane where units arrive.
#pragma once

#include "engine/component.h"

namespace vorrak {

// Where teleporting heroes land. Sits on a lane's unit collection.
class TeleportPointReferences : public Component {
 public:
  static void Describe(Type<TeleportPointReferences>& type);

  Vec3 ArrivalPoint(bool isAlliedHero) const;

  Handle<GameObject> alliedHeroTeleportPoint;
  Handle<GameObject> opponentHeroTeleportPoint;
};

// Where a lane's waves come in.
class SpawnPositions : public Component {
 public:
  static void Describe(Type<SpawnPositions>& type);

  // Faces the bastion. Its collider is as wide as the formation may be.
  Handle<GameObject> vorrak;
};

}  // namespace vorrak
