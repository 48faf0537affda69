/*
 * Turns a client's requests into named calls on the "Logic" object's view, all addressed to the
 * server. The request methods return nothing and change no match state here. Connecting and
 * disconnecting go straight to Network instead, and a connection has to exist before the requests
 * can reach a server.
 */
#include "match/protocol/match_network_operations_fascade.h"

#include "content/player/player_loadout_data.h"
#include "core/log.h"
#include "engine/engine.h"
#include "net/network.h"
#include "units/unit_info.h"

namespace vorrak {

VORRAK_TYPE(MatchNetworkOperationsFascade);

// The shared instance is set in Awake, so a later call takes the short way out. Otherwise an
// existing "Logic" is reused, and its view gets the fixed id that lets calls find the same object
// in every program.
MatchNetworkOperationsFascade& MatchNetworkOperationsFascade::BaseInstance() {
  if (const auto& existing = InstanceOf<MatchNetworkOperationsFascade>()) return *existing;
  const Handle<GameObject> found = FindObject("Logic");
  GameObject& logic = found ? *found : GameObject::Create("Logic");
  logic.GetOrAddComponent<NetworkView>().SetId(kLogicViewId);
  return logic.GetOrAddComponent<MatchNetworkOperationsFascade>();
}

void MatchNetworkOperationsFascade::Awake() {
  InstanceOf<MatchNetworkOperationsFascade>() = this;
}

ConnectionError MatchNetworkOperationsFascade::ConnectToGameServer(const std::string& serverIP,
                                                                   int serverPort, const TokenSource& token) {
  Log::Message("Connecting to {}:{}", serverIP, serverPort);
  return Network::Connect(serverIP, serverPort, token);
}

void MatchNetworkOperationsFascade::DisconnectFromGameServer() {
  Network::Disconnect();
}

void MatchNetworkOperationsFascade::RegisterWithMatchServer(const PlayerLoadoutData& loadout) {
  // The string is the call's name on the wire, so it must stay the same on both sides. Several of
  // the names below end in "Callback" where the method's own does not.
  View().Call("RegisterWithMatchServer", To::Server, loadout);
}

void MatchNetworkOperationsFascade::FinishedLoadingScene() {
  View().Call("FinishedLoadingScene", To::Server);
}

void MatchNetworkOperationsFascade::InstantiateGuardian(const std::string& assetID, Vec3 unitPosition,
                                                        Quat unitRotation, bool bypassCost) {
  // The arguments go in this order, and the receiver has to take them in the same one.
  View().Call("InstantiateGuardianCallback", To::Server, assetID, unitPosition, unitRotation, bypassCost);
}

void MatchNetworkOperationsFascade::RegisterMatchUnitUpgraded(const UnitInfo& unit) {
  // The unit is named by its view id, since the server gives its own object and the clients'
  // copies the same one.
  View().Call("RegisterMatchUnitUpgradedCallback", To::Server, unit.View().Id());
}

void MatchNetworkOperationsFascade::RegisterMatchUnitSold(const UnitInfo& unit) {
  View().Call("RegisterMatchUnitSoldCallback", To::Server, unit.View().Id());
}

void MatchNetworkOperationsFascade::UpgradePlasmaProduction() {
  // Carries no lane or account, like the two card calls below.
  View().Call("UpgradePlasmaProductionCallback", To::Server);
}

void MatchNetworkOperationsFascade::RegisterMatchDefensiveCardUse() {
  View().Call("RegisterMatchDefensiveCardUseCallback", To::Server);
}

void MatchNetworkOperationsFascade::RegisterMatchOffensiveCardUse() {
  View().Call("RegisterMatchOffensiveCardUseCallback", To::Server);
}

void MatchNetworkOperationsFascade::SetUnitSendRateForLane(LaneId laneId, int sendRate) {
  // The lane is passed along unchecked, as is the rate.
  View().Call("SetUnitSendRateForLane", To::Server, laneId, sendRate);
}

void MatchNetworkOperationsFascade::GrantOnboardingBonusResources(int gold, int plasmaCharges) {
  View().Call("GrantOnboardingBonusResources", To::Server, gold, plasmaCharges);
}

void MatchNetworkOperationsFascade::BuildPhaseTimerAdjustment(float seconds) {
  View().Call("BuildPhaseTimerAdjustment", To::Server, seconds);
}

void MatchNetworkOperationsFascade::AdjustResistanceLossMultiplier(float multiplier) {
  View().Call("AdjustResistanceLossMultiplier", To::Server, multiplier);
}

void MatchNetworkOperationsFascade::AdjustUnitHealth(int lane, UnitFaction faction, float healthMultiplier) {
  // Lane is a plain int here, not a LaneId, so the receiver must read an int.
  View().Call("AdjustUnitHealth", To::Server, lane, faction, healthMultiplier);
}

void MatchNetworkOperationsFascade::PauseUnitsServer() {
  // Pausing and unpausing are two separate calls without arguments, not one call with a flag.
  View().Call("PauseUnitsServer", To::Server);
}

void MatchNetworkOperationsFascade::UnpauseUnitsServer() {
  View().Call("UnpauseUnitsServer", To::Server);
}

}  // namespace vorrak
