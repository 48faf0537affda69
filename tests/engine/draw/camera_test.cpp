#include "engine/draw/camera.h"

#include "engine/draw/renderer.h"
#include "engine/draw/screen.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

TEST(Camera, ConvertsBetweenTheWorldAndTheScreen) {
  TestWorld world;
  Screen::SetResolution(200, 100);
  world.Build("{tag: MainCamera, position: [0, 10, 0], rotation: [90, 0, 0], Camera: {fieldOfView: 90}}");
  const Camera& camera = *Camera::Main();

  // Looking straight down from 10 with a right angle of view, the ground shows 20 deep and 40 wide.
  EXPECT_THAT(camera.WorldToViewportPoint({20, 0, 10}), IsNear(Vec3(1, 1, 10), 1e-3f));
  EXPECT_THAT(camera.WorldToScreenPoint({-10, 0, -5}), IsNear(Vec3(50, 25, 10), 1e-2f));
  EXPECT_THAT(camera.ScreenToWorldPoint({50, 25, 10}), IsNear(Vec3(-10, 0, -5), 1e-3f));
  EXPECT_LT(camera.WorldToViewportPoint({0, 20, 0}).z, 0);

  const Ray ray = camera.ScreenPointToRay({150, 50});
  EXPECT_THAT(ray.At(-ray.origin.y / ray.direction.y), IsNear(Vec3(10, 0, 0), 1e-2f));
}

TEST(Camera, AKeptAspectHoldsTheSidesInViewOnANarrowerScreenOnly) {
  TestWorld world;
  world.Build(
      "{tag: MainCamera, position: [0, 10, 0], rotation: [90, 0, 0], Camera: {fieldOfView: 90, keptAspect: "
      "2}}");
  const Camera& camera = *Camera::Main();
  struct Case {
    glm::ivec2 screen;
    // The half width and half height of the ground seen from 10 with a right angle up and down.
    Vec2 halfGround;
  };
  for (const Case& shape : {Case{{200, 100}, {20, 10}}, Case{{300, 100}, {30, 10}},
                            Case{{100, 100}, {20, 20}}, Case{{400, 300}, {20, 15}}}) {
    SCOPED_TRACE(fmt::format("{}x{}", shape.screen.x, shape.screen.y));
    Screen::SetResolution(shape.screen.x, shape.screen.y);
    EXPECT_THAT(camera.WorldToViewportPoint({shape.halfGround.x, 0, shape.halfGround.y}),
                IsNear(Vec3(1, 1, 10), 1e-3f));
    const Ray ray = camera.ViewportPointToRay({0, 0});
    EXPECT_THAT(ray.At(-ray.origin.y / ray.direction.y),
                IsNear(Vec3(-shape.halfGround.x, 0, -shape.halfGround.y), 1e-2f));
    // What is drawn agrees with what a tap finds.
    const Vec4 drawn = camera.ProjectionMatrix(Screen::Aspect()) * camera.ViewMatrix() *
                       Vec4(shape.halfGround.x, 0, shape.halfGround.y, 1);
    EXPECT_THAT(Vec3(drawn) / drawn.w, IsNear(Vec3(1, 1, Vec3(drawn).z / drawn.w), 1e-3f));
  }
}

TEST(VisibilityWatch, FollowsTheViewAndTheMaskOfTheCameras) {
  TestWorld world;
  Camera& camera = *world.Build("Camera: {}").GetComponent<Camera>();
  GameObject& thing = world.Build("{position: [0, 0, 10], Quad: {size: 4}, VisibilityWatch: {}}");
  VisibilityWatch& watch = *thing.GetComponent<VisibilityWatch>();
  std::string seen;
  watch.BecameVisible.Add(world, [&] { seen += "+"; });
  watch.BecameInvisible.Add(world, [&] { seen += "-"; });

  // The view is 20.5 wide there, so at x = 12 an edge still shows.
  for (const Vec3& place :
       {Vec3(0, 0, 10), Vec3(12, 0, 10), Vec3(13, 0, 10), Vec3(0, 0, -10), Vec3(0, 0, 10)}) {
    thing.SetPosition(place);
    world.StepFrames();
    seen += ".";
  }
  camera.cullingMask.bits = Layers::Mask("Preview");
  world.StepFrames();
  EXPECT_EQ(seen, "+..-..+.-");
}

}  // namespace
}  // namespace vorrak
