/*
 * Keeps the drawing surface's size and full-screen flag in one ScreenState per world. Sizes are
 * clamped to at least 1, so Aspect() has no zero to divide by.
 */
#include "engine/draw/screen.h"

#include "engine/world.h"

namespace vorrak {
namespace {

struct ScreenState {
  glm::ivec2 pixels{1280, 720};
  bool isFullScreen = false;
};

}  // namespace

glm::ivec2 Screen::Pixels() {
  return PerWorld<ScreenState>().pixels;
}

bool Screen::IsFullScreen() {
  return PerWorld<ScreenState>().isFullScreen;
}

void Screen::SetResolution(int width, int height) {
  PerWorld<ScreenState>().pixels = {std::max(width, 1), std::max(height, 1)};
}

void Screen::SetFullScreen(bool fullScreen) {
  PerWorld<ScreenState>().isFullScreen = fullScreen;
}

}  // namespace vorrak
