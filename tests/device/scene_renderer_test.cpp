/*
 * Renders small scenes into an offscreen window of 200 by 200 pixels and checks colours at points
 * given in world units, or the number of draw calls. The fixture provides a cube mesh, a world, a
 * device and a camera, and ColorAt captures a fresh picture on each call, so objects can be moved
 * or changed between two probes. Unlit materials, black ambient light or glowing parts keep the
 * expected colours free of lighting that a test does not mean to measure.
 */
#include "device/device.h"
#include "engine/draw/camera.h"
#include "engine/draw/lighting.h"
#include "engine/draw/model.h"
#include "engine/draw/screen.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

constexpr Vec3 kBlack{0, 0, 0}, kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1};

// A camera 10 in front of the origin, where one unit is 10 pixels.
class SceneRendererTest : public testing::Test {
 protected:
  SceneRendererTest() {
    Assets::Provide("test/cube", "{type: Mesh, bones: {Body: {}}, parts: {Body: {cube: {box: 2}}}}");
  }

  // Builds an unlit cube, whose colour reaches the picture unshaded. The extra fields follow a
  // comma; when there are none, the comma left at the end is still valid in a YAML flow mapping.
  GameObject& Cube(std::string_view color, std::string_view fields = "") {
    return world.Build(fmt::format(
        "{{Model: {{mesh: test/cube, color: '{}', material: {{shading: Unlit}}}}, {}}}", color, fields));
  }
  // Turns a point on the plane z = 0 into a pixel, flipping y because the picture counts down from
  // the top: (2, 2) becomes (120, 80). Surfaces nearer the camera appear slightly larger than this
  // scale.
  Vec3 ColorAt(Vec2 point) {
    return device.Capture().At(RoundHalfAway(100 + point.x * 10), RoundHalfAway(100 - point.y * 10)).ToVec4();
  }

  TestWorld world;
  Device device{
      world,
      {.window = {.size = {200, 200}, .isOffscreen = true}, .hasSound = false, .drawsEveryFrame = false}};
  GameObject& camera = world.Build(R"(
position: [0, 0, -10]
Camera: {fieldOfView: 90, backdrop: Color, background: black, cullingMask: [Default]}
)");
};

TEST_F(SceneRendererTest, DrawsAModelWhereItsBonesAre) {
  Cube("#FF0000").FindChild("Body")->SetLocalPosition({2, 2, 0});
  EXPECT_THAT(ColorAt({2, 2}), IsNear(kRed, 0.02f));
  // The points mirrored in x and in y would light up if an axis were flipped, and the origin if
  // the bone's place were ignored.
  for (const Vec2& elsewhere : {Vec2(0, 0), Vec2(-2, 2), Vec2(2, -2)})
    EXPECT_THAT(ColorAt(elsewhere), IsNear(kBlack, 0.02f));
}

TEST_F(SceneRendererTest, AFigureOnSeveralBonesTakesOneDrawCall) {
  Assets::Provide("test/pair", R"({type: Mesh, bones: {Left: {at: [-3, 0, 0]}, Right: {at: [3, 0, 0]}},
    parts: {Left: {a: {box: 2, color: '#FF0000'}}, Right: {b: {box: 2, color: '#0000FF'}}}})");
  GameObject& pair = world.Build("Model: {mesh: test/pair, material: {shading: Unlit}}");
  pair.FindChild("Right")->SetLocalPosition({3, 3, 0});
  EXPECT_EQ(device.DrawFrame(), 1);
  EXPECT_THAT(ColorAt({-3, 0}), IsNear(kRed, 0.02f));
  EXPECT_THAT(ColorAt({3, 3}), IsNear(kBlue, 0.02f));
  // The right part has left its resting place, so the bones are posed even though both parts go
  // out in one call.
  EXPECT_THAT(ColorAt({3, 0}), IsNear(kBlack, 0.02f));
}

TEST_F(SceneRendererTest, LightsTheFacesThatLookAtTheLight) {
  // With ambient and rim light gone, what the cube shows comes from the Light alone. Unrotated,
  // that shines along +z, the way the camera looks, and so onto the face in view; turned by 180
  // degrees it lights the far side.
  world.Build("Atmosphere: {ambient: black, ambientBelow: black, rim: clear}");
  GameObject& light = world.Build("Light: {color: '#00FF00'}");
  world.Build("Model: {mesh: test/cube}");
  EXPECT_THAT(ColorAt({}), IsNear(kGreen, 0.02f));
  light.SetRotation(FromEuler({0, 180, 0}));
  EXPECT_THAT(ColorAt({}), IsNear(kBlack, 0.02f));
}

