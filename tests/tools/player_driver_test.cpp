/*
 * Builds small scenes from text and lets a PlayerDriver press and drag in them, then reads the
 * outcome from the components: a toggle that is on, or the positions a drag handler recorded.
 * Presses that can't land must surface as DriverError. Only the first test has a Device, because
 * its screenshot callback needs one.
 */
#include <fstream>

#include "device/device.h"
#include "engine/draw/screen.h"
#include "engine/ui/widgets.h"
#include "support/common/test_world.h"
#include "tools/driver/player_driver.h"

namespace vorrak {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(PlayerDriver, ClicksThroughADrawnScreenAndSavesWhatItShows) {
  TestWorld world;
  Device device{
      world,
      {.window = {.size = {320, 180}, .isOffscreen = true}, .hasSound = false, .drawsEveryFrame = false}};
  // The callback holds the device by reference, so the device is declared first and outlives the
  // player.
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

  // The process id keeps test runs going on at the same time from overwriting each other's
  // picture.
  const auto path = std::filesystem::temp_directory_path() / fmt::format("vorrak-driver-{}.png", getpid());
  player.Screenshot(path);
  std::ifstream file(path, std::ios::binary);
  std::string header(4, '\0');
  file.read(header.data(), 4);
  // If the file is missing or short, the read leaves zeros in the header and this fails.
  EXPECT_EQ(header, "\x89PNG");
  std::filesystem::remove(path);
}

// What a finger can press: 88 units a side on the 1920 by 1080 canvas, whatever the screen.
TEST(PlayerDriver, PressesOnlyWhereAFingertipFitsAndAimsAtWhatShows) {
  struct Case {
    std::string_view what;
    std::string_view size;
    bool isCovered;  // in its middle, by a square of 400
    glm::ivec2 screen;
    std::string_view problem;  // empty when the press lands
  };
  // 88 units at 1280 of 1920 are 58.7 pixels, hence the 59 in the message. The cover is 400 wide:
  // a target of 480 keeps 40 free at each end, too little for a fingertip, while one of 800 keeps
  // 200.
  const Case cases[] = {
      {"a target of the touch size", "[88, 88]", false, {1280, 720}, ""},
      {"the same on a wider screen", "[88, 88]", false, {2560, 1080}, ""},
      {"a target narrower than a fingertip", "[320, 72]", false, {1280, 720}, "smaller than the 59 px"},
      {"a target with only its ends uncovered", "[480, 88]", true, {1920, 1080}, "but for slivers"},
      {"a target wholly covered", "[300, 300]", true, {1920, 1080}, "Target is covered by /Object/Cover"},
      {"a target half covered", "[800, 300]", true, {1920, 1080}, ""},
  };
  for (const Case& test : cases) {
    TestWorld world;
    Screen::SetResolution(test.screen.x, test.screen.y);
    const GameObject& canvas = world.Build(fmt::format(R"(
Canvas: {{}}
children:
  - {{name: Target, rect: {{size: {}}}, Toggle: {{}}}}
  - {{name: Cover, active: {}, rect: {{size: 400}}, Image: {{color: night, blocks: true}}}}
)",
                                                       test.size, test.isCovered));
    PlayerDriver player{world, {.patience = 0.5}};
    if (!test.problem.empty()) {
      EXPECT_THAT([&] { player.Click("Target"); }, ThrowsMessage<DriverError>(HasSubstr(test.problem)))
          << test.what;
      continue;
    }
    // Asks for the point first and presses exactly there, so the check against the cover below
    // judges the spot really used.
    const Vec2 point = player.PointOf("Target");
    player.ClickAt(point);
    EXPECT_TRUE(canvas.FindChild("Target")->GetComponent<Toggle>()->IsOn()) << test.what;
    // The inactive cover still has its rectangle in the middle, so the point counts against it
    // only when the cover is on.
    EXPECT_FALSE(RectTransform::Of(*canvas.FindChild("Cover")).ScreenRect().Contains(point) && test.isCovered)
        << test.what << ": pressed on the cover";
  }
}

TEST(PlayerDriver, DragsInShortStepsAllTheWay) {
  TestWorld world;
  Screen::SetResolution(1920, 1080);
  GameObject& canvas = world.Build("Canvas: {}\nchildren: [{name: Pad, EventTrigger: {}}]");
  std::vector<Vec2> seen;
  canvas.FindChild("Pad")->GetComponent<EventTrigger>()->onDrag.Add(
      canvas, [&](const PointerEvent& event) { seen.push_back(event.position); });
  PlayerDriver player{world};
  player.Drag({100, 540}, {1800, 540}, 2);
  // Stops the test here when nothing was seen, since back() on an empty vector is undefined. Steps
  // of at most 88 need about 20 events for 1700 pixels, so 10 is a loose bound.
  ASSERT_GT(seen.size(), 10u) << "a long drag is not a jump";
  EXPECT_EQ(seen.back(), Vec2(1800, 540));
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i].x - seen[i - 1].x, 88) << i;
}

}  // namespace
}  // namespace vorrak
