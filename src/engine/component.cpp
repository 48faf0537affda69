/*
 * Passes changes to a component on to its scene graph, which runs hooks and removes it.
 */
#include "engine/component.h"

#include "engine/describe.h"
#include "engine/scene_graph.h"

namespace vorrak {

void Component::Describe(Type<Component>& type) {
  type.Method("SetEnabled", &Component::SetEnabled);
}

void Component::SetEnabled(bool enable) {
  // Hooks run only on a real change. Without a host just the flag is set.
  if (std::exchange(enabled, enable) != enable && host) host->graph.RunHooks(*this);
}

void Component::SkipUpdates(bool skips) {
  skipsUpdate = skips;
  if (host) host->graph.NoteSkipped(*this);
}

void Component::Destroy() {
  host->graph.toDestroy.emplace_back(this);
}

void Component::DestroyNow() {
  host->graph.Destroy(*this);
}

}  // namespace vorrak
