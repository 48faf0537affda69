/*
 * Draws interface elements into an offscreen window and compares single pixels with the colours
 * worked out from the layout. World.Build makes the objects and Capture draws them as they stand,
 * so a test can change a field and capture again without stepping a frame. Other tests push SDL
 * events and read them back through widgets and touches, follow which textures are loaded and
 * freed, judge the loading pictures by their lightness, and open a window where no display exists.
 */
#include <SDL_events.h>

#include <algorithm>
#include <cstdlib>

#include "device/device.h"
#include "engine/draw/camera.h"
#include "engine/draw/loaded_textures.h"
#include "engine/draw/model.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "support/common/test_world.h"
#include "support/device/drawn_pictures.h"

namespace vorrak {
namespace {

// A tenth of the canvas's size, so ten units are a pixel.
class DrawnInterface : public testing::Test {
 protected:
  // The device holds on to the world, so the world is declared first: it is built before the
  // device and destroyed after it.
  TestWorld world;
  Device device{
      world,
      {.window = {.size = {192, 108}, .isOffscreen = true}, .hasSound = false, .drawsEveryFrame = false}};
};

TEST_F(DrawnInterface, ClipsFillsAndFadesInOneDrawCall) {
  world.Build(R"(
Canvas: {}
Image: {color: black}
children:
  - rect: {anchor: top-left, size: 200, clip: true}
    children: [{rect: {margin: -200}, Image: {color: "#FF0000"}}]
  - rect: {size: 400}
    Image: {sprite: kit/circle, color: "#00FF00", fill: Clockwise, fillAmount: 0.75}
  - rect: {anchor: bottom-right, size: 200}
    CanvasGroup: {alpha: 0.5}
    Image: {sprite: kit/shape, color: "#0000FF"}
  - rect: {anchor: bottom-left, size: [400, 400]}
    Text: {text: I, font: Bold, size: 400}
)");
  const gl::Bitmap picture = device.Capture();
  // The clipped square ends at pixel 20, so its oversized red child shows at 18 but not at 22. The
  // circle is centred on (96, 54), and a clockwise fill of 0.75 leaves out its upper left quarter,
  // which holds (88, 46). Blue at half alpha over black gives 0.5. The letter stands in the middle
  // of a box from 0 to 40 across and 68 to 108 down, so the points above, below and left of it
  // stay black.
  for (const auto& [x, y, expected] : std::vector<std::tuple<int, int, Vec3>>{{18, 18, {1, 0, 0}},
                                                                              {22, 18, {}},
                                                                              {104, 46, {0, 1, 0}},
                                                                              {88, 62, {0, 1, 0}},
                                                                              {88, 46, {}},
                                                                              {182, 98, {0, 0, 0.5f}},
                                                                              {20, 88, Vec3(1)},
                                                                              {20, 70, {}},
                                                                              {20, 105, {}},
                                                                              {10, 88, {}}}) {
    EXPECT_THAT(Vec3(picture.At(x, y).ToVec4()), IsNear(expected, 0.05f)) << x << ", " << y;
  }
  // Clipping, partial fill, group alpha, different sprites and a glyph all share one call. An
  // element that needs drawing state of its own would raise this count.
  EXPECT_EQ(device.DrawFrame(), 1);
}

// While words are typed out, the characters not yet typed are not drawn, and those typed stand where they
// stand once all are there.
TEST_F(DrawnInterface, DrawsOnlyTheTypedCharactersInTheirFinalPlaces) {
  const Handle<Text> label =
      world
          .Build(
              "{Canvas: {}, Image: {color: black}, children: [{rect: {size: [1600, 500]}, "
              "Text: {text: I I I, font: Bold, size: 400}}]}")
          .GetComponentInChildren<Text>();
  // The lit columns across the middle of the line.
  const auto litColumns = [&] {
    const gl::Bitmap picture = device.Capture();
    std::vector<int> lit;
    // Columns are gathered from left to right, so the lists come out sorted, as
    // std::ranges::includes requires below.
    for (int x = 0; x < 192; ++x) {
      if (picture.At(x, 54).ToVec4().r > 0.5f) lit.push_back(x);
    }
    return lit;
  };
  const std::vector<int> whole = litColumns();
  label->shownCharacters = 2;
  const std::vector<int> typed = litColumns();
  // Zero has to mean no characters, not no limit.
  label->shownCharacters = 0;
  EXPECT_TRUE(litColumns().empty());
  ASSERT_FALSE(whole.empty());
  EXPECT_FALSE(typed.empty());
  EXPECT_LT(typed.size() * 2, whole.size()) << "the untyped characters are drawn";
  EXPECT_TRUE(std::ranges::includes(whole, typed)) << "the typed characters moved";
}

TEST_F(DrawnInterface, ANineSlicedPictureKeepsItsBordersWhenStretched) {
  Assets::Provide("pictures/test/frame",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 600 600" data-slice="200">
<rect width="600" height="600" fill="#FF0000"/><rect x="200" y="200" width="200" height="200" fill="#00FF00"/></svg>)",
                  ".svg");
  world.Build("{Canvas: {}, children: [{rect: {size: [1600, 800]}, Image: {sprite: test/frame}}]}");
  const gl::Bitmap picture = device.Capture();
  // The frame spans 16 to 176 across and 14 to 94 down, with borders 20 pixels wide.
  for (const auto& [x, y, expected] : std::vector<std::tuple<int, int, Vec3>>{{26, 54, {1, 0, 0}},
                                                                              {96, 24, {1, 0, 0}},
                                                                              {166, 84, {1, 0, 0}},
                                                                              {60, 54, {0, 1, 0}},
                                                                              {96, 40, {0, 1, 0}}}) {
    EXPECT_THAT(Vec3(picture.At(x, y).ToVec4()), IsNear(expected, 0.05f)) << x << ", " << y;
  }
}

// A gradient given in fractions of the shape it fills (the default) spreads over that shape's own bounds,
// wherever the shape stands: three squares, with a gradient down, one across and one from the centre out.
TEST_F(DrawnInterface, AGradientInFractionsOfItsShapeSpreadsOverThatShape) {
  // The first and third gradients leave out gradientUnits and the second spells out the default,
  // so both ways of writing it are covered. The squares stand at different x, so a gradient spread
  // over the whole picture would give wrong colours.
  Assets::Provide("pictures/test/gradients",
                  R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 100">
<defs>
  <linearGradient id="down" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#00FF00"/><stop offset="1" stop-color="#000000"/></linearGradient>
  <linearGradient id="across" gradientUnits="objectBoundingBox" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#FF0000"/><stop offset="1" stop-color="#0000FF"/></linearGradient>
  <radialGradient id="out" cx=".5" cy=".5" r=".5">
    <stop offset="0" stop-color="#FFFFFF"/><stop offset="1" stop-color="#000000"/></radialGradient>
</defs>
<rect width="100" height="100" fill="url(#down)"/>
<rect x="100" width="100" height="100" fill="url(#across)"/>
<rect x="200" width="100" height="100" fill="url(#out)"/></svg>)svg",
                  ".svg");
  world.Build("{Canvas: {}, children: [{rect: {size: [1500, 500]}, Image: {sprite: test/gradients}}]}");
  const gl::Bitmap picture = device.Capture();
  // The picture spans 21 to 171 across and 29 to 79 down: each square is 50 pixels wide.
  const auto along = [](int pixel, int start) { return (static_cast<float>(pixel - start) + 0.5f) / 50; };
  const Vec3 green{0, 1, 0}, red{1, 0, 0}, blue{0, 0, 1}, white{1};
  for (const int y : {34, 54, 74}) {
    SCOPED_TRACE(y);
    EXPECT_THAT(Vec3(picture.At(46, y).ToVec4()), IsNear(green * (1 - along(y, 29)), 0.06f)) << "down";
  }
  for (const int x : {76, 96, 116}) {
    SCOPED_TRACE(x);
    const float t = along(x, 71);
    EXPECT_THAT(Vec3(picture.At(x, 54).ToVec4()), IsNear(red * (1 - t) + blue * t, 0.06f)) << "across";
  }
  for (const int x : {146, 156, 166}) {
    SCOPED_TRACE(x);
    // The distance from the centre as a share of the radius. Pixel 166 is at 45.5 / 50 = 0.91 of
    // the square, 0.41 from the centre, so 0.82 of the radius, leaving a white of 0.18.
    const float fromCentre = std::abs(along(x, 121) - 0.5f) / 0.5f;
    EXPECT_THAT(Vec3(picture.At(x, 54).ToVec4()), IsNear(white * (1 - fromCentre), 0.06f)) << "out";
  }
  // Near the corner of the square, 0.45 from the centre both ways, so about 0.64 away and outside
  // the radius of 0.5.
  EXPECT_THAT(Vec3(picture.At(123, 31).ToVec4()), IsNear(Vec3(0), 0.06f))
      << "beyond the circle, its last colour";
}

