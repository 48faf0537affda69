/*
 * Draws the sky around the eye at the far plane, from one vertex buffer that is built once. The
 * constructor puts the dome's indices first and the stars' after them, and domeIndices marks the
 * split, so Draw can draw the dome without blending and the stars with it. One shader serves both
 * and tells them apart by the sign of star.x. The solids' depth must already be in the target, and
 * culling and depth writing stay off afterwards.
 */
#include "device/scene/sky_pass.h"

#include <GLES3/gl3.h>

#include <numbers>

#include "engine/clock.h"
#include "engine/random.h"

namespace vorrak {
namespace {

constexpr std::uint32_t kMeridians = 64;
constexpr std::uint32_t kParallels = 32;
constexpr int kMostStars = 4000;
// Four triangles for each star. AddStars must keep to this count, since Draw uses it to turn a
// number of stars into indices.
constexpr std::size_t kStarIndices = 12;

struct SkyVertex {
  Vec3 direction;
  // How bright a star is here, and where it is in its twinkle. Below 0 on the dome.
  Vec2 star{-1};
};

// A w of 0 drops the camera's translation, so the sky never comes nearer. The xyww swizzle sets
// the depth to the far plane, and the factor keeps it just inside, where rounding cannot clip it.
// At height 0.5 the colour is already 1 - 0.5^3.5, about 0.91, of the way from horizon to zenith.
constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec3 direction;
layout(location = 1) in vec2 star;
uniform vec4 zenith, horizon, nadir, nebula;
uniform vec2 time;
out vec4 color;

float Clouds(vec3 point) {
  point += 0.6 * sin(point.yzx * 2.3 + time.x * 0.02);
  point += 0.3 * sin(point.zxy * 4.1 - time.x * 0.03);
  return smoothstep(-0.3, 1.3, dot(sin(point * 1.7), cos(point.yzx * 1.3)));
}

void main() {
  float height = abs(direction.y);
  vec3 sky = mix(horizon.rgb, direction.y > 0.0 ? zenith.rgb : nadir.rgb, 1.0 - pow(1.0 - min(height, 0.999), 3.5));
  sky = mix(sky, nebula.rgb, nebula.a * Clouds(direction * 2.0) * smoothstep(0.0, 0.25, height));
  float twinkle = 0.75 + 0.25 * sin(time.x * (1.0 + star.y * 0.3) + star.y);
  color = Grade(star.x < 0.0 ? vec4(sky, 1.0) : vec4(vec3(0.85, 0.88, 1.0) * star.x * twinkle, 0.0));
  gl_Position = (viewProjection * vec4(direction, 0.0)).xyww;
  gl_Position.z *= 0.999999;
})";

constexpr std::string_view kFragmentShader = R"(
in vec4 color;
out vec4 pixel;

void main() {
  float dither = fract(dot(gl_FragCoord.xy, vec2(0.7549, 0.5698))) - 0.5;
  pixel = color + vec4(vec3(dither / 255.0), 0.0);
})";

// The indices count from 0, so the dome must go into an empty vertex list.
void AddDome(std::vector<SkyVertex>& vertices, std::vector<std::uint32_t>& indices) {
  constexpr float kPi = std::numbers::pi_v<float>;
  for (std::uint32_t parallel = 0; parallel <= kParallels; ++parallel) {
    for (std::uint32_t meridian = 0; meridian < kMeridians; ++meridian) {
      const float down = kPi * static_cast<float>(parallel) / kParallels;
      const float around = 2 * kPi * static_cast<float>(meridian) / kMeridians;
      vertices.push_back(
          {{std::sin(down) * std::cos(around), std::cos(down), std::sin(down) * std::sin(around)}});
      if (parallel == kParallels) continue;
      const std::uint32_t here = parallel * kMeridians + meridian;
      // The last meridian joins the first without a doubled column of vertices: in row 1, meridian
      // 63 has here = 127 and next = 64.
      const std::uint32_t next = parallel * kMeridians + (meridian + 1) % kMeridians;
      indices.insert(indices.end(),
                     {here, next, next + kMeridians, here, next + kMeridians, here + kMeridians});
    }
  }
}

// A star is a small diamond, bright in the middle.
void AddStars(std::vector<SkyVertex>& vertices, std::vector<std::uint32_t>& indices) {
  Random random;
  for (int star = 0; star < kMostStars; ++star) {
    const Quat facing = LookRotation(random.InUnitSphere());
    // The fifth power makes most stars faint: 0.5 becomes about 0.03, for a brightness near 0.48.
    const float magnitude = std::pow(random.Range(0.0f, 1.0f), 5.0f);
    const float radius = Lerp(0.0016f, 0.004f, magnitude);
    const auto middle = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({facing * kForward, {Lerp(0.45f, 1.5f, magnitude), random.Range(0.0f, 6.0f)}});
    std::uint32_t corner = 0;
    for (const Vec3& side : {kRight, kUp, -kRight, -kUp}) {
      // Zero, not the default -1, which would make the shader colour the corner as dome.
      vertices.push_back({facing * (kForward + side * radius), Vec2()});
      indices.insert(indices.end(), {middle, middle + 1 + corner, middle + 1 + (corner + 1) % 4});
      ++corner;
    }
  }
}

}  // namespace

SkyPass::SkyPass()
    : program(fmt::format("{}{}", Viewpoint::kShaderPrelude, kVertexShader), kFragmentShader),
      buffer(sizeof(SkyVertex), {{gl::Attribute::Kind::Float, 3, offsetof(SkyVertex, direction)},
                                 {gl::Attribute::Kind::Float, 2, offsetof(SkyVertex, star)}}) {
  std::vector<SkyVertex> vertices;
  std::vector<std::uint32_t> indices;
  AddDome(vertices, indices);
  domeIndices = indices.size();
  AddStars(vertices, indices);
  buffer.Upload(vertices, indices);
}

int SkyPass::Draw(const Viewpoint& view) const {
  const Atmosphere& sky = view.atmosphere;
  view.Apply(program);
  program.Set("zenith", sky.zenith.ToVec4());
  program.Set("horizon", sky.horizon.ToVec4());
  program.Set("nadir", sky.nadir.ToVec4());
  program.Set("nebula", sky.nebula.ToVec4());
  program.Set("time", Vec2(static_cast<float>(Time::Real())));

  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  const int calls = buffer.Draw(0, domeIndices);
  glEnable(GL_BLEND);
  // Clamped, as the buffer holds no more stars. They lie in random order, so the first few hundred
  // already spread over the whole sky.
  return calls + buffer.Draw(domeIndices, std::clamp(sky.stars, 0, kMostStars) * kStarIndices);
}

}  // namespace vorrak
