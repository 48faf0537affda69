#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene.h"

namespace vorrak {

// Makes a client's lanes and registers them with LaneUtility.
class LaneSpawner : public Component {
 public:
  static void Describe(Type<LaneSpawner>& type);

  // Makes at least two.
  void Spawn(std::int8_t playerLaneID, int lanesToCreate);

 private:
  // For the lanes of the local player's side, whichever team that is, and for those of the other side.
  Template teamAPlayerLanePrefab;
  Template teamBPlayerLanePrefab;
  Handle<GameObject> playerLanesParent;
  // In world space, by lane id.
  std::vector<Vec3> playerLanePositions;
};

}  // namespace vorrak
