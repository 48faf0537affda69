#pragma once

#include <cstdint>
#include <string>

#include "engine/bit_stream.h"
#include "engine/component.h"

namespace vorrak {

class UnitInfo;
class UnitPrefabStore;
enum class UnitFaction;

// What to create, where and for whom.
struct UnitSpawn {
  std::string assetID;
  Vec3 position;
  Quat rotation;
  // The lane that the unit stands in.
  std::int8_t playerLaneID = 0;
  // The lane of the player it belongs to: another one for a unit summoned abroad.
  std::int8_t ownerLaneID = 0;
  int waveSpawned = 0;
  UnitFaction faction{};
  // Part of a wave.
  bool isVoid = false;
};

// Makes the object of a unit in this program alone, under that view id, and files it into its lane.
// A client calls this with the arguments of "CreateNetworkedUnitCallback".
UnitInfo& InstantiateUnit(const UnitInfo& original, const UnitSpawn& spawn, ViewId id);

// The one way in which fighting units come into being. Clients have none.
class BaseUnitCombatSpawner : public Component {
 public:
  // Nothing when no template has the asset id.
  virtual Handle<UnitInfo> CreateUnit(const UnitSpawn& spawn) = 0;

  Event<UnitInfo&> UnitCreated;
};

// Creates a unit on the match server, files it into its lane and has every client make its copy.
// Sits on the object whose view carries the match's calls.
class UnitCombatSpawner : public BaseUnitCombatSpawner {
 public:
  static void Describe(Type<UnitCombatSpawner>& type);

  Handle<UnitInfo> CreateUnit(const UnitSpawn& spawn) override;

 private:
  // Replaces the height of every requested position.
  float unitSpawnPosY = 0;
  Handle<UnitPrefabStore> unitLoader;
};

}  // namespace vorrak
