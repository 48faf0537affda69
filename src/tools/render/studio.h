#pragma once

#include <optional>
#include <string>
#include <vector>

#include "device/device.h"

namespace vorrak {

struct ShotOptions {
  // Degrees around the subject from its front, and above it.
  float yaw = 30;
  float pitch = 20;
  // How much of the world the picture shows from top to bottom, and around which point. By default, all
  // models.
  std::optional<float> span;
  std::optional<Vec3> focus;
  // An animator state to play.
  std::string state;
  // One picture for each, in seconds from the subject's making.
  std::vector<float> times{0.5f};
  bool isLabelled = false;
};

// Photographs assets in the current world: meshes, templates and pictures on a lit floor, and scenes or
// anything else with a camera through that.
class Studio {
 public:
  explicit Studio(Device& device) : device(device) {}

  // Throws DataError.
  std::vector<gl::Bitmap> Shoot(const std::string& asset, const ShotOptions& options);

 private:
  Device& device;
};

// Lays pictures of one size out in rows.
gl::Bitmap ContactSheet(const std::vector<gl::Bitmap>& pictures, int columns);

}  // namespace vorrak
