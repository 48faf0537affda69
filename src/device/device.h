#pragma once

#include <filesystem>
#include <memory>

#include "device/gl/gl.h"
#include "device/window.h"
#include "engine/world.h"

namespace vorrak {

struct DeviceOptions {
  WindowOptions window;
  bool hasSound = true;
  // Otherwise frames are drawn only when asked for, which is all that a test needs.
  bool drawsEveryFrame = true;
};

// Gives a world a window, input, drawing and sound for as long as it lasts. Closing the window quits the
// world, which has to outlive this.
//
//   World world(options);
//   Device device(world);
//   return world.Run();
class Device : public Object {
 public:
  // Throws GraphicsError.
  explicit Device(World& world, const DeviceOptions& options = {});
  ~Device() override;

  // Draws the world as it stands and shows it. Gives the number of draw calls.
  int DrawFrame();
  // The world as it stands, with smooth edges.
  gl::Bitmap Capture();
  void SaveScreenshot(const std::filesystem::path& path) { Capture().SavePng(path); }

 private:
  struct Parts;

  void Receive(const SDL_Event& event);
  void FollowScreen();
  void TakeWindowSize();
  int Draw();
  int DrawSmoothly();

  World& world;
  std::unique_ptr<Parts> parts;
};

}  // namespace vorrak
