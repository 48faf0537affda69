#pragma once

#include <string>
#include <vector>

#include "content/team_id.h"
#include "net/network_view.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

// What the lane switcher shows of one lane.
struct LaneSwitchingData {
  void Write(BitStream& stream) const;
  static LaneSwitchingData Read(BitStream& stream);
  std::string ToString() const;
  bool operator==(const LaneSwitchingData&) const = default;

  std::string username = "none";
  LaneId laneID = kNoLane;
  // From 0 to 1, and always 1 in a build phase.
  float laneLife = 0;
  // Left to the receiver to work out.
  bool isUser = false;
  TEAM_ID teamID = TEAM_ID::Undefined;
};

// Streams every lane's record to the clients. The server makes it once all players are in, and from then on
// it is each program's `InstanceOf<LaneSwitchingDataSyncer>()`.
class LaneSwitchingDataSyncer : public NetworkComponent {
 public:
  // By lane id. Empty on a client until the first state has arrived.
  const std::vector<LaneSwitchingData>& LaneData() const { return laneData; }
  void SetLaneData(std::vector<LaneSwitchingData> records) { laneData = std::move(records); }

  // On clients, whenever a record has changed.
  Event<std::vector<LaneSwitchingData>> OnLaneDataUpdated;

 private:
  void OnNetworkInstantiate() override;
  void WriteState(BitStream& stream) override;
  void ReadState(BitStream& stream, double sentAt) override;

  std::vector<LaneSwitchingData> laneData;
};

}  // namespace vorrak
