/*
 * Loads a mesh in two stages: OnLoaded turns the described skeleton into a flat list of bones, and
 * GetGeometry has MeshBuilder make the triangles on first use and keeps them. The bones must be
 * complete before that, as the builder looks them up by name and uses their rest poses.
 */
#include "engine/draw/mesh.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/draw/mesh_builder.h"
#include "engine/engine.h"

namespace vorrak {
namespace {

struct BoneDescription {
  static void Describe(Type<BoneDescription>& type) {
    type.Field("parent", &BoneDescription::parent)
        .Field("at", &BoneDescription::at)
        .Field("turn", &BoneDescription::turn)
        .Field("pair", &BoneDescription::pair);
  }

  std::string parent = "Root";
  Vec3 at;
  Vec3 turn;
  bool pair = false;
};

}  // namespace

VORRAK_TYPE(Mesh);

void Mesh::Describe(Type<Mesh>& type) {
  type.Field("scale", &Mesh::scale)
      .Field("colors", &Mesh::colors)
      .Field("style", &Mesh::style)
      .Field("bones", &Mesh::skeleton)
      .Field("groups", &Mesh::groups)
      .Field("parts", &Mesh::parts);
}

void Mesh::OnLoaded() {
  bones = {{.name = "Root"}};
  for (const auto& [boneName, description] : skeleton.Members()) {
    if (!description.IsNull()) AddBones(boneName, description);
  }
  // Root takes one of the places and a pair takes two, hence the limit of one less in the message.
  if (bones.size() > kMaxBones) skeleton.Fail(fmt::format("a mesh has at most {} bones", kMaxBones - 1));
  // Building now brings out errors in the parts at load time instead of at first use.
  if (World::Current().options.checksAssets) GetGeometry();
}

void Mesh::AddBones(const std::string& boneName, const Value& description) {
  BoneDescription bone;
  Reader reader;
  ReadValue(bone, description, reader);

  const auto add = [&](const std::string& side, float sign) {
    std::optional<std::uint32_t> parent = FindBone(bone.parent);
    // Lets a pair hang from a pair: with parent "Arm", the right side finds "ArmR" and the left
    // "ArmL".
    if (!parent) parent = FindBone(bone.parent + side);
    if (!parent) description.Fail(fmt::format("no bone {} comes before {}", bone.parent, boneName));
    const Vec3 position = bone.at * Vec3(sign, 1, 1) * scale;
    // Mirroring across x keeps the turn about x and reverses those about y and z.
    const Quat rotation = FromEuler(bone.turn * Vec3(1, sign, sign));
    // Holds no scale: that is already in `position`, and MeshBuilder puts it into the parts.
    const Mat4 restPose = glm::translate(bones[*parent].restPose, position) * glm::mat4_cast(rotation);
    bones.push_back({boneName + side, *parent, position, rotation, restPose});
  };
  if (!bone.pair) return add("", 1);
  add("R", 1);
  add("L", -1);
}

std::optional<std::uint32_t> Mesh::FindBone(std::string_view boneName) const {
  const auto found = std::ranges::find(bones, boneName, &Bone::name);
  if (found == bones.end()) return std::nullopt;
  return static_cast<std::uint32_t>(found - bones.begin());
}

const Geometry& Mesh::GetGeometry() const {
  if (!geometry) {
    // A malformed mesh is reported once and then stays empty, rather than failing every frame.
    geometry.emplace();
    geometry = MeshBuilder(*this).Build();
  }
  return *geometry;
}

std::vector<Vec3> Mesh::Vertices() const {
  std::vector<Vec3> positions;
  for (const Geometry::Vertex& vertex : GetGeometry().vertices) {
    positions.emplace_back(bones[vertex.bone].restPose * Vec4(vertex.position, 1));
  }
  return positions;
}

}  // namespace vorrak
