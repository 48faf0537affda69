/*
 * Opens an SDL window with an OpenGL ES 3 context and passes its events on to whoever listens to
 * `Received`. The constructor does the work in a fixed order: hints before the video system
 * starts, context attributes before the window is made, and GL queries once the context is
 * current. A failure after SDL has started goes through `Close`, which the destructor shares.
 * Sizes come in two units, pixels and points, and `Resize` converts between them.
 */
#include "device/window.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <cstdlib>

#include "engine/text.h"

namespace vorrak {
namespace {

constexpr glm::ivec2 kSmallestWindow{640, 360};
// What a window that fits the display takes of its free room, leaving some for the window's frame.
constexpr float kFittingShare = 0.9f;

bool IsSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// The free room of the display that a centred window opens on: all of it but the desktop's own bars.
glm::ivec2 FreeRoomOfFirstDisplay() {
  SDL_Rect room;
  // If both queries fail, the size is zero and the constructor falls back to `options.size`.
  if (SDL_GetDisplayUsableBounds(0, &room) != 0 && SDL_GetDisplayBounds(0, &room) != 0) return {};
  return {room.w, room.h};
}

}  // namespace

glm::ivec2 FittingWindowSize(glm::ivec2 freeRoom) {
  // A free room of 1920x1040 gives 1728x936. One of 600x300 gives 640x360, as the lower limit wins
  // even where the window then outgrows the display.
  return glm::max(glm::ivec2(glm::vec2(freeRoom) * kFittingShare), kSmallestWindow);
}

Window::Window(const WindowOptions& options) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The override priority beats an SDL_VIDEODRIVER set in the environment, which a plain hint
  // would not.
  if (options.isOffscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // A driver named in the environment may need neither display variable, so SDL is left to try it.
  if (!options.isOffscreen && !HasDisplay() && !IsSet("SDL_VIDEODRIVER")) {
    throw GraphicsError("There is no display to open a window on.");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw GraphicsError(fmt::format("The display cannot be opened: {}", SDL_GetError()));
  }

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
    SDL_GL_SetAttribute(channel, 8);
  }
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.isFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  const glm::ivec2 freeRoom = options.fitsDisplay ? FreeRoomOfFirstDisplay() : glm::ivec2();
  const glm::ivec2 size = freeRoom.x > 0 && freeRoom.y > 0 ? FittingWindowSize(freeRoom) : options.size;
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                            size.y, flags);
  if (window) context = SDL_GL_CreateContext(window);
  if (!context) {
    // Copied before `Close`, whose SDL calls may replace the message.
    const std::string reason = SDL_GetError();
    // The destructor does not run for an object whose constructor throws.
    Close();
    throw GraphicsError(
        fmt::format("The game needs OpenGL ES 3, which this display does not offer: {}", reason));
  }

  if (!options.isOffscreen) SDL_SetWindowMinimumSize(window, kSmallestWindow.x, kSmallestWindow.y);
  const std::string renderer = ToLower(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  // Where the processor draws, waiting for the display only loses frames.
  const bool isSoftware = Contains(renderer, "llvmpipe") || Contains(renderer, "soft");
  SDL_GL_SetSwapInterval(isSoftware ? 0 : 1);
}

Window::~Window() {
  Close();
}

void Window::Close() {
  // The context goes before its window. Either may be null when the constructor gives up halfway.
  if (context) SDL_GL_DeleteContext(context);
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::HasDisplay() {
  return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

void Window::MakeCurrent() {
  SDL_GL_MakeCurrent(window, context);
}

void Window::PollEvents() {
  for (SDL_Event event; SDL_PollEvent(&event);) Received.Raise(event);
}

void Window::Swap() {
  SDL_GL_SwapWindow(window);
}

glm::ivec2 Window::PixelSize() const {
  glm::ivec2 size;
  SDL_GL_GetDrawableSize(window, &size.x, &size.y);
  return size;
}

glm::ivec2 Window::PointSize() const {
  glm::ivec2 size;
  SDL_GetWindowSize(window, &size.x, &size.y);
  return size;
}

void Window::Resize(glm::ivec2 pixels) {
  // Multiplies before dividing, to keep the precision of whole numbers: with 1280 points shown on
  // 2560 pixels, a request for 1920 pixels becomes 960 points. The lower limit of 1 prevents a
  // division by zero.
  const glm::ivec2 points = pixels * PointSize() / glm::max(PixelSize(), 1);
  SDL_SetWindowSize(window, points.x, points.y);
}

bool Window::IsFullScreen() const {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit too, so the test covers both kinds of full
  // screen.
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetFullScreen(bool fullScreen) {
  if (fullScreen != IsFullScreen())
    SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

}  // namespace vorrak
