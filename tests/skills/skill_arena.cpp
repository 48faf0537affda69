#include "skills/skill_arena.h"

#include "content/stores/unit_prefab_store.h"
#include "match/lanes/player_lane_identity.h"
#include "match/lanes/unit_combat_spawner.h"
#include "skills/casters/skills_container.h"
#include "units/ai/unit_ai.h"
#include "units/unit_network_callbacks.h"

namespace vorrak {
namespace {

class ArenaSpawner : public BaseUnitCombatSpawner {
 public:
  explicit ArenaSpawner(bool unitsFight) : unitsFight(unitsFight) {}

  Handle<UnitInfo> CreateUnit(const UnitSpawn& spawn) override {
    const Template defined("test/" + spawn.assetID);
    const Handle<UnitInfo> original = Assets::Exists(defined.Path())
                                          ? defined.Prototype().GetComponent<UnitInfo>()
                                          : UnitPrefabStore::Instance()->GetUnitByAssetID(spawn.assetID);
    UnitInfo& unit = InstantiateUnit(*original, spawn, {++lastViewId});
    unit.GetComponent<UnitNetworkInstantiateFactory>()->BuildNetworkUnitBasedOnNetworkRole();
    if (const auto agent = unit.GetComponent<UnitAI>(); agent && !unitsFight) agent->DestroyNow();
    return unit;
  }

 private:
  bool unitsFight;
  int lastViewId = 100;
};

}  // namespace

SkillArena::SkillArena(bool unitsFight) {
  const Template lane("maps/lane");
  Instantiate(lane, {.position = Vec3(0, 0, -45)}).GetComponent<PlayerLaneIdentity>()->RegisterAs(0);
  Instantiate(lane, {.position = Vec3(0, 0, 45), .rotation = FromEuler({0, 180, 0})})
      .GetComponent<PlayerLaneIdentity>()
      ->RegisterAs(1);
  spawner = GameObject::Create("Spawner").AddComponent<ArenaSpawner>(unitsFight);
  MatchContext::Current().phase = MatchPhase::Combat;
  MatchContext::Current().wave = 1;
}

std::string SkillArena::Define(std::string_view stats) {
  const std::string id = NextName();
  Assets::Provide(
      "units/data/" + id,
      fmt::format("{{type: UnitData, assetID: {}, maxHP: 1000, defenseType: Physical, {}}}", id, stats));
  Assets::Provide("test/" + id, fmt::format("{{extends: units/base/unit, UnitInfo: {{assetID: {}}}}}", id));
  return id;
}

UnitInfo& SkillArena::Add(UnitFaction faction, Vec3 offset, std::string_view stats) {
  UnitInfo& unit = Place(Define(stats), faction, offset);
  // Starting refills a unit's health, so have that over with.
  World::Current().Step(0);
  return unit;
}

UnitInfo& SkillArena::Place(const std::string& assetID, UnitFaction faction, Vec3 offset) {
  return *spawner->CreateUnit({.assetID = assetID, .position = kCentre + offset, .faction = faction});
}

UnitSkillContainer& SkillArena::Teach(UnitInfo& unit, std::string_view skillFields) {
  return unit.Skills().AddSkill(Make<Skill>(skillFields));
}

}  // namespace vorrak
