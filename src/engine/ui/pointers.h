#pragma once

#include "engine/game_object.h"

namespace vorrak {

class Control;

// Routes the mouse and the fingers to widgets, before the updates of each frame.
class Pointers {
 public:
  // The topmost object with a solid widget at that pixel.
  static Handle<GameObject> HitTest(Vec2 point);
  // The object that a press there would go to.
  static Handle<GameObject> PressTarget(Vec2 point);
  // For a finger's id or kMousePointer. A finger counts up to the frame in which it lifts.
  static bool IsOverInterface(int pointerId);

  static Handle<Control> Focused();
  static void SetFocus(Handle<Control> control);

  // Called by the first canvas of a world.
  static void StartRouting();
};

}  // namespace vorrak
