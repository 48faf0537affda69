/*
 * Helpers that reach into a running match. Those that read or change the server's state enter its
 * world first, because lookups such as FindComponent work on the current world. Place instead goes
 * through a player's own world and sends a request, as a client would.
 */
#include "match/match_fixture.h"

#include "content/content_manager.h"
#include "match/lanes/unit_combat_spawner.h"

namespace vorrak {

// The cast selects the vector's count-and-value constructor; a plain int would be a narrowing
// error inside the braces. The count must not be negative, or it would wrap to a huge size.
std::vector<std::vector<std::vector<std::string>>> LoneGrubs(int waves) {
  return {static_cast<std::size_t>(waves), {{kGrub}}};
}

Player& PlayerOn(TestMatch& match, LaneId lane) {
  const World::Scope scope(match.server);
  return *MatchContext::Authority()->GetPlayer(lane);
}

Lane::Units UnitsNamed(TestMatch& match, LaneId lane, std::string_view assetID) {
  const World::Scope scope(match.server);
  // The filter erases from this local list, so the lane keeps its units.
  Lane::Units units = LaneUtility::Get(lane)->GetUnits();
  std::erase_if(units, [&](const auto& unit) { return unit->assetID != assetID; });
  return units;
}

const UnitData& DataOf(TestMatch& match, std::string_view assetID) {
  const World::Scope scope(match.server);
  return *ContentManager::GetUnitDataByAssetID(assetID);
}

UnitInfo& SendAttacker(TestMatch& match, LaneId lane, const std::string& assetID, Vec3 local) {
  const World::Scope scope(match.server);
  return *FindComponent<UnitCombatSpawner>()->CreateUnit(
      {.assetID = assetID,
       .position = LaneUtility::Get(lane)->LaneObj->TransformPoint(local),
       .playerLaneID = lane,
       .ownerLaneID = lane,
       .waveSpawned = ServerGameLogic::Wave(),
       .faction = UnitFaction::Attacker,
       .isVoid = true});
}

void EndWith(TestMatch& match, TEAM_ID winner) {
  const World::Scope scope(match.server);
  // This does not step the match, so the caller must run it on before looking for results.
  FindComponent<ServerGameLogic>()->EndMatch(winner);
}

int CountLogged(const LoggedWorld& world, std::string_view text) {
  return static_cast<int>(
      std::ranges::count_if(world.Lines(), [&](const auto& line) { return Contains(line, text); }));
}

// Returns nothing about the outcome; a caller that needs to know whether the guardian was built
// must look at the server's units.
void Place(TestMatch& match, const MatchSeat& seat, const std::string& assetID, Vec3 local, bool bypassCost) {
  const Vec3 position = In(seat.world, [&] { return seat->InOwnLane(local); });
  Send(match, seat, "InstantiateGuardianCallback", assetID, position, Quat(), bypassCost);
}

}  // namespace vorrak
