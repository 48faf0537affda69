#pragma once

#include <string>

#include "net/connection.h"
#include "net/network_view.h"

namespace vorrak {

class UnitInfo;
struct PlayerLoadoutData;
enum class UnitFaction;

// The severity that travels with "ServerDebugLog".
enum class RemoteLogType { Error, Assert, Warning, Message, Exception };
VORRAK_ENUM(RemoteLogType, Error, Assert, Warning, Message, Exception)

// Why a match server turned a player's registration away, with "LoadoutRefused", just before it closes the
// link.
enum class LoadoutRefusal { InventoryUnread, NoHeroOwned };
VORRAK_ENUM(LoadoutRefusal, InventoryUnread, NoHeroOwned)

// Everything that a client asks of the match itself; docs/match-protocol.md lists the calls both ways.
// It sits on "Logic", the object that has view 1 in every program.
class MatchNetworkOperationsFascade : public NetworkComponent {
 public:
  static constexpr ViewId kLogicViewId{1};

  // Adds one to "Logic" when there is none, making that object and its view too if need be.
  static MatchNetworkOperationsFascade& BaseInstance();

  ConnectionError ConnectToGameServer(const std::string& serverIP, int serverPort,
                                      const TokenSource& token = {});
  void DisconnectFromGameServer();
  void RegisterWithMatchServer(const PlayerLoadoutData& loadout);
  void FinishedLoadingScene();

  // Also places the bastion and the hero. Only the hero's cost is ever waived.
  void InstantiateGuardian(const std::string& assetID, Vec3 unitPosition, Quat unitRotation, bool bypassCost);
  void RegisterMatchUnitUpgraded(const UnitInfo& unit);
  void RegisterMatchUnitSold(const UnitInfo& unit);
  void UpgradePlasmaProduction();
  void RegisterMatchDefensiveCardUse();
  void RegisterMatchOffensiveCardUse();
  // Movement records a second, for the units now in that lane.
  void SetUnitSendRateForLane(std::int8_t laneId, int sendRate);

  // The server heeds these only in a tutorial or a local match with one human.
  void GrantOnboardingBonusResources(int gold, int plasmaCharges);
  void BuildPhaseTimerAdjustment(float seconds);
  void AdjustResistanceLossMultiplier(float multiplier);
  // A negative lane stands for all of them.
  void AdjustUnitHealth(int lane, UnitFaction faction, float healthMultiplier);
  void PauseUnitsServer();
  void UnpauseUnitsServer();

 private:
  void Awake() override;
};

}  // namespace vorrak
