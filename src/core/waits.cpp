#include "core/waits.h"

#include "engine/clock.h"

namespace vorrak {

Task WaitForFrames(int frames) {
  for (int frame = 0; frame < frames; ++frame) co_await NextFrame();
}

Task WaitUntilWithTimeout(std::function<bool()> predicate, float timeout) {
  for (float elapsed = 0; !predicate() && elapsed < timeout; elapsed += Time::Delta()) co_await NextFrame();
}

Task WaitWhileWithTimeout(std::function<bool()> predicate, float timeout) {
  return WaitUntilWithTimeout([predicate = std::move(predicate)] { return !predicate(); }, timeout);
}

}  // namespace vorrak
