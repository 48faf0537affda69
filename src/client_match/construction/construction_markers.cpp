/*
 * Sends a dot's request for a unit and settles it by watching the spot. BuildUnit reserves the
 * footprint and sets a deadline; on later updates the dot registers the unit it finds there, or
 * undoes the request when time is up. An upgrade takes the same path through AwaitReplacementOf,
 * but looks for a unit only once the old one is gone.
 */
#include "client_match/construction/construction_markers.h"

#include "client_match/model/prototype_logic.h"
#include "core/log.h"
#include "engine/draw/renderer.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "match/protocol/match_network_operations_fascade.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr float kNetRadius = 0.5f;
constexpr double kSecondsToAnswer = 3;

}  // namespace

VORRAK_TYPE(ConstructionGridMarker);
VORRAK_TYPE(ConstructionPointMarker);

Quat OwnTeamFacing() {
  return PrototypeLogic::PlayerMatchData()->TeamID() == TEAM_ID::TeamB ? AngleAxis(180, kUp) : Quat();
}

std::vector<Vec3> ShownConstructionDots(DotOrder order) {
  std::vector<Vec3> dots;
  for (const Handle<ConstructionPointMarker>& dot : FindComponents<ConstructionPointMarker>()) {
    const Handle<Renderer> look = dot->GetComponent<Renderer>();
    // HideAllMarkers turns off the renderer and leaves the object active, so both are asked.
    if (dot->Host().IsActive() && look && look->IsEnabled()) dots.push_back(dot->Host().Position());
  }
  if (dots.empty() || order == DotOrder::Grid) return dots;
  Vec3 middle(0);
  for (const Vec3& dot : dots) middle += dot / static_cast<float>(dots.size());
  // Dots at 0, 2 and 4 on a line have their middle at 2, so that one comes first.
  std::ranges::sort(dots, {}, [&](const Vec3& dot) { return glm::distance(dot, middle); });
  return dots;
}

Vec3 WhereAHandTaps(const UnitInfo& unit) {
  constexpr float kOfItsHeight = 0.75f;
  return unit.Position() + kUp * (unit.GetUnitHeight() * kOfItsHeight);
}

bool ConstructionPointMarker::BuildUnit(const UnitData& unitData, Vec3 buildPosition,
                                        Handle<GameObject> unitHolo, bool bypassCost,
                                        const std::optional<std::string>& skinPrefabId) {
  // Both refusals come before anything is sent or reserved, and leave the hologram to the caller.
  if (const Handle<UnitInfo> standing = CastNetForUnits()) {
    Log::Message("Unit {} is in the same place one was told to be created at.", standing->Host().Name());
    return false;
  }
  if (!bypassCost && PrototypeLogic::PlayerMatchData()->CurrentGoldAcquired() < unitData.goldCost) {
    Log::Message("Attempted to create {}, not enough gold.", unitData.unitName);
    return false;
  }
  const std::string id = skinPrefabId.value_or(unitData.assetID);
  Log::Message("Instatiating: {}", id);
  MatchNetworkOperationsFascade::BaseInstance().InstantiateGuardian(id, buildPosition, OwnTeamFacing(),
                                                                    bypassCost);
  GridManager->PreRegisterUnitAtCell(footprint);
  GridManager->HideAllMarkers();
  // With no replaced unit this counts as a new one. Made at 100 seconds, it is undone on the first
  // update after 103 if no unit is found.
  request = {.hologram = std::move(unitHolo), .deadline = Time::Real() + kSecondsToAnswer};
  return true;
}

void ConstructionPointMarker::AwaitReplacementOf(UnitInfo& oldUnit) {
  request = {.replaced = oldUnit, .deadline = Time::Real() + kSecondsToAnswer};
}

void ConstructionPointMarker::UndoRequest() {
  if (!request) return;
  // Read now, as EndRequest wipes the request.
  const bool wasNewUnit = !request->replaced;
  if (request->replaced) {
    GridManager->RegisterUnitAtCells(*request->replaced, footprint);
  } else {
    GridManager->ReleaseCells(footprint);
  }
  EndRequest();
  // Comes last, so that listeners find the cells free and the request gone.
  if (wasNewUnit) GridManager->RequestDropped.Raise();
}

Handle<UnitInfo> ConstructionPointMarker::CastNetForUnits() const {
  for (const Handle<Collider>& collider : Physics::OverlapSphere(Position(), kNetRadius)) {
    const GameObject& object = collider->Host();
    // A hologram is a copy of a unit's object, so its name has to tell it apart.
    if (object.Tag() == "Unit" && !Contains(object.Name(), kHologramName))
      return object.GetComponent<UnitInfo>();
  }
  return {};
}

void ConstructionPointMarker::Update() {
  if (!request) return;
  // While the old unit stands, it would be caught in the net and taken for its own replacement.
  if (const Handle<UnitInfo> unit = request->replaced ? nullptr : CastNetForUnits()) {
    GridManager->RegisterUnitAtCells(*unit, footprint);
    EndRequest();
  } else if (Time::Real() > request->deadline) {
    UndoRequest();
  }
}

void ConstructionPointMarker::EndRequest() {
  if (request->hologram) request->hologram->Destroy();
  request.reset();
}

}  // namespace vorrak
