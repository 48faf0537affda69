/*
 * Tests the 3D item preview: a model spawned on a separate stage, a light rig fitted to its size,
 * and drags that turn it. `Item3dView` on the page places the model at the stage's spawn point,
 * and the rig controller on the stage then measures that model and scales itself and its lights. A
 * test therefore calls `View().Set` before it uses the model or fits the rig. Drags are raised
 * directly on the page's gesture component, and their effect shows as frames pass.
 */
#include "engine/draw/lighting.h"
#include "engine/draw/model.h"
#include "engine/engine.h"
#include "presentation/input/gestures.h"
#include "support/common/test_world.h"
#include "tools/driver/player_driver.h"
#include "ui/collection_store/guardians/guardian_light_rig.h"
#include "ui/collection_store/items/item_3d_view.h"
#include "units/looks/unit_shadow_manager.h"

namespace vorrak {
namespace {

// The length of the model's bounds at which the rig keeps its authored scale. Other sizes scale it
// by their own length divided by this.
constexpr float kBaseline = 4.174198f;

// The turn from one yaw to another, the short way round.
float Turn(float from, float to) {
  // `std::remainder` brings the difference into -180 to 180. From 359 to 2 the plain difference is
  // -357, and the result is 3.
  return std::remainder(to - from, 360.0f);
}

// A guardian preview: a drag recogniser, the view's rectangle, and a stage with a spawn point and a rig.
class ItemPreview : public testing::Test {
 protected:
  // The members, and with them the stage and the page, are already built when this body runs. The
  // assets only have to exist before a test first calls `View().Set`.
  ItemPreview() {
    Assets::Provide("test/cube", "{type: Mesh, bones: {Body: {}}, parts: {Body: {cube: {box: 2}}}}");
    // With a glow of its own that starts switched off.
    Assets::Provide("test/guardian", R"(
children:
  - {name: Figure, Model: {mesh: test/cube}}
  - {name: Glow, Light: {enabled: false}}
)");
    world.StepFrames(1);
  }

  Item3dView& View() { return *page.FindDescendant("Preview")->GetComponent<Item3dView>(); }
  GuardianSeletionLightRigController& Rig() {
    return *stage.FindChild("Rig")->GetComponent<GuardianSeletionLightRigController>();
  }
  Light& LightOf(std::string_view name) {
    return *stage.FindChild("Rig/" + std::string(name))->GetComponent<Light>();
  }
  // Read from the rotation, so it can wrap past a full turn. Compare two values through `Turn`,
  // not by subtracting them.
  float Yaw() { return ToEuler(View().Model()->LocalRotation()).y; }

