/*
 * Loads a small scene behind the shipped loading screen at several resolutions and memory sizes,
 * and checks which picture covers the load. Each case has a world of its own; the screen size and
 * memory are set before the loading screen is built, and two simulated seconds let the picture
 * appear.
 */
#include "services/loading/loading_screen.h"

#include "engine/assets.h"
#include "engine/draw/screen.h"
#include "engine/system_info.h"
#include "engine/ui/image.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

// The loading screen as the client ships it, covering a load into a stand-in scene that it does not fade out
// of.
TEST(LoadingScreen, ShowsThePictureDrawnForTheShapeOfTheScreen) {
  struct Case {
    int width;
    int height;
    int memoryMegabytes;
    std::string_view picture;
  };
  // 1280x720 and 1920x1080 have the same proportions but get different pictures, so proportion
  // alone does not decide. At 600 MB a picture is shown, at 599 MB none.
  for (const Case& c :
       {Case{960, 640, 2048, "loading/iphone4screen_1"}, Case{1280, 720, 2048, "loading/ipadscreen_1"},
        Case{1024, 768, 2048, "loading/ipadscreen_1"}, Case{2048, 1536, 2048, "loading/ipadscreen_1"},
        Case{1136, 640, 2048, "loading/iphone5screen_1"}, Case{1920, 1080, 600, "loading/iphone5screen_1"},
        Case{1920, 1080, 599, ""}}) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << ", " << c.memoryMegabytes << " MB");
    TestWorld world;
    Screen::SetResolution(c.width, c.height);
    SystemInfo::Current().memoryMegabytes = c.memoryMegabytes;
    Assets::Provide("scenes/Beyond", "children: [{name: Beyond}]");
    GameObject& root = world.Build("extends: services/loading_screen");
    // Lets the loading screen outlive the change of scene it covers.
    root.MakePersistent();

    root.GetComponent<LoadingScreen>()->LoadNextScene("Beyond", true, false);
    world.StepSeconds(2);

    const Handle<GameObject> picture = root.FindChild("Picture");
    ASSERT_TRUE(picture);
    const Image& image = *picture->GetComponent<Image>();
    EXPECT_EQ(image.sprite.name, c.picture);
    if (c.picture.empty()) {
      EXPECT_FALSE(picture->IsActiveSelf());
      continue;
    }
    EXPECT_TRUE(Assets::Exists("pictures/" + std::string(c.picture), ".svg"));
    EXPECT_TRUE(picture->IsActive());
    EXPECT_GT(image.color.a, 0.9f);
  }
}

}  // namespace
}  // namespace vorrak
