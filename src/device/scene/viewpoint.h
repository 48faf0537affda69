#pragma once

#include <array>
#include <string_view>

#include "device/gl/gl.h"
#include "engine/draw/camera.h"
#include "engine/draw/lighting.h"

namespace vorrak {

// Everything that one picture of the world shares.
struct Viewpoint {
  static constexpr std::size_t kLights = 4;

  // Shader source for `Fog` and `Grade`, and for the uniforms that `Apply` sets.
  static const std::string_view kShaderPrelude;

  // How large a length at that point is in the picture.
  float PixelsOf(float length, Vec3 point) const;

  // Under a studio light, without fog or grading.
  Viewpoint(Vec3 eye, Quat rotation, const Mat4& projection, glm::ivec2 size);
  static Viewpoint Of(const Camera& camera, glm::ivec2 size);

  void Apply(const gl::Program& program) const;

  Vec3 eye;
  Quat rotation;
  Mat4 viewProjection;
  Frustum frustum;
  LayerMask mask;
  // For a length of 1 at a distance of 1.
  float pixelsPerUnit;

  // Towards the light; for a spot light, back along its axis.
  std::array<Vec4, kLights> lightDirections;
  std::array<Vec4, kLights> lightColors;
  // The position of a point or spot light, and its kind in w: 0 from afar, 1 point, 2 spot.
  std::array<Vec4, kLights> lightPlaces;
  // 1 / range, then the cosines of the spot's outer and inner edge.
  std::array<Vec4, kLights> lightShapes;
  Atmosphere atmosphere;
  Mat4 grade;
};

}  // namespace vorrak
