#pragma once

#include "engine/type_info.h"
#include "match/server/match_component.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

// Sends each client the units of the lane that it looks at often, and all others seldom.
class UnitSendRates : public MatchComponent {
 public:
  static void Describe(Type<UnitSendRates>& type);

  // Every client looks at its own lane again.
  static void ResetUnitSendRate();

 private:
  void SetUnitSendRateForLane(LaneId laneId, int sendRate, const CallInfo& call);
};

}  // namespace vorrak
