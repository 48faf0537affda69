/*
 * Holds back the report of a lane change for one frame, in a named routine that can be stopped
 * until then.
 */
#include "match/lanes/lane_switch_controller.h"

#include "engine/engine.h"

namespace vorrak {
namespace {

// Starting and stopping must use the same name, or a freeze would not find the waiting routines.
constexpr std::string_view kTransition = "TransitionToLaneCoroutine";

}  // namespace

VORRAK_TYPE(LaneSwitchController);

void LaneSwitchController::Describe(Type<LaneSwitchController>& type) {
  type.Method("TransitionToLane", &LaneSwitchController::TransitionToLane)
      .Method("FreezeTransitionToLane", &LaneSwitchController::FreezeTransitionToLane);
}

void LaneSwitchController::TransitionToLane(std::int8_t laneID) {
  StartRoutine(kTransition, TransitionToLaneCoroutine(laneID));
}

void LaneSwitchController::FreezeTransitionToLane() {
  StopRoutines(kTransition);
}

Task LaneSwitchController::TransitionToLaneCoroutine(std::int8_t laneID) {
  // A freeze can take effect only during this wait, because the event follows without another
  // pause.
  co_await NextFrame();
  TransitionToLaneFinishEvent.Raise(laneID);
}

}  // namespace vorrak
