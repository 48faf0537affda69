#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/math.h"

namespace vorrak {

// The triangles of a mesh. Whatever belongs to a bone is in that bone's space.
struct Geometry {
  struct Vertex {
    Vec3 position;
    Vec3 normal;
    // Red, green, blue, and how far the surface shines by itself.
    std::array<std::uint8_t, 4> color{};
    std::uint32_t bone = 0;
  };
  // A soft light around a glowing part.
  struct Halo {
    Vec3 position;
    float size = 0;
    Color color;
    std::uint32_t bone = 0;
  };

  std::vector<Vertex> vertices;
  // Clockwise from outside.
  std::vector<std::uint32_t> indices;
  std::vector<Halo> halos;
  // Of the rest pose, in the model's space.
  Bounds bounds;
};

// A flat-shaded shape put together from primitives on bones; docs/art.md has the format.
class Mesh : public Asset {
 public:
  struct Bone {
    std::string name;
    // Always an earlier bone. The first bone is the model's own object.
    std::uint32_t parent = 0;
    Vec3 position;
    Quat rotation;
    // From the bone's space to the model's, at rest.
    Mat4 restPose;
  };

  static constexpr std::size_t kMaxBones = 24;

  static void Describe(Type<Mesh>& type);
  void OnLoaded() override;

  float Scale() const { return scale; }
  const std::vector<Bone>& Bones() const { return bones; }
  std::optional<std::uint32_t> FindBone(std::string_view boneName) const;
  // Built when first asked for. Throws DataError.
  const Geometry& GetGeometry() const;
  // In the model's space, at rest.
  std::vector<Vec3> Vertices() const;

 private:
  friend class MeshBuilder;

  void AddBones(const std::string& boneName, const Value& description);

  float scale = 1;
  Value colors;
  Value style;
  Value skeleton;
  Value groups;
  Value parts;

  std::vector<Bone> bones;
  mutable std::optional<Geometry> geometry;
};

}  // namespace vorrak