TEST_F(DrawnInterface, ShowsWhatAPreviewCameraSeesInsideItsRectangle) {
  Assets::Provide("test/cube", "{type: Mesh, parts: {Root: {cube: {box: 2}}}}");
  world.Build("{layer: Preview, Model: {mesh: test/cube, color: '#FF0000', material: {shading: Unlit}}}");
  // At a distance of 10, a field of view of 90 degrees takes in 20 units, of which the cube's 2
  // are a tenth. The model is on the Preview layer, the only one this camera draws.
  GameObject& preview = world.Build(R"(
position: [0, 0, -10]
Camera: {isPreview: true, fieldOfView: 90, backdrop: Color, background: '#0000FF', cullingMask: [Preview]}
)");
  world.Build("{Canvas: {}, children: [{rect: {anchor: top-right, size: 400}, CameraView: {}}]}")
      .GetComponentInChildren<CameraView>()
      ->camera = preview.GetComponent<Camera>();
  const gl::Bitmap picture = device.Capture();
  // The view spans 152 to 192 across and 0 to 40 down; the cube fills its middle tenth.
  EXPECT_THAT(Vec3(picture.At(172, 20).ToVec4()), IsNear(Vec3(1, 0, 0), 0.05f));
  EXPECT_THAT(Vec3(picture.At(158, 6).ToVec4()), IsNear(Vec3(0, 0, 1), 0.05f));
  // Outside the view's rectangle the window stays black, so the preview camera's blue backdrop
  // does not spill onto the screen.
  EXPECT_THAT(Vec3(picture.At(96, 54).ToVec4()), IsNear(Vec3(0), 0.05f));
}

