/*
 * Registers the component with the engine and exposes its one reference as a field.
 */
#include "match/lanes/spawn_positions.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(SpawnPositions);

void SpawnPositions::Describe(Type<SpawnPositions>& type) {
  type.Field("vorrak", &SpawnPositions::vorrak);
}

}  // namespace vorrak