  TestWorld world;
  PlayerDriver player{world};
  // Declared before `page`, whose `Item3dView` refers to `/Stage/Spawn`.
  GameObject& stage = world.Build(R"(
name: Stage
position: [0, -100, 0]
children:
  - name: Rig
    scale: [1, 2, 1]
    GuardianSeletionLightRigController: {fillLight1: $Rig/Fill 1, fillLight2: $Rig/Fill 2, keyLight: $Rig/Key,
                                         rimLight: $Rig/Rim}
    children:
      - {name: Fill 1, Light: {kind: Point, range: 3}}
      - {name: Fill 2, Light: {kind: Point, range: 4}}
      - {name: Key, Light: {kind: Spot, range: 10, spotAngle: 30}}
      - {name: Rim, Light: {kind: Point, range: 5}}
  - {name: Spawn, position: [0, -101, 0]}
)");
  GameObject& page = world.Build(R"(
Canvas: {}
DragGesture: {}
children:
  - name: Preview
    rect: {anchor: center, size: [400, 400]}
    Image: {}
    Button: {}
    Item3dView: {itemSpawnpoint: /Stage/Spawn, folderName: test/, RotationSpeed: 3}
)");
};

TEST_F(ItemPreview, AFitScalesTheRigAndItsReachWithTheModelFromTheAuthoredValuesEveryTime) {
  View().Set("guardian");
  Model& figure = *View().Model()->FindChild("Figure")->GetComponent<Model>();
  // Bounds twice the baseline, then as large as the baseline.
  for (const float factor : {2.0f, 1.0f, 2.0f}) {
    // The cube's bounds measure 2 on each side, a diagonal of about 3.46. Dividing by that and
    // multiplying by the baseline makes the diagonal exactly `factor` baselines long.
    figure.Host().SetLocalScale(Vec3(factor * kBaseline / glm::length(Vec3(2))));
    Rig().SetupLightRig();
    EXPECT_THAT(Rig().Host().LocalScale(), IsNear(Vec3(1, 2, 1) * factor, 1e-4f)) << factor;
    EXPECT_THAT(Rig().Host().Position(), IsNear(figure.WorldBounds().center, 1e-4f));
    EXPECT_NEAR(LightOf("Fill 1").range, factor * 3, 1e-4f);
    EXPECT_NEAR(LightOf("Fill 2").range, factor * 4, 1e-4f);
    // The key light's range takes an extra 0.7: at factor 2 it is 2 * 0.7 * 10 = 14. Its angle
    // follows the plain factor, 60 degrees here.
    EXPECT_NEAR(LightOf("Key").range, factor * 0.7f * 10, 1e-4f);
    EXPECT_NEAR(LightOf("Key").spotAngle, factor * 30, 1e-4f);
    EXPECT_NEAR(LightOf("Rim").range, factor * 5, 1e-4f);
  }
  // The model's own light was authored switched off, and showing and fitting the model must have
  // turned it on.
  EXPECT_TRUE(View().Model()->FindChild("Glow")->GetComponent<Light>()->IsEnabled());
}

TEST_F(ItemPreview, AFitFollowsTheModelOnShowAndNotTheOneItReplaced) {
  Assets::Provide("test/giant", "{children: [{name: Figure, scale: 4, Model: {mesh: test/cube}}]}");
  View().Set("guardian");
  View().Set("giant");
  Rig().SetupLightRig();
  // The giant's cube is 2 * 4 = 8 on each side, a diagonal of about 13.86, so the rim range is
  // about 16.6. Measuring the replaced guardian would give about 4.15.
  EXPECT_NEAR(LightOf("Rim").range, 5 * glm::length(Vec3(8)) / kBaseline, 1e-3f);
}

TEST_F(ItemPreview, TheModelAndTheShadowItCastsStandOnTheLayerOfTheirStage) {
  Assets::Provide("test/shadow", "{layer: Preview, Quad: {size: 2}}");
  Assets::Provide("test/shadowed", R"(
layer: Preview
children:
  - name: Figure
    layer: Preview
    Model: {mesh: test/cube}
    UnitShadowManager: {projectorPrefab: test/shadow, boneOwner: ., bonesToPutProjectorsOn: [Figure]}
)");
  // The model and its shadow are authored on the `Preview` layer, so finding them on `Unit` proves
  // that the spawn point's layer was applied.
  const int stageLayer = Layers::Find("Unit");
  stage.FindChild("Spawn")->SetLayer(stageLayer);
  View().Set("shadowed");
  world.StepFrames(1);
  std::vector<const GameObject*> parts = {&*View().Model()};
  // Collects the model and all its descendants. The vector grows while it is walked, which is why
  // the loop uses an index: iterators could be invalidated by `push_back`.
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (int child = 0; child < parts[i]->ChildCount(); ++child) parts.push_back(&parts[i]->Child(child));
  // Without this the layer check could pass on a model whose shadow was never created.
  ASSERT_TRUE(std::ranges::any_of(parts, [](const GameObject* part) { return part->Name() == "shadow"; }));
  for (const GameObject* part : parts) EXPECT_EQ(part->Layer(), stageLayer) << part->Name();
}

TEST_F(ItemPreview, DraggingSidewaysAcrossTheViewTurnsTheModelEachFrameUntilTheDragEnds) {
  View().Set("guardian");
  const Vec2 middle = player.PointOf("Preview");
  struct Case {
    const char* drag;
    Vec2 start, end;
    float turnPerFrame;
  };
  // The direction runs from the end back to the start.
  const Case cases[] = {
      {"to the right", middle, middle + Vec2(100, 0), -3},
      {"to the left", middle, middle - Vec2(100, 0), 3},
      {"mostly up", middle, middle + Vec2(10, 100), 0},
      {"from outside the view", middle + Vec2(300, 0), middle + Vec2(400, 0), 0},
  };
  DragGesture& drag = *page.GetComponent<DragGesture>();
  // The drag start is raised once with no later movement, yet the model keeps turning: 3 degrees a
  // frame for 5 frames gives 15, negative for a drag to the right. A mainly vertical drag and one
  // that starts outside the view turn nothing.
  for (const Case& test : cases) {
    const float before = Yaw();
    drag.DragStarted.Raise(DragGestureArgs(test.start, test.end));
    world.StepFrames(5);
    EXPECT_NEAR(Turn(before, Yaw()), 5 * test.turnPerFrame, 1e-3f) << test.drag;
    drag.DragEnded.Raise(test.end);
    // Read again after the drag has ended, so the three frames that follow are measured on their
    // own and must add no turn.
    const float ended = Yaw();
    world.StepFrames(3);
    EXPECT_NEAR(Turn(ended, Yaw()), 0, 1e-4f) << test.drag;
  }
}

}  // namespace
}  // namespace vorrak
