#pragma once

#include <vector>

#include "engine/game_object.h"

namespace vorrak {

class Control;
struct PlacedWidget;

// Routes the mouse and the fingers to widgets, before the updates of each frame.
class Pointers {
 public:
  // The topmost object with a solid widget at that pixel.
  static Handle<GameObject> HitTest(Vec2 point);
  // The object that a press there would go to.
  static Handle<GameObject> PressTarget(Vec2 point);
  // The same against an arrangement of the screen already made, for many points at once.
  static Handle<GameObject> HitTest(const std::vector<PlacedWidget>& screen, Vec2 point);
  static Handle<GameObject> PressTarget(const std::vector<PlacedWidget>& screen, Vec2 point);
  // The object that a press on this one goes to: itself or the nearest one above it that takes presses.
  static Handle<GameObject> PressTargetOf(Handle<GameObject> object);
  // For a finger's id or kMousePointer. A finger counts up to the frame in which it lifts.
  static bool IsOverInterface(int pointerId);

  static Handle<Control> Focused();
  static void SetFocus(Handle<Control> control);

  // Called by the first canvas of a world.
  static void StartRouting();
};

}  // namespace vorrak
