#pragma once

#include <glm/vec2.hpp>

#include "engine/event.h"
#include "engine/math.h"

namespace vorrak {

// The surface that the current world draws on, in pixels with the origin bottom left. A world without a
// window has one too, so that layout and picking work the same there.
class Screen {
 public:
  static glm::ivec2 Pixels();
  static int Width() { return Pixels().x; }
  static int Height() { return Pixels().y; }
  static Vec2 Size() { return Pixels(); }
  static float Aspect() {
    const Vec2 size = Size();
    return size.x / size.y;
  }
  static bool IsFullScreen();

  // A window follows before it draws again, and sets this itself when the player resizes it.
  static void SetResolution(int width, int height);
  static void SetFullScreen(bool fullScreen);
};

}  // namespace vorrak
