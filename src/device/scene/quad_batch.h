#pragma once

#include <array>
#include <map>
#include <vector>

#include "device/scene/viewpoint.h"

namespace vorrak {

// Gathers the blended quads of a picture, and draws those that share an order and a texture with one call.
class QuadBatch {
 public:
  struct Layer {
    auto operator<=>(const Layer&) const = default;

    bool isOnTop = false;
    int order = 0;
  };

  struct Corner {
    Vec3 position;
    // Within the picture, from its bottom left.
    Vec2 place;
    // Premultiplied.
    Vec4 color;
  };

  QuadBatch();

  void Add(Layer layer, const gl::TextureRegion& picture, const std::array<Corner, 4>& corners);
  // `right` and `up` reach from the centre to the edges.
  void Add(Layer layer, const gl::TextureRegion& picture, Vec3 center, Vec3 right, Vec3 up, Vec4 color);
  // Draws and forgets everything added.
  int Flush(const Viewpoint& view);

 private:
  struct Vertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
  };
  struct Run {
    const gl::Texture* texture = nullptr;
    std::vector<Vertex> vertices;
  };

  gl::Program program;
  gl::VertexBuffer buffer;
  // By layer and texture id.
  std::map<std::pair<Layer, unsigned>, Run> runs;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
};

}  // namespace vorrak
