#include "engine/draw/screen.h"

#include "engine/world.h"

namespace vorrak {
namespace {

struct ScreenState {
  glm::ivec2 pixels{1280, 720};
  bool isFullScreen = false;
  Event<> resized;
};

}  // namespace

glm::ivec2 Screen::Pixels() {
  return PerWorld<ScreenState>().pixels;
}

bool Screen::IsFullScreen() {
  return PerWorld<ScreenState>().isFullScreen;
}

void Screen::SetResolution(int width, int height) {
  ScreenState& state = PerWorld<ScreenState>();
  const glm::ivec2 pixels{std::max(width, 1), std::max(height, 1)};
  if (std::exchange(state.pixels, pixels) != pixels) state.resized.Raise();
}

void Screen::SetFullScreen(bool fullScreen) {
  PerWorld<ScreenState>().isFullScreen = fullScreen;
}

Event<>& Screen::Resized() {
  return PerWorld<ScreenState>().resized;
}

}  // namespace vorrak
