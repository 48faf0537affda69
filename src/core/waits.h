// Waits for routines, beyond those of engine/task.h.
#pragma once

#include <functional>

#include "engine/task.h"

namespace vorrak {

// Does not wait at all for 0 frames.
Task WaitForFrames(int frames);

// These test at once and then every frame, and give up after `timeout` seconds of frame time.
Task WaitUntilWithTimeout(std::function<bool()> predicate, float timeout);
Task WaitWhileWithTimeout(std::function<bool()> predicate, float timeout);

}  // namespace vorrak
