#pragma once

#include "net/network.h"
#include "support/net/world_group.h"
#include "support/units/recording_seams.h"
#include "support/units/sparring_content.h"
#include "units/match_context.h"
#include "units/unit_info.h"

namespace vorrak {

// A server and its clients with four bare lanes and the sparring roster, but no match rules: the test
// spawns the units and sets the phase. Client n plays lane n and watches lane 0; the other lanes are bots'.
// The server is the current world.
class Arena : public WorldGroup {
 public:
  static constexpr LaneId kLanes = 4;

  explicit Arena(int clientCount = 0);

  // A lane reaches 10 to each side of this point and 50 along z.
  static Vec3 LaneCenter(LaneId lane) { return {60.0f * lane, 0, 0}; }

  // In every program, as the match would. `offset` is from the lane's centre.
  UnitInfo& Spawn(const std::string& id, Vec3 offset = {}, LaneId lane = 0);
  void StartCombat();
  void StartBuildPhase();
  // In every program, as a replayed cast would.
  void ApplyMod(const UnitInfo& unit, const std::string& config, const std::string& carrier);

  // A client's copy of a unit; empty once that is gone.
  Handle<UnitInfo> Copy(int client, ViewId id);
  UnitInfo& Copy(int client, const UnitInfo& unit) { return *Copy(client, unit.View().Id()); }
  RecordingPresenter& Presenter(int client) { return clients.at(client)->Get<RecordingPresenter>(); }
  void InEveryWorld(const std::function<void()>& work);

  LoggedWorld& server;
  RecordingAuthority& authority;
  std::vector<LoggedWorld*> clients;

 private:
  World::Scope scope{server};
};

}  // namespace vorrak
