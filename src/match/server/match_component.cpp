/*
 * Finds the match server's shared objects through their InstanceOf slots and dereferences them
 * without a test, so each slot must be filled before its accessor is called; the waves and the
 * catalog are reached through the game logic.
 */
#include "match/server/match_component.h"

#include "engine/world.h"
#include "match/flow/server_game_logic.h"
#include "match/server/network_game_server.h"
#include "match/server/server_match_network_operations_fascade.h"

namespace vorrak {

ServerGameLogic& MatchComponent::Logic() {
  return *InstanceOf<ServerGameLogic>();
}

NetworkGameServer& MatchComponent::Server() {
  return *InstanceOf<NetworkGameServer>();
}

ServerMatchNetworkOperationsFascade& MatchComponent::Clients() {
  return *InstanceOf<ServerMatchNetworkOperationsFascade>();
}

EnemyWaveSpawner& MatchComponent::Waves() {
  return Logic().WaveSpawner();
}

const EconomyCatalog& MatchComponent::Catalog() {
  return Logic().Economy();
}

}  // namespace vorrak
