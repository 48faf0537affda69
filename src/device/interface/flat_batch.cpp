/*
 * Turns textured rectangles into triangles in screen pixels and draws them together. Add builds a
 * four-cornered polygon, cuts it in the rectangle's space, moves it to the screen, cuts it to the
 * clip and appends it to the current run. A run is a stretch of indices with one texture, and runs
 * are drawn in the order they were added, so later shapes cover earlier ones. Textures are kept by
 * pointer and must live until Flush.
 */
#include "device/interface/flat_batch.h"

namespace vorrak {
namespace {

constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 tint;
layout(location = 3) in float saturation;
uniform vec2 screenSize;
out vec2 at;
out vec4 color;
flat out float vividness;

void main() {
  gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
  at = uv;
  color = tint;
  vividness = saturation;
}
)";

// The grey is taken from premultiplied colour, so the result stays premultiplied and alpha is
// untouched.
constexpr std::string_view kFragmentShader = R"(
uniform sampler2D picture;
in vec2 at;
in vec4 color;
flat in float vividness;
out vec4 pixel;

void main() {
  vec4 tinted = texture(picture, at) * color;
  pixel = vec4(mix(vec3(dot(tinted.rgb, vec3(0.3, 0.59, 0.11))), tinted.rgb, vividness), tinted.a);
}
)";

}  // namespace

// The attributes follow the order of the shader's locations 0 to 3.
FlatBatch::FlatBatch()
    : program(kVertexShader, kFragmentShader),
      buffer(sizeof(Vertex), {{gl::Attribute::Kind::Float, 2, offsetof(Vertex, position)},
                              {gl::Attribute::Kind::Float, 2, offsetof(Vertex, uv)},
                              {gl::Attribute::Kind::Float, 4, offsetof(Vertex, tint)},
                              {gl::Attribute::Kind::Float, 1, offsetof(Vertex, saturation)}}) {}

void FlatBatch::Add(const Rect& rect, const gl::TextureRegion& region, const Brush& brush) {
  if (!region.texture || rect.IsEmpty()) return;
  const auto tintAt = [&](float y) {
    // With equal tints the gradient heights don't matter and may even coincide.
    if (brush.bottomTint == brush.topTint) return brush.topTint;
    return glm::mix(brush.bottomTint, brush.topTint, InverseLerp(brush.gradientBottom, brush.gradientTop, y));
  };
  const Vec4 bottom = tintAt(rect.min.y), top = tintAt(rect.max.y);
  polygon = {{rect.min, region.bottomLeft, bottom, brush.saturation},
             {{rect.max.x, rect.min.y}, {region.topRight.x, region.bottomLeft.y}, bottom, brush.saturation},
             {rect.max, region.topRight, top, brush.saturation},
             {{rect.min.x, rect.max.y}, {region.bottomLeft.x, region.topRight.y}, top, brush.saturation}};
  for (const HalfPlane& cut : brush.cuts) CutPolygon(cut);

  // Most of the work is saved when all corners are already inside, as the four cuts can then be
  // skipped.
  bool isInside = true;
  for (Vertex& vertex : polygon) {
    vertex.position = brush.toScreen.Apply(vertex.position);
    isInside = isInside && brush.clip.Contains(vertex.position);
  }
  if (!isInside) {
    CutPolygon({brush.clip.min, {1, 0}});
    CutPolygon({brush.clip.min, {0, 1}});
    CutPolygon({brush.clip.max, {-1, 0}});
    CutPolygon({brush.clip.max, {0, -1}});
  }
  if (polygon.size() >= 3) AppendPolygon(*region.texture);
}

int FlatBatch::Flush(Vec2 screenSize) {
  if (runs.empty()) return 0;
  gl::UseOverlayState();
  program.Use();
  program.Set("screenSize", screenSize);
  buffer.Upload(vertices, indices);
  int drawCalls = 0;
  for (const Run& run : runs) {
    run.texture->Bind();
    drawCalls += buffer.Draw(run.firstIndex, run.count);
  }
  vertices.clear();
  indices.clear();
  runs.clear();
  return drawCalls;
}

// Walks the edges, keeping corners on the normal's side and adding a point where an edge crosses
// the line. A convex polygon stays convex, and one wholly outside becomes empty.
void FlatBatch::CutPolygon(const HalfPlane& plane) {
  scratch.clear();
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vertex& from = polygon[i];
    const Vertex& to = polygon[(i + 1) % polygon.size()];
    const float fromDepth = plane.Depth(from.position), toDepth = plane.Depth(to.position);
    if (fromDepth >= 0) scratch.push_back(from);
    // A corner exactly on the line gives 0 here and is not added twice.
    if (fromDepth * toDepth < 0) {
      // Depths of 3 and -1 give t = 0.75, three quarters of the way to `to`.
      const float t = fromDepth / (fromDepth - toDepth);
      scratch.push_back({glm::mix(from.position, to.position, t), glm::mix(from.uv, to.uv, t),
                         glm::mix(from.tint, to.tint, t), from.saturation});
    }
  }
  polygon.swap(scratch);
}

void FlatBatch::AppendPolygon(const gl::Texture& texture) {
  if (runs.empty() || runs.back().texture != &texture) runs.push_back({&texture, indices.size()});
  const auto first = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), polygon.begin(), polygon.end());
  // A fan around the first corner, which is valid because the polygon is convex. Four corners give
  // the triangles 0 1 2 and 0 2 3.
  for (std::uint32_t corner = 2; corner < polygon.size(); ++corner) {
    for (std::uint32_t index : {first, first + corner - 1, first + corner}) indices.push_back(index);
  }
  runs.back().count = indices.size() - runs.back().firstIndex;
}

}  // namespace vorrak
