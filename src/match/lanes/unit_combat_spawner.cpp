/*
 * Turns a spawn request into a unit on the server and tells the other programs to build the same
 * one. InstantiateUnit does the local part for server and client alike; CreateUnit adds the
 * template lookup, the fixed height, a new view id and the network calls.
 */
#include "match/lanes/unit_combat_spawner.h"

#include "content/stores/unit_prefab_store.h"
#include "engine/engine.h"
#include "match/lanes/lane.h"
#include "net/network.h"
#include "units/lanes/lane_utility.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// Tells the units of one kind apart in logs.
constexpr int kNameNumbers = 100'000'000;

}  // namespace

UnitInfo& InstantiateUnit(const UnitInfo& original, const UnitSpawn& spawn, ViewId id) {
  GameObject& object =
      Instantiate(original.Host(), {.parent = LaneUtility::GetUnitCollection(spawn.playerLaneID),
                                    .position = spawn.position,
                                    .rotation = spawn.rotation});
  // The template is itself a component of the copied host, so the copy has a UnitInfo too.
  UnitInfo& unit = *object.GetComponent<UnitInfo>();
  unit.View().SetId(id);
  unit.faction = spawn.faction;
  unit.wavePlaced = spawn.waveSpawned;
  // Set before the unit joins its lane, because UnitCollection sorts wave attackers out by this
  // flag on Add.
  unit.isWaveAttacker = spawn.isVoid;
  unit.SetCreatorLaneID(spawn.playerLaneID);
  if (const Handle<Lane> lane = LaneUtility::Get(spawn.playerLaneID)) lane->UnitCollection.Add(unit);
  return unit;
}

VORRAK_TYPE(UnitCombatSpawner);

void UnitCombatSpawner::Describe(Type<UnitCombatSpawner>& type) {
  type.Field("unitSpawnPosY", &UnitCombatSpawner::unitSpawnPosY)
      .Field("unitLoader", &UnitCombatSpawner::unitLoader);
}

Handle<UnitInfo> UnitCombatSpawner::CreateUnit(const UnitSpawn& request) {
  const Handle<UnitInfo> original = unitLoader->GetUnitByAssetID(request.assetID);
  if (!original) return {};

  // A copy, since only the height changes: with unitSpawnPosY 0, a request at (3, 7, 40) spawns at
  // (3, 0, 40).
  UnitSpawn spawn = request;
  spawn.position.y = unitSpawnPosY;
  UnitInfo& unit = InstantiateUnit(*original, spawn, Network::AllocateViewId());
  unit.Host().SetName(fmt::format("{} OL:{} CL:{} WS:{} {}", original->Host().Name(), spawn.ownerLaneID,
                                  spawn.playerLaneID, spawn.waveSpawned,
                                  Random::Shared().Next(kNameNumbers)));

  // Goes out before the call below, which travels through the unit's own view: the others have no
  // such view until they have made their copy under this id.
  GetComponent<NetworkView>()->Call("CreateNetworkedUnitCallback", To::Others, spawn.assetID, spawn.position,
                                    spawn.rotation, unit.View().Id(), spawn.playerLaneID, spawn.ownerLaneID,
                                    spawn.waveSpawned, spawn.faction, spawn.isVoid);
  unit.View().Call("NetGameBuildUnitBasedOnRoleCallback", To::All, spawn.playerLaneID);
  UnitCreated.Raise(unit);
  return unit;
}

}  // namespace vorrak
