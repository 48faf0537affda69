#include <fstream>

#include "device/device.h"
#include "engine/ui/widgets.h"
#include "support/common/test_world.h"
#include "tools/driver/player_driver.h"

namespace vorrak {
namespace {

TEST(PlayerDriver, ClicksThroughADrawnScreenAndSavesWhatItShows) {
  TestWorld world;
  Device device{
      world,
      {.window = {.size = {320, 180}, .isOffscreen = true}, .hasSound = false, .drawsEveryFrame = false}};
  PlayerDriver player{
      world,
      {.screenshot = [&](const std::filesystem::path& path) { device.SaveScreenshot(path); }, .patience = 2}};
  const GameObject& canvas = world.Build(R"(
Canvas: {}
children:
  - {name: Music, rect: {anchor: top-left, size: 400}, Toggle: {}}
  - {name: Hidden, active: false, rect: {anchor: bottom-right, size: 400}, Button: {}}
)");
  player.Click("Music");
  EXPECT_TRUE(canvas.FindDescendant("Music")->GetComponent<Toggle>()->IsOn());
  EXPECT_THROW(player.Click("Hidden"), DriverError);

  const auto path = std::filesystem::temp_directory_path() / fmt::format("vorrak-driver-{}.png", getpid());
  player.Screenshot(path);
  std::ifstream file(path, std::ios::binary);
  std::string header(4, '\0');
  file.read(header.data(), 4);
  EXPECT_EQ(header, "\x89PNG");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace vorrak
