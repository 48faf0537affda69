#pragma once

#include <memory>
#include <string>

#include "engine/draw/mesh.h"

namespace vorrak {

// A picture rendered from a mesh at rest: `assets/pictures/<name>.yaml`.
class ModelPicture : public Asset {
 public:
  static void Describe(Type<ModelPicture>& type);
  void OnLoaded() override;

  std::shared_ptr<Mesh> mesh;
  // In pixels.
  Vec2 size{256};
  // The view is of the whole mesh, or else `span` high around `offset` from the bone `focus`. Both lengths
  // grow with the mesh's scale.
  std::string focus;
  float span = 1.4f;
  Vec3 offset;
  // Degrees around the mesh from its front, and above it.
  float yaw = 25;
  float pitch = 10;
  // Behind the figure: a fill, and a soft light in the middle.
  Color background{0, 0, 0, 0};
  Color aura{0, 0, 0, 0};
};

}  // namespace vorrak
