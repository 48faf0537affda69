#pragma once

#include <string>

#include "match/server/match_component.h"

namespace vorrak {

class Player;
class UnitInfo;
struct PlayerLoadoutData;

// What players spend their gold on: placing, upgrading and selling units. Humans and bots come through the
// same checks, and a refused request changes nothing.
class GuardianEconomy : public MatchComponent {
 public:
  static void Describe(Type<GuardianEconomy>& type);

  // Takes a guardian of the lowest tier, the loadout's hero once, and the bastion once. The bastion always
  // stands on its lane's own spot, facing up the lane. Only the hero's cost can be bypassed.
  Handle<UnitInfo> InstantiateGuardian(Player& player, const std::string& assetID, Vec3 position,
                                       Quat rotation, bool bypassCost = false);
  // Does nothing for a lane that has one.
  void PlaceBastion(Player& player);

  // These three take only a guardian that the player has built. The first gives its replacement.
  Handle<UnitInfo> RegisterMatchUnitUpgraded(Player& player, UnitInfo& unit);
  void RegisterMatchUnitSold(Player& player, UnitInfo& unit);
  // Without a refund.
  static void Discard(const Player& player, UnitInfo& unit);

 private:
  bool IsOpen() const;
  static bool MayPlace(const Player& player, const UnitInfo& original, const std::string& assetID);
  static bool IsInLoadout(const PlayerLoadoutData& loadout, const UnitInfo& original,
                          const std::string& assetID);
  UnitInfo& Create(const Player& player, const std::string& assetID, Vec3 position, Quat rotation);

  std::string bastionAssetID;
};

}  // namespace vorrak
