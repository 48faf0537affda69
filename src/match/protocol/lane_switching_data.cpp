/*
 * Carries the lane switcher's records from server to clients. Each program's syncer makes itself
 * the shared instance when the network creates it; WriteState sends the whole list, and ReadState
 * replaces the local one.
 */
#include "match/protocol/lane_switching_data.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(LaneSwitchingDataSyncer);

void LaneSwitchingData::Write(BitStream& stream) const {
  stream.Write(username);
  stream.Write(laneID);
  stream.Write(laneLife);
  stream.Write(isUser);
  stream.Write(teamID);
}

// Reads in exactly the order in which Write wrote; a change to one needs the same change in the
// other.
LaneSwitchingData LaneSwitchingData::Read(BitStream& stream) {
  LaneSwitchingData data;
  stream.ReadInto(data.username);
  stream.ReadInto(data.laneID);
  stream.ReadInto(data.laneLife);
  stream.ReadInto(data.isUser);
  stream.ReadInto(data.teamID);
  return data;
}

std::string LaneSwitchingData::ToString() const {
  return fmt::format("Username: {} laneID: {}", username, laneID);
}

void LaneSwitchingDataSyncer::OnNetworkInstantiate() {
  InstanceOf<LaneSwitchingDataSyncer>() = this;
}

void LaneSwitchingDataSyncer::WriteState(BitStream& stream) {
  stream.Write(laneData);
}

void LaneSwitchingDataSyncer::ReadState(BitStream& stream, double) {
  stream.ReadInto(laneData);
  // Raised after the list is filled, so listeners can also use LaneData().
  OnLaneDataUpdated.Raise(laneData);
}

}  // namespace vorrak
