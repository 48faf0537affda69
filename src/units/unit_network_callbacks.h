#pragma once

#include <string>

#include "net/network_view.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

class UnitSkillContainer;

// Completes a new unit for the program that it is in. The original walks and fights; a copy only shows.
class UnitNetworkInstantiateFactory : public NetworkComponent {
 public:
  void BuildNetworkUnitBasedOnNetworkRole();
  // Heroes steer themselves, and bastions stand still.
  void CreateNetworkUnitRoleOwner();
};

// Receives what the server's units announce. The server hears its own casts here too, so every program
// runs each one with the same seed and target.
class UnitNetworkCallbacks : public NetworkComponent {
 public:
  static void Describe(Type<UnitNetworkCallbacks>& type);

 private:
  void NetGameBuildUnitBasedOnRoleCallback(LaneId lane);
  void CastSkillCallback(const std::string& skillId, int seed, ViewId targetId);
  void CastSkillAtPositionCallback(const std::string& skillId, int seed, Vec3 point);
  void ShowCast(const std::string& skillId, const Handle<UnitSkillContainer>& skill, Vec3 towards);
  void VoidDeath();
};

}  // namespace vorrak
