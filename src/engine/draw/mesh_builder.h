#pragma once

#include "engine/draw/mesh.h"
#include "engine/draw/mesh_part.h"

namespace vorrak {

// Turns the parts of a mesh into triangles.
class MeshBuilder {
 public:
  explicit MeshBuilder(const Mesh& mesh) : mesh(mesh) {}

  // Throws DataError.
  Geometry Build() &&;

 private:
  // Where the parts of a group go, and how they look.
  struct Setting {
    std::uint32_t bone = 0;
    std::vector<Mat4> placements;
    PartStyle style;
    int depth = 0;
  };

  void AddParts(const Value& parts, const Setting& setting);
  void AddPart(const std::string& name, const Value& description, const Setting& outer);
  void AddSolid(primitives::Solid solid, const Mat4& placement, const Setting& setting, float halo,
                Random& random);
  Vec3 ColorOf(const Value& name) const;

  const Mesh& mesh;
  Geometry geometry;
  Vec3 lowest{kInfinity};
  Vec3 highest{-kInfinity};
};

}  // namespace vorrak
