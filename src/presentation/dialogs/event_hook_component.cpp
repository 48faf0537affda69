/*
 * Gives the type system the handler list, and the call that raises it, by name.
 */
#include "presentation/dialogs/event_hook_component.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(EventHookComponent);

void EventHookComponent::Describe(Type<EventHookComponent>& type) {
  type.Field("handlers", &EventHookComponent::handlers).Method("Invoke", &EventHookComponent::Invoke);
}

}  // namespace vorrak