TEST_F(DrawnInterface, ReportsAMissingPictureOnceAndDrawsOn) {
  world.Build("{Canvas: {}, Image: {}}").GetComponent<Image>()->SetSprite({"no/such"});
  device.DrawFrame();
  EXPECT_TRUE(world.TakeError("pictures/no/such"));
  device.DrawFrame();
}

TEST(LoadedTextures, ListPicturesOfTheirOwnAndThePagesThatHoldTheRestAndFreeOnlyTheFormer) {
  DrawnPictures drawn({"icons/sword"});
  // Lists a texture of its own by name and a shared page only through its regions, as "page >
  // region", so the expectations can tell the two apart.
  const auto names = [] {
    std::vector<std::string> named;
    for (const auto& [id, texture] : LoadedTextures::Current().All()) {
      if (!texture.isPage) named.push_back(texture.name);
      for (const std::string& region : texture.regions) named.push_back(texture.name + " > " + region);
    }
    return named;
  };
  EXPECT_THAT(names(), testing::Contains("kit/circle")) << "too large to share a page";
  EXPECT_THAT(names(), testing::Contains("Atlas page 1 > icons/sword"));

  LoadedTextures& textures = LoadedTextures::Current();
  // Loops over a copy, because Destroy takes entries out of the list that All shows. It returns
  // false for a page, which other pictures still share.
  for (const auto& [id, texture] : std::map(textures.All())) {
    EXPECT_EQ(textures.Destroy(id), !texture.isPage) << texture.name;
  }
  EXPECT_THAT(names(), testing::Not(testing::Contains("kit/circle")));
  // Capturing draws the circle anew, which must load the freed texture again and put it back on
  // the list.
  const gl::Bitmap picture = drawn.device.Capture();
  EXPECT_THAT(Vec3(picture.At(640, 360).ToVec4()), IsNear(Vec3(1), 0.05f))
      << "drawn again after it was freed";
  EXPECT_THAT(names(), testing::Contains("kit/circle"));
}

