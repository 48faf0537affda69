/*
 * Builds meshes from short YAML parts and checks them by their volume and by the errors malformed
 * parts raise, then checks the bones a model makes and who shares a material. The part cases all
 * use one asset path, so each of them runs in a world of its own.
 */
#include "engine/draw/model.h"

#include "support/common/test_world.h"

namespace vorrak {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

std::shared_ptr<Mesh> MeshOf(std::string_view part) {
  // The group loop uses itself, which matters only to a part that asks for it, as one malformed
  // case does.
  Assets::Provide(
      "test/mesh",
      fmt::format("type: Mesh\ngroups: {{loop: {{again: {{use: loop}}}}}}\nparts:\n  Root:\n    part: {}",
                  part));
  return Assets::Load<Mesh>("test/mesh");
}

// Comes out right only for a closed surface whose triangles all face outwards.
float VolumeOf(const Mesh& mesh) {
  const std::vector<Vec3> points = mesh.Vertices();
  const std::vector<std::uint32_t>& indices = mesh.GetGeometry().indices;
  // Measured from the origin, a missing face whose plane runs through the origin would add nothing
  // and go unnoticed.
  const Vec3 anywhere{3, 5, 7};
  float volume = 0;
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    const auto corner = [&](std::size_t n) { return points[indices[i + n]] - anywhere; };
    // A signed tetrahedron: a triangle facing inwards counts with the wrong sign and upsets the
    // sum.
    volume += glm::dot(corner(0), glm::cross(corner(1), corner(2))) / 6;
  }
  return volume;
}

TEST(Mesh, BuildsClosedSolidsThatFaceOutwards) {
  // With four sides a circle of diameter 2 becomes a square of area 2, so the cylinder holds 2 * 3
  // = 6 and the cone a third of that. The ring is 8 - 2 = 6, and three quarters of it 4.5. A bevel
  // of 0.5 takes 0.125 from each of 12 edges and 5/6 of a 0.125 cube from each of 8 corners; a
  // bevel of 1 leaves an octahedron.
  const std::pair<const char*, float> cases[] = {
      {"{box: [1, 2, 3]}", 6},
      {"{box: 2, bevel: 1}", 4.0f / 3},
      {"{box: 2, bevel: 0.5}", 8 - 12 * 0.125f - 8 * 0.125f * 5 / 6},
      {"{box: 3, taper: 0}", 9},
      {"{box: 1, at: [1, 0, 0], to: [1, 3, 4]}", 5},
      {"{box: 1, at: [2, 0, 2], mirror: xz}", 4},
      {"{parts: {cube: {box: 1, repeat: {count: 3, step: [2, 0, 0]}}}, scale: 2}", 24},
      {"{wedge: 2}", 4},
      {"{cylinder: [2, 3], sides: 4}", 6},
      {"{cone: [2, 3], sides: 4}", 2},
      {"{sphere: 2, sides: 4}", 4.0f / 3},
      {"{ring: [4, 1, 1], sides: 4}", 6},
      {"{ring: [4, 1, 1], sides: 3, arc: 270}", 4.5f},
      {"{plate: [[0, 0], [0, 2], [1, 2], [1, 1], [2, 1], [2, 0]], depth: 2}", 6},
  };
  for (const auto& [part, volume] : cases) {
    TestWorld world;
    EXPECT_NEAR(VolumeOf(*MeshOf(part)), volume, 0.01f) << part;
  }
}

TEST(Mesh, NamesTheLineOfAMalformedPart) {
  for (const char* part :
       {"{bax: 1}", "{at: [0, 0, 0]}", "{box: 0}", "{box: 1, color: mauve}", "{use: nothing}",
        "{cone: 1, sides: 2}", "{box: 1, repeat: {count: 1000000}}", "{use: loop}"}) {
    TestWorld world;
    EXPECT_THAT([&] { MeshOf(part)->GetGeometry(); }, ThrowsMessage<DataError>(HasSubstr("test/mesh.yaml:")))
        << part;
  }
}

TEST(Model, MakesItsBonesOnceAndTakesOverThoseOfTheTemplate) {
  TestWorld world;
  Assets::Provide("test/body", R"(
type: Mesh
bones:
  Hips: {at: [0, 1, 0]}
  Arm: {parent: Hips, at: [1, 1, 0], pair: true}
parts:
  Arm: {hand: {box: 1, at: [1, 0, 0]}}
)");
  Assets::Provide("test/giant", "{extends: test/body, scale: 2}");
  GameObject& giant = world.Build(R"(
Model: {mesh: test/giant}
children: [{name: ArmL, children: [{name: Muzzle, position: [0, 0, 1]}]}]
)");
  // Doubled, Hips is at y = 2 and the left arm 2 higher at x = -2. Muzzle adds its own 1 in z
  // undoubled, so the scale moves the bones without scaling what hangs on them.
  EXPECT_THAT(giant.FindChild("Hips/ArmL/Muzzle")->Position(), IsNear(Vec3(-2, 4, 1), 1e-4f));
  // The hand's centre is at x = 2 * (1 + 1) = 4 with a half width of 1, so the pair reaches from
  // -5 to 5.
  EXPECT_THAT(giant.GetComponent<Model>()->LocalBounds().size, IsNear(Vec3(10, 2, 2), 1e-4f));

  GameObject& copy = Instantiate(giant);
  // A second set of bones would show as another child.
  EXPECT_EQ(copy.ChildCount(), 1);
  EXPECT_EQ(copy.GetComponent<Model>()->Bones().back(), copy.FindChild("Hips/ArmL"));
}

TEST(Renderer, ChangesNoMaterialButItsOwn) {
  TestWorld world;
  GameObject& original = world.Build("Quad: {material: materials/HolographicSummonMaterial}");
  Quad& quad = *original.GetComponent<Quad>();
  const std::shared_ptr<Material> shared = quad.SharedMaterial();
  quad.OwnMaterial().fresnelExp = 4;
  // Copied while the value is 4, so the later 5 must not reach the copy, and neither may reach the
  // shared material.
  const Quad& copy = *Instantiate(original).GetComponent<Quad>();
  quad.OwnMaterial().fresnelExp = 5;

  EXPECT_EQ(shared->fresnelExp, 2);
  EXPECT_EQ(copy.SharedMaterial()->fresnelExp, 4);
  EXPECT_EQ(quad.SharedMaterial()->name, "HolographicSummonMaterial");
}

}  // namespace
}  // namespace vorrak