TEST_F(SceneRendererTest, PointAndSpotLightsReachOnlyAsFarAsTheirRangeAndCone) {
  // The cube's near face is 2 in front of the light, its corners about 2.45 away and 35 degrees off axis.
  struct Case {
    std::string_view light;
    bool isLit;
  };
  // The pixel probed is straight ahead of the light, yet the expected results follow the corners.
  // The 20 degree spot points at the middle of the face but leaves it black, as the corners lie
  // outside its cone; likewise a range of 2 falls short of 2.45.
  const Case cases[] = {
      {"{kind: Point, range: 5}", true},
      {"{kind: Point, range: 2}", false},
      {"{kind: Spot, range: 5, spotAngle: 90}", true},
      {"{kind: Spot, range: 2, spotAngle: 90}", false},
      {"{kind: Spot, range: 5, spotAngle: 20}", false},
      {"{kind: Spot, range: 5, spotAngle: 90}, rotation: [0, 180, 0]", false},
  };
  world.Build("Atmosphere: {ambient: black, ambientBelow: black, rim: clear}");
  world.Build("Model: {mesh: test/cube}");
  for (const Case& test : cases) {
    GameObject& light = world.Build(
        fmt::format("{{position: [0, 0, -3], Light: {{color: '#00FF00', {}}}", test.light.substr(1)));
    const Vec3 seen = ColorAt({});
    if (test.isLit) {
      EXPECT_GT(seen.g, 0.3f) << test.light;
    } else {
      EXPECT_THAT(seen, IsNear(kBlack, 0.02f)) << test.light;
    }
    // Removed at once, since no frame is stepped before the next case is captured and two lights
    // would add up.
    light.DestroyNow();
  }
}

TEST_F(SceneRendererTest, ALaterCameraDrawsItsOwnLayersOnTop) {
  Cube("#FF0000", "scale: 3");
  Cube("#00FF00", "layer: Preview");
  EXPECT_THAT(ColorAt({}), IsNear(kRed, 0.02f));
  // The green cube sits inside the larger red one, so it shows only if the second camera ignores
  // the depth left by the first. With its backdrop set to Nothing, the red around it stays.
  world.Build(
      "{position: [0, 0, -10], Camera: {fieldOfView: 90, order: 1, backdrop: Nothing, cullingMask: "
      "[Preview]}}");
  EXPECT_THAT(ColorAt({}), IsNear(kGreen, 0.02f));
  EXPECT_THAT(ColorAt({3, 0}), IsNear(kRed, 0.02f));
}

TEST_F(SceneRendererTest, FogsAndGradesThePicture) {
  Cube("#FF0000");
  // The cube's near face is 9 away, far beyond the end of the range at 1, so fog covers it
  // completely.
  world.Build("Atmosphere: {fog: '#0000FF', fogRange: [0, 1]}");
  EXPECT_THAT(ColorAt({}), IsNear(kBlue, 0.02f));

  camera.GetComponent<Camera>()->PreRender.Add(world, [] { Atmosphere::SetFogOn(false); });
  EXPECT_THAT(ColorAt({}), IsNear(kRed, 0.02f));

  ColorGrading& grading = camera.AddComponent<ColorGrading>();
  grading.from = {.saturation = 0};
  // A blend of 0 means the grade is taken wholly from `from`. Without saturation, pure red becomes
  // a grey of 0.3, its share of the brightness.
  grading.blendAmount = 0;
  EXPECT_THAT(ColorAt({}), IsNear(Vec3(0.3f), 0.02f));
}

TEST_F(SceneRendererTest, TheSkyRisesFromNadirToZenith) {
  camera.GetComponent<Camera>()->backdrop = Backdrop::Sky;
  world.Build("Atmosphere: {zenith: '#FF0000', horizon: '#00FF00', nadir: '#0000FF'}");
  const Vec3 ahead = ColorAt({}), above = ColorAt({0, 9}), below = ColorAt({0, -9});
  EXPECT_THAT(ahead, IsNear(kGreen, 0.1f));
  EXPECT_GT(above.x, ahead.x + 0.2f);
  EXPECT_GT(below.z, ahead.z + 0.2f);
}

TEST_F(SceneRendererTest, AHologramOnlyBrightensWhatIsBehindIt) {
  Cube("#0000FF", "position: [0, 0, 4], scale: 4");
  world.Build("Model: {mesh: test/cube, color: '#FF0000', material: {shading: Hologram}}");
  const Vec3 through = ColorAt({});
  // Blue stays at almost full strength while red is added to it. Ordinary blending would have
  // dimmed the blue.
  EXPECT_GT(through.z, 0.95f);
  EXPECT_GT(through.x, 0.05f);
}

