/*
 * Turns queued input into a state that holds still for a frame. The InputFeed calls append
 * closures to the `waiting` queue of one InputState; in the Input phase BeginFrame clears the
 * previous frame's changes and runs closures from the front until one refuses. The refusing
 * closure stays in front, so order is kept and whatever lies behind it waits too. The Input calls
 * read the result, while the typing flag and the clipboard are written directly, without the
 * queue.
 */
#include "engine/input/input.h"

#include <bitset>

#include "engine/engine.h"

namespace vorrak {
namespace {

// The keys or the mouse buttons.
class Switches {
 public:
  void BeginFrame() { changed.reset(); }

  // False when it has already changed in this frame.
  bool Set(int index, bool down) {
    // A repeat changes nothing and counts as done. With down and up queued together, the down sets
    // both bits and the up is refused until the next frame, so Down and Up each get a frame.
    if (held[index] == down) return true;
    if (changed[index]) return false;
    held[index] = down;
    changed[index] = true;
    return true;
  }

  bool Held(auto which) const { return held[static_cast<int>(which)]; }
  bool Down(auto which) const { return Held(which) && changed[static_cast<int>(which)]; }
  bool Up(auto which) const { return !Held(which) && changed[static_cast<int>(which)]; }
  bool AnyChanged() const { return changed.any(); }

 private:
  // Digit9 has to stay the last Key, or later ones would index past the bitsets. The mouse buttons
  // need far fewer.
  static constexpr int kCount = static_cast<int>(Key::Digit9) + 1;

  std::bitset<kCount> held;
  std::bitset<kCount> changed;
};

struct InputState : Object {
  // Applies one piece of input, or gives false to wait for the next frame with all that follows it.
  using Change = std::function<bool(InputState&)>;

  InputState() { World::Current().On(FramePhase::Input).Add(*this, &InputState::BeginFrame); }

  // Clearing must come before the queue is run: with no change flags set and no touch just begun
  // or over, the front closure is accepted, so the queue cannot stall.
  void BeginFrame() {
    keys.BeginFrame();
    buttons.BeginFrame();
    wheel = 0;
    keystrokes.clear();
    hidesKeys = isTyping;
    std::erase_if(touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : touches) touch = {touch.fingerId, TouchPhase::Stationary, touch.position};
    while (!waiting.empty() && waiting.front()(*this)) waiting.pop_front();
  }

  bool Apply(const Touch& change) {
    const auto touch = std::ranges::find(touches, change.fingerId, &Touch::fingerId);
    // A move or lift of an unlisted finger is dropped by answering true; false would block the
    // queue for good.
    if (touch == touches.end()) {
      if (change.phase == TouchPhase::Began) touches.push_back(change);
      return true;
    }
    if (touch->phase == TouchPhase::Began || touch->IsOver()) return false;
    // Needs the old position, so it precedes the assignment. Moves within a frame add up: from x 0
    // to 3 to 5 gives a delta of 3 + 2 = 5.
    touch->delta += change.position - touch->position;
    touch->position = change.position;
    if (change.IsOver()) {
      touch->phase = change.phase;
    } else if (touch->delta != Vec2()) {
      touch->phase = TouchPhase::Moved;
    }
    return true;
  }

  bool Apply(Key key, bool down) {
    if (!keys.Set(static_cast<int>(key), down)) return false;
    // Set also accepts a down for a held key, so repeats land here although KeyDown stays false
    // for them.
    if (down) keystrokes.push_back({"", key, keys.Held(Key::Shift), keys.Held(Key::Control)});
    return true;
  }

  std::deque<Change> waiting;
  Switches keys;
  Switches buttons;
  Vec2 mouse{-1};
  float wheel = 0;
  std::vector<Touch> touches;
  std::vector<Keystroke> keystrokes;
  bool isTyping = false;
  // Lasts the frame, so that the key that ends the typing is not also a shortcut.
  bool hidesKeys = false;
  std::string clipboard;
  Query<std::string> clipboardReader;
  Event<std::string> clipboardWritten;
};

InputState& State() {
  return PerWorld<InputState>();
}

void Queue(InputState::Change change) {
  State().waiting.push_back(std::move(change));
}

}  // namespace

Vec2 Input::MousePosition() {
  return State().mouse;
}

bool Input::MouseDown(MouseButton button) {
  return State().buttons.Down(button);
}

bool Input::PressBegan() {
  if (MouseDown()) return true;
  for (const Touch& touch : Touches()) {
    if (touch.phase == TouchPhase::Began) return true;
  }
  return false;
}

bool Input::MouseHeld(MouseButton button) {
  return State().buttons.Held(button);
}

bool Input::MouseUp(MouseButton button) {
  return State().buttons.Up(button);
}

float Input::Wheel() {
  return State().wheel;
}

// The span points into the live vector, so it must not be kept past the next BeginFrame. The same
// goes for Keystrokes.
std::span<const Touch> Input::Touches() {
  return State().touches;
}

std::optional<Vec2> Input::PointerPosition(int pointerId) {
  if (pointerId == kMousePointer) return MousePosition();
  for (const Touch& touch : Touches()) {
    if (touch.fingerId == pointerId) return touch.position;
  }
  return std::nullopt;
}

bool Input::KeyDown(Key key) {
  return !State().hidesKeys && State().keys.Down(key);
}

bool Input::KeyHeld(Key key) {
  return !State().hidesKeys && State().keys.Held(key);
}

bool Input::KeyUp(Key key) {
  return !State().hidesKeys && State().keys.Up(key);
}

std::span<const Keystroke> Input::Keystrokes() {
  return State().keystrokes;
}

bool Input::IsTyping() {
  return State().isTyping;
}

void Input::SetTyping(bool typing) {
  State().isTyping = typing;
}

std::string Input::Clipboard() {
  return State().clipboardReader.Ask().value_or(State().clipboard);
}

void Input::SetClipboard(std::string text) {
  // Copied first, because the next line moves the text away.
  State().clipboard = text;
  State().clipboardWritten.Raise(std::move(text));
}

void InputFeed::MoveMouse(Vec2 position) {
  // Moves without a button change between them collapse into the last one.
  Queue([=](InputState& state) {
    // A press is reported where it happened.
    if (state.buttons.AnyChanged() && position != state.mouse) return false;
    state.mouse = position;
    return true;
  });
}

void InputFeed::SetMouseButton(MouseButton button, bool down) {
  Queue([=](InputState& state) { return state.buttons.Set(static_cast<int>(button), down); });
}

void InputFeed::TurnWheel(float notches) {
  Queue([=](InputState& state) {
    state.wheel += notches;
    return true;
  });
}

void InputFeed::SetTouch(int fingerId, TouchPhase phase, Vec2 position) {
  Queue([=](InputState& state) { return state.Apply(Touch{fingerId, phase, position}); });
}

void InputFeed::SetKey(Key key, bool down) {
  Queue([=](InputState& state) { return state.Apply(key, down); });
}

void InputFeed::TypeText(std::string text) {
  if (text.empty()) return;
  Queue([text = std::move(text)](InputState& state) {
    // `key` keeps its default, Escape, so a reader has to check `text` first.
    state.keystrokes.push_back({.text = text});
    return true;
  });
}

Query<std::string>& InputFeed::ClipboardReader() {
  return State().clipboardReader;
}

Event<std::string>& InputFeed::ClipboardWritten() {
  return State().clipboardWritten;
}

}  // namespace vorrak
