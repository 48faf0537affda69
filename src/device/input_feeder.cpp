/*
 * Translates SDL events into calls to InputFeed. Receive passes on the mouse, keys and text itself
 * and leaves touches to ReceiveFinger, which gives each finger a numbered slot for as long as it
 * is down. Positions are turned from SDL's, where y runs down, into the screen's, where it runs
 * up. At the end of each frame FollowTyping brings SDL's text input into step with the world's.
 * The constructor links all this up and needs a current world.
 */
#include "device/input_feeder.h"

#include <SDL.h>

#include "device/window.h"
#include "engine/draw/screen.h"
#include "engine/engine.h"
#include "engine/input/input.h"

namespace vorrak {
namespace {

constexpr std::pair<SDL_Keycode, Key> kNamedKeys[] = {
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},
    {SDLK_RETURN, Key::Return},
    {SDLK_KP_ENTER, Key::Return},
    {SDLK_SPACE, Key::Space},
    {SDLK_TAB, Key::Tab},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},
    {SDLK_LSHIFT, Key::Shift},
    {SDLK_RSHIFT, Key::Shift},
    {SDLK_LCTRL, Key::Control},
    {SDLK_RCTRL, Key::Control},
    {SDLK_LGUI, Key::Control},
    {SDLK_RGUI, Key::Control},
    {SDLK_LALT, Key::Alt},
};

std::optional<Key> KeyOf(SDL_Keycode code) {
  // Relies on Key listing its letters and digits in the same unbroken order as SDL: SDLK_c is two
  // after SDLK_a, so it gives the key two after Key::A.
  const auto after = [](Key first, int steps) { return static_cast<Key>(static_cast<int>(first) + steps); };
  if (code >= SDLK_a && code <= SDLK_z) return after(Key::A, code - SDLK_a);
  if (code >= SDLK_0 && code <= SDLK_9) return after(Key::Digit0, code - SDLK_0);
  for (const auto& [known, key] : kNamedKeys) {
    if (known == code) return key;
  }
  return std::nullopt;
}

std::optional<MouseButton> ButtonOf(int button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
      return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
      return MouseButton::Middle;
    default:
      return std::nullopt;
  }
}

}  // namespace

InputFeeder::InputFeeder(Window& window) : window(window) {
  // A finger is not also the mouse, nor the other way round.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  window.Received.Add(*this, &InputFeeder::Receive);
  World::Current().On(FramePhase::EndOfFrame).Add(*this, &InputFeeder::FollowTyping);
  InputFeed::ClipboardReader().Set(*this, [] {
    // SDL hands over a copy of the text that has to be released with SDL_free.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return std::string(text ? text.get() : "");
  });
  InputFeed::ClipboardWritten().Add(*this,
                                    [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
}

void InputFeeder::Receive(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      return InputFeed::MoveMouse(ToScreen(event.motion.x, event.motion.y));
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (const std::optional<MouseButton> button = ButtonOf(event.button.button)) {
        // The position goes first, so that the press or release happens where the event says, even
        // if no motion came before it.
        InputFeed::MoveMouse(ToScreen(event.button.x, event.button.y));
        InputFeed::SetMouseButton(*button, event.type == SDL_MOUSEBUTTONDOWN);
      }
      return;
    case SDL_MOUSEWHEEL:
      return InputFeed::TurnWheel(event.wheel.preciseY);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      return ReceiveFinger(event.tfinger);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const std::optional<Key> key = KeyOf(event.key.keysym.sym))
        InputFeed::SetKey(*key, event.type == SDL_KEYDOWN);
      return;
    case SDL_TEXTINPUT:
      return InputFeed::TypeText(event.text.text);
    default:
      return;
  }
}

void InputFeeder::ReceiveFinger(const SDL_TouchFingerEvent& event) {
  // A touch pad moves the mouse; its fingers are not on the screen.
  if (SDL_GetTouchDeviceType(event.touchId) > SDL_TOUCH_DEVICE_DIRECT) return;
  auto finger = std::ranges::find(fingers, std::optional(event.fingerId));
  TouchPhase phase = event.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved;
  if (finger == fingers.end()) {
    // A finger whose press was not taken in has no slot, so its later movement and release are
    // dropped.
    if (event.type != SDL_FINGERDOWN) return;
    // Takes the lowest free slot. With fingers in 0 and 1, lifting the first leaves the other at
    // 1, and the next finger gets 0.
    finger = std::ranges::find(fingers, std::optional<std::int64_t>());
    if (finger == fingers.end()) finger = fingers.emplace(finger);
    *finger = event.fingerId;
    phase = TouchPhase::Began;
  }
  InputFeed::SetTouch(static_cast<int>(finger - fingers.begin()), phase,
                      Vec2(event.x, 1 - event.y) * Screen::Size());
  // The slot is emptied, not removed, because removing it would renumber the fingers after it.
  // This waits until SetTouch has used the number.
  if (phase == TouchPhase::Ended) finger->reset();
}

void InputFeeder::FollowTyping() {
  // SDL is told only of a change, not once a frame.
  if (Input::IsTyping() == (SDL_IsTextInputActive() == SDL_TRUE)) return;
  Input::IsTyping() ? SDL_StartTextInput() : SDL_StopTextInput();
}

Vec2 InputFeeder::ToScreen(int x, int y) const {
  // Adding a half aims at the middle of a point: in a window 100 points wide, x = 0 gives 0.005
  // and x = 99 gives 0.995.
  const Vec2 fraction = (Vec2(x, y) + 0.5f) / Vec2(window.PointSize());
  return Vec2(fraction.x, 1 - fraction.y) * Screen::Size();
}

}  // namespace vorrak
