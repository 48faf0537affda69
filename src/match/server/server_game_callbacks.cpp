/*
 * Takes calls from clients, finds the sender's player through the connection in CallInfo and hands
 * the work to GuardianEconomy or to the player. Requests to place, upgrade or sell are dropped
 * during combat; the others have no phase test. A request dropped here gets no reply, and
 * RequestPlayerInfo is the only handler that sends an answer itself.
 */
#include "match/server/server_game_callbacks.h"

#include "core/math_helpers.h"
#include "engine/engine.h"
#include "match/flow/guardian_economy.h"
#include "match/server/network_game_server.h"
#include "units/match_context.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// A person builds, upgrades and sells only in the build phase, which lasts through the charge after its
// deadline: what comes in a fight is dropped, as a build that the gold does not cover is. What a game asks
// for before the first phase, its bastion and its hero, is not held back. Bots build through the economy
// itself.
bool IsFighting() {
  return MatchContext::Current().phase == MatchPhase::Combat;
}

}  // namespace

VORRAK_TYPE(ServerGameCallbacks);

void ServerGameCallbacks::Describe(Type<ServerGameCallbacks>& type) {
  using Self = ServerGameCallbacks;
  // The strings are the names that clients call by, so changing one breaks the callers although
  // the code here still compiles.
  type.Call("InstantiateGuardianCallback", &Self::InstantiateGuardianCallback, From::Client)
      .Call("RegisterMatchUnitUpgradedCallback", &Self::RegisterMatchUnitUpgradedCallback, From::Client)
      .Call("RegisterMatchUnitSoldCallback", &Self::RegisterMatchUnitSoldCallback, From::Client)
      .Call("NetworkDestroyGameObjectCallback", &Self::NetworkDestroyGameObjectCallback, From::Client)
      .Call("UpgradePlasmaProductionCallback", &Self::UpgradePlasmaProductionCallback, From::Client)
      .Call("RegisterMatchDefensiveCardUseCallback", &Self::RegisterMatchDefensiveCardUseCallback,
            From::Client)
      .Call("RegisterMatchOffensiveCardUseCallback", &Self::RegisterMatchOffensiveCardUseCallback,
            From::Client)
      .Call("RequestPlayerInfo", &Self::RequestPlayerInfo, From::Client)
      .Call("StopRequest", &Self::StopRequest, From::Client);
}

void ServerGameCallbacks::InstantiateGuardianCallback(const std::string& assetID, Vec3 position,
                                                      Quat rotation, bool bypassCost, const CallInfo& call) {
  if (IsFighting()) return;
  if (Player* player = Server().GetPlayer(call.sender)) {
    Sibling<GuardianEconomy>().InstantiateGuardian(*player, assetID, position, rotation, bypassCost);
  }
}

void ServerGameCallbacks::RegisterMatchUnitUpgradedCallback(ViewId unitId, const CallInfo& call) {
  if (IsFighting()) return;
  Player* player = Server().GetPlayer(call.sender);
  // The id comes from the message and may name nothing, or something that is not a unit, so the
  // lookup can give null; both pointers are tested before use.
  const auto unit = NetworkView::FindComponent<UnitInfo>(unitId);
  if (player && unit) Sibling<GuardianEconomy>().RegisterMatchUnitUpgraded(*player, *unit);
}

void ServerGameCallbacks::RegisterMatchUnitSoldCallback(ViewId unitId, const CallInfo& call) {
  if (IsFighting()) return;
  Player* player = Server().GetPlayer(call.sender);
  const auto unit = NetworkView::FindComponent<UnitInfo>(unitId);
  if (player && unit) Sibling<GuardianEconomy>().RegisterMatchUnitSold(*player, *unit);
}

// Has no phase test, so a request to discard a unit is passed on in combat as well.
void ServerGameCallbacks::NetworkDestroyGameObjectCallback(ViewId unitId, const CallInfo& call) {
  const Player* player = Server().GetPlayer(call.sender);
  const auto unit = NetworkView::FindComponent<UnitInfo>(unitId);
  if (player && unit) GuardianEconomy::Discard(*player, *unit);
}

void ServerGameCallbacks::UpgradePlasmaProductionCallback(const CallInfo& call) {
  // Catalog() throws until the content has loaded, and is reached only when the sender has a
  // player.
  if (Player* player = Server().GetPlayer(call.sender)) player->UpgradePlasmaProduction(Catalog());
}

void ServerGameCallbacks::RegisterMatchDefensiveCardUseCallback(const CallInfo& call) {
  if (Player* player = Server().GetPlayer(call.sender)) {
    // The sum is held at the 16-bit limit: one more card at 32767 leaves 32767 instead of wrapping
    // to a negative count.
    player->defensiveCardsUsed = SaturateToInt16(player->defensiveCardsUsed + 1);
  }
}

void ServerGameCallbacks::RegisterMatchOffensiveCardUseCallback(const CallInfo& call) {
  if (Player* player = Server().GetPlayer(call.sender)) {
    // Kept apart from the defensive count, with the same limit.
    player->offensiveCardsUsed = SaturateToInt16(player->offensiveCardsUsed + 1);
  }
}

void ServerGameCallbacks::RequestPlayerInfo(const std::string& accountID, const CallInfo& call) {
  const Player* asker = Server().GetPlayer(call.sender);
  // The asker must name its own account; a mismatch, like a connection without a player, gets no
  // answer.
  if (!asker || asker->playerAccountID != accountID) return;
  std::vector<BitStream> records;
  // Every other participant is written to a stream of its own, bots included: with four in the
  // match the asker gets three records, and alone it gets an empty list.
  for (const auto& player : Server().PlayersInCurrentMatch()) {
    if (player.get() != asker) player->ManualSerialize(records.emplace_back());
  }
  View().Call("UpdatePlayerList", call.sender, records);
}

}  // namespace vorrak
