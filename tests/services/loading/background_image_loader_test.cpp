/*
 * Builds a backdrop object from text and checks which picture its loader puts on the Image beside
 * it, and when that picture is let go. The loader acts as soon as it is built, so a test sets the
 * screen width, and provides the pictures it needs, before calling Build. The shared text ends
 * inside the loader's own mapping, which lets a test append further indented options to it.
 * Pictures are compared by sprite name, and an empty sprite means that nothing is shown.
 */
#include "services/loading/background_image_loader.h"

#include "engine/assets.h"
#include "engine/draw/screen.h"
#include "engine/ui/image.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

// An empty drawing is enough, as the tests look at the sprite's name and not at its content.
constexpr auto kPicture = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"/>)";

// Three shapes of one backdrop, the last two both marked as the default.
constexpr auto kLoader = R"(
name: Backdrop
Image: {}
BackgroundImageLoader:
  loadOnAwake: true
  baseResourcesPath: backdrops/dusk_
  screenHolder: .
  resolutionsForPostfix:
    - {postfix: narrow, screenWidths: [960, 1136]}
    - {postfix: tablet, setAsDefault: true, screenWidths: [1024, 2048]}
    - {postfix: wide, setAsDefault: true, screenWidths: [1920, 2048]}
)";

// A test that leaves this out makes the pictures missing.
void ProvideBackdrops() {
  for (const char* shape : {"narrow", "tablet", "wide"}) {
    Assets::Provide(std::string("pictures/backdrops/dusk_") + shape, kPicture, ".svg");
  }
}

TEST(BackgroundImageLoader, ShowsThePictureForTheExactWidthOfTheScreen) {
  struct Case {
    int width;
    std::string_view picture;
  };
  // 2048 is listed twice: the first entry that lists it wins. 1280 is listed nowhere: the later default wins.
  for (const Case& c : {Case{960, "backdrops/dusk_narrow"}, Case{1136, "backdrops/dusk_narrow"},
                        Case{1024, "backdrops/dusk_tablet"}, Case{2048, "backdrops/dusk_tablet"},
                        Case{1920, "backdrops/dusk_wide"}, Case{1280, "backdrops/dusk_wide"}}) {
    SCOPED_TRACE(testing::Message() << c.width << " pixels wide");
    // A new world for each width, because a loader keeps the shape it chose first.
    TestWorld world;
    Screen::SetResolution(c.width, 720);
    ProvideBackdrops();
    GameObject& backdrop = world.Build(kLoader);
    EXPECT_EQ(backdrop.GetComponent<Image>()->sprite.name, c.picture);
  }
}

TEST(BackgroundImageLoader, WithoutADefaultAnUnlistedWidthGetsTheBarePath) {
  TestWorld world;
  Screen::SetResolution(1280, 720);
  // No default is marked and 1280 is not listed, so no postfix is added and the picture must lie
  // at the base path itself.
  Assets::Provide("pictures/backdrops/plain", kPicture, ".svg");
  GameObject& backdrop = world.Build(R"(
Image: {}
BackgroundImageLoader:
  loadOnAwake: true
  baseResourcesPath: backdrops/plain
  screenHolder: .
  resolutionsForPostfix: [{postfix: _narrow, screenWidths: [960]}]
)");
  EXPECT_EQ(backdrop.GetComponent<Image>()->sprite.name, "backdrops/plain");
}

TEST(BackgroundImageLoader, KeepsTheShapeItChoseWhenTheScreenChanges) {
  TestWorld world;
  Screen::SetResolution(960, 640);
  ProvideBackdrops();
  GameObject& backdrop = world.Build(kLoader);
  Screen::SetResolution(1920, 1080);
  // Neither hiding and showing the object nor an explicit Load makes the loader choose again,
  // though 1920 would now give the wide shape.
  backdrop.SetActive(false);
  backdrop.SetActive(true);
  backdrop.GetComponent<BackgroundImageLoader>()->Load();
  EXPECT_EQ(backdrop.GetComponent<Image>()->sprite.name, "backdrops/dusk_narrow");
}

