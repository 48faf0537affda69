// Waits for routines, beyond those of engine/task.h.
#pragma once

#include <functional>

#include "engine/event.h"
#include "engine/task.h"

namespace vorrak {

// A wait that is asked once a frame whether it is over: by the routine that awaits it, at once and then
// every frame, or by hand through its own question. Each asking counts, so ask once a frame. Used once.
class WaitForFrames {
 public:
  explicit WaitForFrames(int frames) : frames(static_cast<float>(frames)) {}

  bool KeepWaiting() { return ++framesCompleted <= frames; }
  // The same count, asked the other way round.
  bool HasCompletedFrames() { return ++framesCompleted > frames; }
  Wait operator co_await() {
    return Until([this] { return !KeepWaiting(); });
  }

 private:
  float frames;
  int framesCompleted = 0;
};

// Until `predicate` holds, or `timeout` seconds of frame time have been counted, one frame's time at each
// asking. A predicate that holds ends the wait without counting.
class WaitUntilWithTimeout {
 public:
  WaitUntilWithTimeout(std::function<bool()> predicate, float timeout)
      : predicate(std::move(predicate)), timeout(timeout) {}

  bool KeepWaiting();
  bool IsTimedOut();
  Wait operator co_await() {
    return Until([this] { return !KeepWaiting(); });
  }

 private:
  std::function<bool()> predicate;
  float timeout;
  float timeElapsed = 0;
};

// While `predicate` holds, with the same time limit.
class WaitWhileWithTimeout : public WaitUntilWithTimeout {
 public:
  WaitWhileWithTimeout(std::function<bool()> predicate, float timeout)
      : WaitUntilWithTimeout([predicate = std::move(predicate)] { return !predicate(); }, timeout) {}
};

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