TEST_F(SceneRendererTest, QuadsCoverOrAddAndHideBehindSolids) {
  Cube("#FF0000");
  world.Build("{position: [0, 0, 2], Quad: {size: 16, color: '#0000FF'}}");
  // Order 1 draws this quad after the blue one it adds to, so both colours are present where they
  // overlap.
  world.Build(
      "{position: [5, 0, 0], Quad: {size: 2, order: 1, material: {shading: Additive, color: '#00FF00'}}}");
  EXPECT_THAT(ColorAt({}), IsNear(kRed, 0.02f));
  EXPECT_THAT(ColorAt({-5, 0}), IsNear(kBlue, 0.02f));
  EXPECT_THAT(ColorAt({5, 0}), IsNear(kBlue + kGreen, 0.02f));
}

TEST_F(SceneRendererTest, ATrailRibbonFollowsTheWayItsObjectCame) {
  GameObject& comet =
      world.Build("Trail: {time: 10, startWidth: 2, endWidth: 2, color: '#00FF00', isAdditive: false}");
  // A frame follows each move so that the trail can take in the new position. The 13 frames are
  // far shorter than its 10 seconds, so the oldest end is still there to probe.
  for (int step = -6; step <= 6; ++step) {
    comet.SetPosition({static_cast<float>(step), 0, 0});
    world.StepFrames();
  }
  for (const float x : {-4.0f, 0.0f, 4.0f}) EXPECT_GT(ColorAt({x, 0}).y, 0.5f) << x;
  EXPECT_THAT(ColorAt({0, 4}), IsNear(kBlack, 0.02f));
  EXPECT_THAT(ColorAt({-8, 0}), IsNear(kBlack, 0.02f));
}

TEST_F(SceneRendererTest, CentresTextOnItsObject) {
  world.Build("{position: [4, 4, 0], WorldText: {text: I, fontSize: 200, color: '#00FF00'}}");
  EXPECT_THAT(ColorAt({4, 4}), IsNear(kGreen, 0.05f));
  EXPECT_THAT(ColorAt({6, 4}), IsNear(kBlack, 0.05f));
}

TEST_F(SceneRendererTest, AGlowingPartShinesPastItsEdge) {
  Assets::Provide("test/lamp",
                  "{type: Mesh, parts: {Root: {bulb: {box: 2, color: '#00FF00', glow: 1, halo: 6}}}}");
  world.Build("Model: {mesh: test/lamp}");
  EXPECT_THAT(ColorAt({}), IsNear(kGreen, 0.05f));
  // The near face is 9 from the camera, so its edge appears at 10 / 9 = 1.11 units; 1.4 is already
  // off the cube.
  EXPECT_GT(ColorAt({1.4f, 0}).y, 0.1f) << "the halo";
  EXPECT_THAT(ColorAt({8, 8}), IsNear(kBlack, 0.02f));
}

TEST_F(SceneRendererTest, PaintsAPictureFromAModel) {
  Assets::Provide("pictures/test", R"(
type: ModelPicture
mesh: {parts: {Root: {head: {box: 2, at: [0, 1, 0], color: '#FF0000', glow: 1}, foot: {box: 2, at: [0, -1, 0], color: '#0000FF', glow: 1}}}}
)");
  world.Build("Quad: {size: 10, material: {picture: test}}");
  // The head stands above the foot, so these two points also fail if the picture is painted upside
  // down.
  EXPECT_THAT(ColorAt({0, 2}), IsNear(kRed, 0.15f));
  EXPECT_THAT(ColorAt({0, -2}), IsNear(kBlue, 0.15f));
}

TEST_F(SceneRendererTest, CullsWhatIsOffScreenAndBatchesParticles) {
  // Three cubes stand in view and cost a call each. The other 17 are at x = 50, where the camera
  // sees only about 10 units to a side. All 20 particle systems together cost one call.
  for (int i = 0; i < 20; ++i) {
    Cube("#FFFFFF", i < 3 ? "" : "position: [50, 0, 0]");
    world.Build("ParticleSystem: {burst: 10}");
  }
  world.StepFrames(2);
  EXPECT_EQ(device.DrawFrame(), 3 + 1);
}

TEST_F(SceneRendererTest, TheWindowFollowsTheScreen) {
  Screen::SetResolution(320, 180);
  world.StepFrames(2);
  EXPECT_EQ(device.Capture().size, glm::ivec2(320, 180));
}

}  // namespace
}  // namespace vorrak
