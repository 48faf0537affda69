// Waits for routines, beyond those of engine/task.h.
#pragma once

#include <functional>

#include "engine/event.h"
#include "engine/task.h"

namespace vorrak {

// Does not wait at all for 0 frames.
Task WaitForFrames(int frames);

// These test at once and then every frame, and give up after `timeout` seconds of frame time.
Task WaitUntilWithTimeout(std::function<bool()> predicate, float timeout);
Task WaitWhileWithTimeout(std::function<bool()> predicate, float timeout);

// For the next raise of an event that outlasts the wait. `start` runs once it is being listened to.
template <class... Args>
Task UntilRaised(Event<Args...>& event, std::function<void()> start) {
  Object listener;
  bool wasRaised = false;
  event.Add(listener, [&wasRaised] { wasRaised = true; });
  start();
  co_await Until([&wasRaised] { return wasRaised; });
}

}  // namespace vorrak
