#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

union SDL_Event;
struct SDL_TouchFingerEvent;

namespace vorrak {

class Window;

// Passes a window's mouse, touches, keys and clipboard on to the current world.
class InputFeeder : public Object {
 public:
  explicit InputFeeder(Window& window);

 private:
  void Receive(const SDL_Event& event);
  void ReceiveFinger(const SDL_TouchFingerEvent& event);
  void FollowTyping();
  // From the window's units, which count from the top.
  Vec2 ToScreen(int x, int y) const;

  Window& window;
  // The system's id for each of ours, which are the lowest free numbers.
  std::vector<std::optional<std::int64_t>> fingers;
};

}  // namespace vorrak
