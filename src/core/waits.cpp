/*
 * Counts one frame's time towards the limit at each asking; only KeepWaiting looks at the
 * predicate.
 */
#include "core/waits.h"

#include "engine/clock.h"

namespace vorrak {

bool WaitUntilWithTimeout::KeepWaiting() {
  if (predicate()) return false;
  timeElapsed += Time::Delta();
  return timeElapsed < timeout;
}

bool WaitUntilWithTimeout::IsTimedOut() {
  timeElapsed += Time::Delta();
  return timeElapsed >= timeout;
}

}  // namespace vorrak
