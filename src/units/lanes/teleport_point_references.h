#pragma once

#include "engine/component.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

// On a lane's unit-collection object: where teleporting heroes arrive.
class TeleportPointReferences : public Component {
 public:
  static void Describe(Type<TeleportPointReferences>& type);

  // Where the hero of `ownerLane` arrives in `lane`. Throws when that lane is not registered.
  static Vec3 ArrivalPoint(LaneId lane, LaneId ownerLane);

  Handle<GameObject> alliedHeroTeleportPoint;
  Handle<GameObject> opponentHeroTeleportPoint;
};

}  // namespace vorrak
