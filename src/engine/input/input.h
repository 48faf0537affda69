// Mouse, touches and keys. Positions are screen pixels with the origin at the bottom left.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/event.h"
#include "engine/input/keys.h"
#include "engine/math.h"

namespace vorrak {

// The pointer id of the mouse. Fingers count from 0.
inline constexpr int kMousePointer = -1;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;
  // Since the previous frame.
  Vec2 delta;
};

// What an input field takes: typed text, or else a key that went down or repeated.
struct Keystroke {
  std::string text;
  Key key = Key::Escape;
  bool withShift = false;
  bool withControl = false;
};

// The state of this frame. "Down" and "Up" hold for the one frame of the change.
class Input {
 public:
  static Vec2 MousePosition();
  static bool MouseDown(MouseButton button = MouseButton::Left);
  static bool MouseHeld(MouseButton button = MouseButton::Left);
  static bool MouseUp(MouseButton button = MouseButton::Left);
  // Notches turned; positive is away from the player.
  static float Wheel();

  // In the order in which they began. A finger is listed for the last time in the frame that it lifts.
  static std::span<const Touch> Touches();
  // Of a finger that is listed, or of the mouse.
  static std::optional<Vec2> PointerPosition(int pointerId);
  // Whether a finger or the left button came down in this frame, wherever it did.
  static bool PressBegan();

  // While an input field has the keyboard, these three are false for every key.
  static bool KeyDown(Key key);
  static bool KeyHeld(Key key);
  static bool KeyUp(Key key);

  static std::span<const Keystroke> Keystrokes();
  static bool IsTyping();
  static void SetTyping(bool typing);

  static std::string Clipboard();
  static void SetClipboard(std::string text);
};

// Where a window or a scripted player puts input. It shows in the next frame; a second change of one
// button, key or finger waits a frame more, so that even the briefest tap is seen.
class InputFeed {
 public:
  static void MoveMouse(Vec2 position);
  static void SetMouseButton(MouseButton button, bool down);
  static void TurnWheel(float notches);
  static void SetTouch(int fingerId, TouchPhase phase, Vec2 position);
  // Pressing a key that is held is a repeat.
  static void SetKey(Key key, bool down);
  static void TypeText(std::string text);

  // Connects the system's clipboard. Without it the world keeps one of its own.
  static Query<std::string>& ClipboardReader();
  static Event<std::string>& ClipboardWritten();
};

}  // namespace vorrak
