/*
 * Finds the current world's own match context and answers from it and the world's options who
 * decides health and death.
 */
#include "units/match_context.h"

#include "engine/world.h"

namespace vorrak {

MatchContext& MatchContext::Current() {
  return PerWorld<MatchContext>();
}

bool MatchContext::IsServer() {
  return World::Current().options.isServer;
}

bool MatchContext::Decides() {
  return IsServer() || Current().isTrainingRoom;
}

// The authority, the presenter and the event subscribers are left in place.
void MatchContext::Reset() {
  phase = MatchPhase::Undefined;
  wave = 0;
  isTrainingRoom = false;
  heroesWaitToBeSent = false;
  isFightHeld = false;
}

}  // namespace vorrak
