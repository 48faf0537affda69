#pragma once

#include <cstdint>

#include "engine/component.h"

namespace vorrak {

// Reports a change of the viewed lane one frame after a control or a clip has asked for it.
class LaneSwitchController : public Component {
 public:
  static void Describe(Type<LaneSwitchController>& type);

  void TransitionToLane(std::int8_t laneID);
  // Drops the transitions that have not been reported yet.
  void FreezeTransitionToLane();

  Event<std::int8_t> TransitionToLaneFinishEvent;

 private:
  Task TransitionToLaneCoroutine(std::int8_t laneID);
};

}  // namespace vorrak
