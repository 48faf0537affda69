/*
 * Runs the clean-up tools on small worlds and checks both what is left and what was logged. Log
 * checks look for text among the lines so far, so a check that something was not logged has to
 * come before the step that logs it.
 */
#include "tools/dev/scene_clean_up.h"

#include "device/device.h"
#include "engine/draw/loaded_textures.h"
#include "engine/draw/model.h"
#include "engine/engine.h"
#include "support/common/test_world.h"
#include "support/device/drawn_pictures.h"
#include "tools/dev/memory_leak_checker.h"

namespace vorrak {
namespace {

TEST(MemoryLeakChecker, FindsPicturesByNameAndFreesOnlyThoseWithATextureOfTheirOwn) {
  DrawnPictures drawn({"icons/sword", "icons/skull"});
  TestWorld& world = drawn.world;
  MemoryLeakChecker& checker = *world.Build("MemoryLeakChecker: {fileName: s, fileToDestroy: circle}")
                                    .GetComponent<MemoryLeakChecker>();
  checker.CheckLeak();
  EXPECT_TRUE(world.HasLogged("Atlas page 1: icons/sword, icons/skull")) << "a page names what it holds";
  // There is no s in this name, so the first search passes it by; the next one, for circle, logs
  // it.
  EXPECT_FALSE(world.HasLogged("kit/circle"));

  checker.fileName = "circle";
  checker.CheckLeak();
  EXPECT_TRUE(world.HasLogged("kit/circle"));
  // Matches only pictures that share the atlas page, so nothing is freed; circle has its own
  // texture and goes.
  checker.fileToDestroy = "icons/";
  checker.DestroyLeak();
  checker.fileToDestroy = "circle";
  checker.DestroyLeak();
  std::vector<std::string> left;
  for (const auto& [id, texture] : LoadedTextures::Current().All()) left.push_back(texture.name);
  EXPECT_THAT(left, testing::ElementsAre("Atlas page 1")) << "the page stays, with the icons on it";
}

TEST(SceneObjectsClearer, CountsWhatItClearsAndListsTexturesFiveHundredAndOneToALine) {
  TestWorld world;
  world.Build("{Quad: {}, children: [{Quad: {}}]}");
  SceneObjectsClearer::ClearRenderers();
  // The cleared objects are looked for only after the world has stepped.
  world.StepFrames();
  EXPECT_TRUE(world.HasLogged("There are 2 Renderer that are currently loaded"));
  // Inactive ones are included, so merely switching the renderers off would not pass.
  EXPECT_FALSE(FindComponent<Renderer>(Inactive::Include));

  for (int i = 0; i < 600; ++i) LoadedTextures::Current().Add({.name = fmt::format("t{}", i)});
  const std::size_t before = world.Lines().size();
  SceneObjectsClearer::ListLoadedTextures();
  // Numbers 0 to 500 fill the first line and 501 to 599 the second. Stopping here on a wrong count
  // keeps the indexing below in range.
  ASSERT_EQ(world.Lines().size(), before + 2);
  EXPECT_TRUE(world.Lines()[before].starts_with("0. t0\n1. t1\n"));
  EXPECT_TRUE(world.Lines()[before].ends_with("500. t500\n"));
  EXPECT_TRUE(world.Lines()[before + 1].starts_with("501. t501\n"));
}

TEST(CleanEmptyMeshes, RemovesTheObjectsOfModelsWithoutAMeshAtOnce) {
  TestWorld world;
  GameObject& group = world.Build(R"(
CleanEmptyMeshes: {}
children:
  - {name: Hollow, Model: {}}
  - {name: Solid, Model: {mesh: models/map/plasma_factory}}
  - {name: Asleep, active: false, Model: {}}
)");
  // No frame is stepped afterwards, so Hollow must be gone when the call returns.
  group.GetComponent<CleanEmptyMeshes>()->Clean();
  EXPECT_FALSE(group.FindChild("Hollow"));
  EXPECT_TRUE(group.FindChild("Solid") && group.FindChild("Asleep")) << "inactive children are left alone";
  EXPECT_TRUE(world.HasLogged("Hollow"));
}

}  // namespace
}  // namespace vorrak
