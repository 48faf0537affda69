#pragma once

#include <map>
#include <memory>
#include <span>
#include <vector>

#include "device/scene/viewpoint.h"
#include "engine/draw/material.h"
#include "engine/draw/mesh.h"

namespace vorrak {

// A mesh in a pose, ready to draw.
struct PosedMesh {
  bool IsSolid() const { return tint.a >= 1 && shading <= Shading::Unlit; }

  std::shared_ptr<Mesh> mesh;
  // From each bone's space to the world.
  std::vector<Mat4> pose;
  Shading shading = Shading::Lit;
  Vec4 tint{1};
  Vec4 glow;
  float fresnelExp = 0;
  float distance = 0;
};

// Draws each figure with one call.
class ModelPass {
 public:
  ModelPass();

  int DrawSolid(const Viewpoint& view, std::span<const PosedMesh> figures);
  int DrawTranslucent(const Viewpoint& view, std::span<const PosedMesh> figures);

 private:
  void Begin(const Viewpoint& view) const;
  int Draw(const PosedMesh& figure);
  const gl::VertexBuffer& BufferOf(const std::shared_ptr<Mesh>& mesh);

  gl::Program program;
  std::map<std::weak_ptr<Mesh>, gl::VertexBuffer, std::owner_less<>> buffers;
};

}  // namespace vorrak
