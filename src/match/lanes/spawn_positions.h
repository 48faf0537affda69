#pragma once

#include "engine/component.h"

namespace vorrak {

// Where a lane's waves come in.
class SpawnPositions : public Component {
 public:
  static void Describe(Type<SpawnPositions>& type);

  // Faces the bastion. Its collider is as wide as the formation may be.
  Handle<GameObject> vorrak;
};

}  // namespace vorrak
