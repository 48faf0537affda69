#pragma once

#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

// A reaction that the scene defines, as something that can be handed to a dialog or a controller.
class EventHookComponent : public Component {
 public:
  static void Describe(Type<EventHookComponent>& type);

  SceneEvent& Handlers() { return handlers; }
  void Invoke() { handlers.Raise(); }

 private:
  SceneEvent handlers;
};

}  // namespace vorrak
