// A window off screen that has drawn pictures of both kinds that the device keeps: one too large to share an
// atlas page, which gets a texture of its own, and small icons, which share the first page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "device/device.h"
#include "support/common/test_world.h"

namespace vorrak {

// "kit/circle" alone; the icons, such as "icons/sword", packed.
struct DrawnPictures {
  explicit DrawnPictures(const std::vector<std::string_view>& icons) {
    std::string scene =
        "Canvas: {}\nchildren:\n  - {rect: {size: [1000, 1000]}, Image: {sprite: kit/circle}}\n";
    for (const std::string_view icon : icons)
      scene += fmt::format("  - {{rect: {{size: [100, 100]}}, Image: {{sprite: {}}}}}\n", icon);
    world.Build(scene);
    device.DrawFrame();
  }

  TestWorld world;
  Device device{world, {.window = {.size = {1280, 720}, .isOffscreen = true}, .hasSound = false}};
};

}  // namespace vorrak
