/*
 * Collects textured quads into runs and draws them all from one shared vertex buffer. Add sorts
 * each quad into the run of its layer and texture, and Flush joins the runs in map order, uploads
 * them and draws each as a range of indices. Textures are held by plain pointer, so they have to
 * outlive the next Flush.
 */
#include "device/scene/quad_batch.h"

#include <GLES3/gl3.h>

namespace vorrak {
namespace {

constexpr std::size_t kQuadIndices = 6;

// Quads move a little towards the eye, which keeps them off the ground they lie on without shifting them
// in the picture.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 place;
layout(location = 2) in vec4 paint;
out vec2 uv;
out vec4 color;

void main() {
  uv = place;
  color = Grade(paint) * (1.0 - 0.7 * Fog(position));
  gl_Position = viewProjection * vec4(mix(position, eye.xyz, 0.008), 1.0);
})";

constexpr std::string_view kFragmentShader = R"(
uniform sampler2D picture;
in vec2 uv;
in vec4 color;
out vec4 pixel;

void main() {
  pixel = texture(picture, uv) * color;
})";

}  // namespace

QuadBatch::QuadBatch()
    : program(fmt::format("{}{}", Viewpoint::kShaderPrelude, kVertexShader), kFragmentShader),
      buffer(sizeof(Vertex), {{gl::Attribute::Kind::Float, 3, offsetof(Vertex, position)},
                              {gl::Attribute::Kind::Float, 2, offsetof(Vertex, uv)},
                              {gl::Attribute::Kind::Float, 4, offsetof(Vertex, color)}}) {}

// Corners go around the quad, since the indices join them as 0, 1, 2 and 0, 2, 3. Within a run,
// quads keep the order in which they were added.
void QuadBatch::Add(Layer layer, const gl::TextureRegion& picture, const std::array<Corner, 4>& corners) {
  if (!picture.texture) return;
  Run& run = runs[{layer, picture.texture->Id()}];
  run.texture = picture.texture;
  // Maps a place in the picture to its texture: in a region from 0.2 to 0.6, a place of 0.5 lands
  // on 0.4.
  const Vec2 extent = picture.topRight - picture.bottomLeft;
  for (const Corner& corner : corners) {
    run.vertices.push_back({corner.position, picture.bottomLeft + extent * corner.place, corner.color});
  }
}

void QuadBatch::Add(Layer layer, const gl::TextureRegion& picture, Vec3 center, Vec3 right, Vec3 up,
                    Vec4 color) {
  const Vec3 bottom = center - up;
  const Vec3 top = center + up;
  Add(layer, picture,
      {{{bottom - right, {0, 0}, color},
        {bottom + right, {1, 0}, color},
        {top + right, {1, 1}, color},
        {top - right, {0, 1}, color}}});
}

int QuadBatch::Flush(const Viewpoint& view) {
  if (runs.empty()) return 0;
  vertices.clear();
  for (const auto& [key, run] : runs)
    vertices.insert(vertices.end(), run.vertices.begin(), run.vertices.end());
  const std::size_t indexCount = vertices.size() / 4 * kQuadIndices;
  // The index pattern is the same for any quads, so the list only grows and is reused. With 6
  // indices present, the next quad starts at vertex 4 and adds 4, 5, 6, 4, 6, 7.
  while (indices.size() < indexCount) {
    const auto first = static_cast<std::uint32_t>(indices.size() / kQuadIndices * 4);
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
  }
  buffer.Upload(vertices, std::span(indices).first(indexCount));

  view.Apply(program);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  int calls = 0;
  std::size_t first = 0;
  for (const auto& [key, run] : runs) {
    // Layers compare isOnTop first, so these runs come last and the depth test can stay off for
    // the rest of the loop.
    if (key.first.isOnTop) glDisable(GL_DEPTH_TEST);
    run.texture->Bind();
    const std::size_t count = run.vertices.size() / 4 * kQuadIndices;
    calls += buffer.Draw(first, count);
    // Counts indices, not vertices: after a run of 3 quads the next begins at 18.
    first += count;
  }
  runs.clear();
  return calls;
}

}  // namespace vorrak
