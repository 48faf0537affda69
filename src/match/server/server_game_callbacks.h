#pragma once

#include <string>

#include "engine/type_info.h"
#include "match/server/match_component.h"

namespace vorrak {

// Receives the players' requests about their gold and units. Each acts for the sender's own player, whatever
// the message says, and one from a connection without a player is dropped.
class ServerGameCallbacks : public MatchComponent {
 public:
  static void Describe(Type<ServerGameCallbacks>& type);

 private:
  void InstantiateGuardianCallback(const std::string& assetID, Vec3 position, Quat rotation, bool bypassCost,
                                   const CallInfo& call);
  void RegisterMatchUnitUpgradedCallback(ViewId unitId, const CallInfo& call);
  void RegisterMatchUnitSoldCallback(ViewId unitId, const CallInfo& call);
  void NetworkDestroyGameObjectCallback(ViewId unitId, const CallInfo& call);
  void UpgradePlasmaProductionCallback(const CallInfo& call);
  void RegisterMatchDefensiveCardUseCallback(const CallInfo& call);
  void RegisterMatchOffensiveCardUseCallback(const CallInfo& call);
  void RequestPlayerInfo(const std::string& accountID, const CallInfo& call);
  // A request is answered at once, so there is nothing left to stop.
  void StopRequest(const std::string&) {}
};

}  // namespace vorrak