TEST_F(DrawnInterface, TakesTheWindowsMouseAndFingersWithTheOriginAtTheBottom) {
  // The toggle covers the top 20 pixels of the window. SDL counts y from the top, so a click at y
  // = 5 must become 103 from the bottom; left unflipped it would land in the bottom corner and
  // miss.
  const GameObject& canvas =
      world.Build("{Canvas: {}, children: [{rect: {anchor: top-left, size: 200}, Toggle: {}}]}");
  for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event event{.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = 5, .y = 5}};
    SDL_PushEvent(&event);
  }
  world.StepFrames(2);
  EXPECT_TRUE(canvas.GetComponentInChildren<Toggle>()->IsOn());

  // SDL's finger ids can be any number, while touches are numbered in order of arrival, so 17
  // becomes finger 1. SDL gives positions as fractions of the window: 0.5 * 192 = 96 and (1 -
  // 0.25) * 108 = 81.
  for (const SDL_FingerID id : {900, 17}) {
    SDL_Event event{.tfinger = {.type = SDL_FINGERDOWN, .fingerId = id, .x = 0.5f, .y = 0.25f}};
    SDL_PushEvent(&event);
  }
  world.StepFrames();
  ASSERT_EQ(Input::Touches().size(), 2u);
  EXPECT_EQ(Input::Touches()[1].fingerId, 1);
  EXPECT_EQ(Input::Touches()[1].position, Vec2(96, 81));
}

// Each picture of the loading screen shows in its own colours: a dusk sky that brightens towards the horizon,
// and the glow of the rift, the rails and the bastion at full strength rather than dimmed to a faint outline.
TEST(LoadingPictures, ShowTheirSkyAndTheirLightsAtFullStrength) {
  for (const auto& [name, size] : {std::pair{"loading/iphone4screen_1", glm::ivec2(240, 160)},
                                   {"loading/iphone5screen_1", glm::ivec2(284, 160)},
                                   {"loading/ipadscreen_1", glm::ivec2(256, 192)}}) {
    SCOPED_TRACE(name);
    // Each size gets a world and a device of its own, so no picture or window carries over from
    // the one before.
    TestWorld world;
    Device device{
        world, {.window = {.size = size, .isOffscreen = true}, .hasSound = false, .drawsEveryFrame = false}};
    world.Build(fmt::format(
        "{{Canvas: {{}}, children: [{{rect: {{anchor: stretch}}, Image: {{sprite: {}, scaling: Cover}}}}]}}",
        name));
    const gl::Bitmap picture = device.Capture();
    const auto lightness = [&picture](int x, int y) {
      const Vec4 color = picture.At(x, y).ToVec4();
      // Weighted as the eye sees brightness, with green counting most, so that a strong blue does
      // not pass for light.
      return 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
    };
    std::vector<float> every;
    for (int y = 0; y < size.y; ++y)
      for (int x = 0; x < size.x; ++x) every.push_back(lightness(x, y));
    const auto brightest = every.begin() + static_cast<std::ptrdiff_t>(every.size() * 99 / 100);
    // Puts in this place the value a full sort would put there. For 240 by 160 pixels that is
    // index 38016 of 38400, so 384 values from it on are at least as bright. The list is left out
    // of order, which is harmless because the sky is measured from the picture itself.
    std::nth_element(every.begin(), brightest, every.end());
    EXPECT_GT(*brightest, 0.6f) << "the brightest hundredth of the picture glows";

    // Down the right-hand sky, away from the rift's own glow.
    const auto skyBetween = [&](float top, float bottom) {
      float sum = 0;
      int count = 0;
      for (int y = static_cast<int>(size.y * top); y < static_cast<int>(size.y * bottom); ++y)
        for (int x = size.x * 3 / 4; x < size.x * 19 / 20; ++x, ++count) sum += lightness(x, y);
      return sum / static_cast<float>(count);
    };
    // For the first size this compares rows 43 to 50 with rows 0 to 8, both over columns 180 to
    // 227.
    EXPECT_GT(skyBetween(0.27f, 0.32f), 2 * skyBetween(0, 0.06f)) << "the sky lightens towards the horizon";
  }
}

TEST(Window, WithoutADisplayFailsWithOneClearError) {
  std::vector<std::pair<std::string, std::string>> saved;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
    // The value is copied before unsetenv, which may invalidate the pointer from getenv. A
    // variable that was not set is not saved, and so stays unset afterwards.
    if (const char* value = std::getenv(variable)) saved.emplace_back(variable, value);
    unsetenv(variable);
  }
  EXPECT_THAT([] { Window window({}); },
              testing::ThrowsMessage<GraphicsError>("There is no display to open a window on."));
  // The check above is an EXPECT, so this still runs after a failure and later tests get their
  // environment back.
  for (const auto& [variable, value] : saved) setenv(variable.c_str(), value.c_str(), 1);
}

}  // namespace
}  // namespace vorrak
