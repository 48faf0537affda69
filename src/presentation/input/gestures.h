// Recognisers of taps, drags and swipes. They know nothing of the game, and are switched off by being
// disabled. Positions are screen pixels.
#pragma once

#include "engine/component.h"
#include "engine/input/input.h"

namespace vorrak {

// Reads the fingers, and on a desktop also the left mouse button.
class Gesture : public Component {
 protected:
  // Whether either axis of the way from the start reaches that many pixels.
  bool HasTravelled(Vec2 position, float pixels) const;

  // All fingers share it: the last that began is the reference for every later end.
  Vec2 startPos;

 private:
  void Update() final;
  virtual void HandleTouch(const Touch& touch) = 0;
  virtual void HandleMouse() = 0;
};

class TapGesture : public Gesture {
 public:
  static void Describe(Type<TapGesture>& type);

  // With the position and the finger, which is kMousePointer for the mouse.
  Event<Vec2, int> TapReceived;
  // Only with `IsTouch`.
  Event<Vec2, int> TapEnded;

  // A finger must stay below this on both axes. 0 allows any distance, as the mouse always does.
  float maxTapDistance = 10;
  // Reports at the press instead of the release.
  bool IsTouch = false;
  float minTimeBetweenTouches = 0;
  bool DenyTouchOverGUI = false;

 private:
  void HandleTouch(const Touch& touch) override;
  void HandleMouse() override;
  bool IsDenied(int pointerId) const;
  void Report(Vec2 position, int pointerId);

  double nextFire = 0;
};

// A straight stroke across the screen.
struct DragGestureArgs {
  DragGestureArgs(Vec2 start, Vec2 end);

  // From the end back to the start, of length 1.
  Vec2 directionFromStartPosition;
  float distance;
  Vec2 startPosition;
  Vec2 endPosition;
};

using SwipeGestureArgs = DragGestureArgs;

class DragGesture : public Gesture {
 public:
  static void Describe(Type<DragGesture>& type);

  // In every frame of a drag: while a finger moves, or while the mouse is held.
  Event<DragGestureArgs> DragStarted;
  // Not for a drag that came back to its start.
  Event<Vec2> DragEnded;

  float minimumDragDistance = 10;

 private:
  void HandleTouch(const Touch& touch) override;
  void HandleMouse() override;
  void ProcessDrag(Vec2 position);
  void ProcessDragEnd(Vec2 position);

  bool wasPressed = false;
};

class SwipeGesture : public Gesture {
 public:
  static void Describe(Type<SwipeGesture>& type);

  Event<SwipeGesture&, SwipeGestureArgs> SwipeReceived;

  float minimumSwipeDistance = 10;

 private:
  void HandleTouch(const Touch& touch) override;
  void HandleMouse() override;
  void HandleSwipeEnd();

  Vec2 endPos;
  bool wasHeldDown = false;
};

// Reports where a first touch begins.
class TouchGesture : public Gesture {
 public:
  Event<Vec2> TouchReceived;

 private:
  void HandleTouch(const Touch& touch) override;
  void HandleMouse() override;
};

}  // namespace vorrak
