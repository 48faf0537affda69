#pragma once

#include <span>
#include <vector>

#include "device/gl/gl.h"
#include "engine/ui/geometry.h"

namespace vorrak {

// The side of a line that `normal` points to.
struct HalfPlane {
  float Depth(Vec2 at) const { return (at.x - point.x) * normal.x + (at.y - point.y) * normal.y; }

  Vec2 point;
  Vec2 normal;
};

// How rectangles of one widget get to the screen.
struct Brush {
  Affine toScreen;
  // In screen pixels.
  Rect clip;
  // Premultiplied, at the heights `gradientBottom` and `gradientTop`.
  Vec4 bottomTint{1};
  Vec4 topTint{1};
  float gradientBottom = 0;
  float gradientTop = 1;
  float saturation = 1;
  // Only what lies in all of these is drawn. In the space of the rectangles.
  std::span<const HalfPlane> cuts;
};

// Gathers textured rectangles. Clipping is done here, so only a change of texture costs a draw call.
class FlatBatch {
 public:
  FlatBatch();

  void Add(const Rect& rect, const gl::TextureRegion& region, const Brush& brush);
  // Draws and forgets what was added. Gives the number of draw calls.
  int Flush(Vec2 screenSize);

 private:
  struct Vertex {
    Vec2 position;
    Vec2 uv;
    Vec4 tint;
    float saturation = 1;
  };

  struct Run {
    const gl::Texture* texture = nullptr;
    std::size_t firstIndex = 0;
    std::size_t count = 0;
  };

  void CutPolygon(const HalfPlane& plane);
  void AppendPolygon(const gl::Texture& texture);

  gl::Program program;
  gl::VertexBuffer buffer;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<Run> runs;
  // The convex shape being added, and room to cut it.
  std::vector<Vertex> polygon;
  std::vector<Vertex> scratch;
};

}  // namespace vorrak
