// How the match's own pieces of the world are drawn over one another, with their real templates.
#include "device/device.h"
#include "engine/animation/animator.h"
#include "engine/draw/camera.h"
#include "engine/draw/renderer.h"
#include "engine/draw/world_text.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

// A played card's marker rises into the view where the wave's number stands, and must not hide it.
TEST(MatchWordsDrawing, TheWavesNumberStaysOverTheMarkerOfACastCard) {
  TestWorld world;
  Device device{
      world,
      {.window = {.size = {200, 200}, .isOffscreen = true}, .hasSound = false, .drawsEveryFrame = false}};
  // 10 in front of the origin, where one unit is 10 pixels.
  world.Build(R"(
position: [0, 0, -10]
Camera: {fieldOfView: 90, backdrop: Color, background: black, cullingMask: [Default]}
)");
  GameObject& marker = world.Build("extends: match/feedback/card_cast");
  marker.GetComponent<Animator>()->SetEnabled(false);
  GameObject& sign = *marker.FindChild("Sign");
  sign.SetLocalPosition({0, 3, 0});
  sign.SetLocalScale(Vec3(1));
  sign.FindChild("Card")->GetComponent<Quad>()->color = Color(1, 0, 0, 1);
  sign.FindChild("Glow")->GetComponent<Quad>()->color = Color(0, 0, 0, 0);
  WorldText& number = *world.Build("extends: match/feedback/wave_text").GetComponentInChildren<WorldText>();
  number.text = "I";
  number.color = Color(0, 1, 0, 1);
  number.glowColor = Color(0, 0, 0, 0);

  const auto colorAt = [&](Vec2 point) -> Vec3 {
    return Vec3(
        device.Capture().At(RoundHalfAway(100 + point.x * 10), RoundHalfAway(100 - point.y * 10)).ToVec4());
  };
  EXPECT_THAT(colorAt({0, 3}), IsNear(Vec3(0, 1, 0), 0.05f)) << "the letter";
  EXPECT_THAT(colorAt({0.8f, 3.8f}), IsNear(Vec3(1, 0, 0), 0.05f)) << "the card beside it";
}

}  // namespace
}  // namespace vorrak
