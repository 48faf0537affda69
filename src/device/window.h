#pragma once

#include <glm/vec2.hpp>
#include <stdexcept>
#include <string>

#include "engine/event.h"

struct SDL_Window;
union SDL_Event;

namespace vorrak {

// There is no display or no OpenGL ES 3. The message is fit for a player.
class GraphicsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowOptions {
  std::string title = "Vorrak";
  glm::ivec2 size{1280, 720};
  // Ignores `size` and opens as large as the free part of the display allows, leaving room for the
  // desktop's own bars and the window's frame.
  bool fitsDisplay = false;
  bool isFullScreen = false;
  // Draws into memory, and needs no display.
  bool isOffscreen = false;
};

// The size, in the display's units, of a window that fits a display with that much free room.
glm::ivec2 FittingWindowSize(glm::ivec2 freeRoom);

// A resizable window with an OpenGL ES 3 context, which is current once it is made.
class Window {
 public:
  // Throws GraphicsError.
  explicit Window(const WindowOptions& options);
  Window(const Window&) = delete;
  ~Window();

  // Whether the environment names a display to open a window on.
  static bool HasDisplay();

  void MakeCurrent();
  // Raises `Received` for everything that has happened since the last call.
  void PollEvents();
  void Swap();

  glm::ivec2 PixelSize() const;
  // The size in the units of mouse events, which may be larger than pixels.
  glm::ivec2 PointSize() const;
  void Resize(glm::ivec2 pixels);
  bool IsFullScreen() const;
  void SetFullScreen(bool fullScreen);
  SDL_Window* Native() const { return window; }

  Event<const SDL_Event&> Received;

 private:
  void Close();

  SDL_Window* window = nullptr;
  void* context = nullptr;
};

}  // namespace vorrak
