/*
 * Runs a timed step function as a routine on a host object. The settings, the flags and the list
 * of started routines sit in one shared state, which copies of the lerper and the running routine
 * hold together. Start adds a run to the list, and Stop ends the runs in it.
 */
#include "presentation/observered_lerper.h"

#include <vector>

#include "engine/clock.h"

namespace vorrak {

struct ObserveredLerper::State {
  Handle<Object> host;
  Settings settings;
  std::vector<Routine> runs;
  bool started = false;
  bool finished = false;
};

ObserveredLerper::ObserveredLerper(Object& host, Settings settings)
    : state(new State{host, std::move(settings)}) {}

ObserveredLerper& ObserveredLerper::Start() {
  if (state) state->runs.push_back(state->host->StartRoutine(Run(state)));
  return *this;
}

void ObserveredLerper::Stop() {
  if (!state) return;
  // The list is emptied before the runs are stopped, so the loop works on a list that nothing else
  // can change.
  for (Routine& run : std::exchange(state->runs, {})) run.Stop();
}

bool ObserveredLerper::Started() const {
  return state && state->started;
}

bool ObserveredLerper::Finished() const {
  return state && state->finished;
}

// Takes the shared pointer by value: the routine then keeps the state, and the `settings`
// reference into it, alive even when the lerper itself is gone.
Task ObserveredLerper::Run(std::shared_ptr<State> state) {
  const Settings& settings = state->settings;
  co_await NextFrame();
  co_await NextFrame();
  state->finished = false;
  state->started = true;
  if (settings.startDelay > 0) co_await Seconds(settings.startDelay);
  if (settings.startAction) settings.startAction();
  // With a duration of 1 and frames of 0.4, the steps get 0.4, 0.8 and 1.2. A duration of 0 gives
  // no step, yet both actions still run.
  for (float clock = 0; clock < settings.duration;) {
    clock += Time::Delta();
    const float progress = clock / settings.duration;
    if (settings.step) settings.step(settings.curve ? settings.curve->Evaluate(progress) : progress);
    co_await NextFrame();
  }
  if (settings.endDelay > 0) co_await Seconds(settings.endDelay);
  // Runs before the flag is set, so Finished is still false inside the end action.
  if (settings.endAction) settings.endAction();
  state->finished = true;
}

}  // namespace vorrak