TEST(BackgroundImageLoader, LetsGoOfThePictureWhenDisabledAndTakesItBackWhenEnabled) {
  TestWorld world;
  Screen::SetResolution(1920, 1080);
  ProvideBackdrops();
  GameObject& backdrop =
      world.Build(std::string(kLoader) + "  loadOnEnable: true\n  unloadOnDisable: true\n");
  const Image& image = *backdrop.GetComponent<Image>();
  ASSERT_EQ(image.sprite.name, "backdrops/dusk_wide");

  // The component alone is disabled here, not the object that holds it and the Image.
  backdrop.GetComponent<BackgroundImageLoader>()->SetEnabled(false);
  EXPECT_FALSE(image.sprite);
  backdrop.GetComponent<BackgroundImageLoader>()->SetEnabled(true);
  EXPECT_EQ(image.sprite.name, "backdrops/dusk_wide");
}

TEST(BackgroundImageLoader, KeepsThePictureWhenDisabledUnlessToldToLetGo) {
  TestWorld world;
  Screen::SetResolution(1920, 1080);
  ProvideBackdrops();
  GameObject& backdrop = world.Build(kLoader);
  backdrop.SetActive(false);
  EXPECT_EQ(backdrop.GetComponent<Image>()->sprite.name, "backdrops/dusk_wide");
}

TEST(BackgroundImageLoader, UnloadsAfterADelayEvenFromAHiddenObject) {
  TestWorld world;
  Screen::SetResolution(1920, 1080);
  ProvideBackdrops();
  GameObject& backdrop = world.Build(kLoader);
  const Image& image = *backdrop.GetComponent<Image>();
  backdrop.SetActive(false);

  // The call shows the hidden object again. After 0.4 s the picture is still there; at 0.6 s the
  // delay of 0.5 s is over and it is gone.
  backdrop.GetComponent<BackgroundImageLoader>()->UnloadDelayed(0.5f);
  EXPECT_TRUE(backdrop.IsActive());
  world.StepSeconds(0.4);
  EXPECT_EQ(image.sprite.name, "backdrops/dusk_wide");
  world.StepSeconds(0.2);
  EXPECT_FALSE(image.sprite);
}

TEST(BackgroundImageLoader, WarnsOfAMissingTextureAndShowsNothing) {
  TestWorld world;
  Screen::SetResolution(1920, 1080);
  // The pictures are not provided, and the message has to carry the full path with the postfix
  // chosen for 1920.
  GameObject& backdrop = world.Build(std::string(kLoader) + "  isTexture: true\n");
  EXPECT_FALSE(backdrop.GetComponent<Image>()->sprite);
  EXPECT_TRUE(world.HasLogged("Could not find texture at path : backdrops/dusk_wide"));
}

TEST(BackgroundImageLoader, AMissingPictureThatIsNoTextureShowsNothingInSilence) {
  TestWorld world;
  Screen::SetResolution(1920, 1080);
  // Counted after the world exists, so that lines from its start do not matter; afterwards even
  // one new line fails the test.
  const auto before = world.Lines().size();
  GameObject& backdrop = world.Build(kLoader);
  EXPECT_FALSE(backdrop.GetComponent<Image>()->sprite);
  EXPECT_EQ(world.Lines().size(), before);
}

TEST(BackgroundImageLoader, ShowsATextureThatIsThere) {
  TestWorld world;
  Screen::SetResolution(1920, 1080);
  ProvideBackdrops();
  GameObject& backdrop = world.Build(std::string(kLoader) + "  isTexture: true\n");
  EXPECT_EQ(backdrop.GetComponent<Image>()->sprite.name, "backdrops/dusk_wide");
  EXPECT_FALSE(world.HasLogged("Could not find texture"));
}

}  // namespace
}  // namespace vorrak
