/*
 * Collects what one picture needs: camera matrices, frustum, lights, atmosphere and grading. The
 * constructor sets up a studio view, and Of starts from that and overrides it with the scene
 * objects on the camera's layers. Apply hands the shared uniforms to a program whose source
 * includes kShaderPrelude; the lights are not among them.
 */
#include "device/scene/viewpoint.h"

#include <glm/gtc/matrix_transform.hpp>

namespace vorrak {
namespace {

constexpr float kShortestRange = 0.001f;
// Half of it stays below 90 degrees, so the cosine of the outer edge stays above 0.
constexpr float kMaxSpotAngle = 179;
// The part of a spot's cone, by angle, that it lights fully.
constexpr float kSpotCore = 0.8f;

}  // namespace

const std::string_view Viewpoint::kShaderPrelude = R"(
uniform mat4 viewProjection;
uniform mat4 grade;
uniform vec4 eye;
uniform vec4 fogColor;
uniform vec2 fogRange;

float Fog(vec3 point) {
  return fogColor.a * clamp((distance(point, eye.xyz) - fogRange.x) / (fogRange.y - fogRange.x), 0.0, 1.0);
}

vec4 Grade(vec4 color) {
  return vec4((grade * color).rgb, color.a);
}
)";

// Members are initialised in the order of the header, so viewProjection must stay declared ahead
// of frustum, which is built from it.
Viewpoint::Viewpoint(Vec3 eye, Quat rotation, const Mat4& projection, glm::ivec2 size)
    : eye(eye),
      rotation(rotation),
      viewProjection(projection * glm::translate(glm::mat4_cast(glm::inverse(rotation)), -eye)),
      frustum(viewProjection),
      pixelsPerUnit(projection[1][1] * static_cast<float>(size.y) / 2) {
  lightDirections[0] = {rotation * Normalized(Vec3(-0.55f, 0.6f, -0.75f)), 0};
  lightColors[0] = {0.88f, 0.78f, 0.62f, 0};
  lightDirections[1] = {rotation * Normalized(Vec3(1, 0.25f, 0.05f)), 0};
  lightColors[1] = {0.25f, 0.4f, 0.6f, 0};
}

Viewpoint Viewpoint::Of(const Camera& camera, glm::ivec2 size) {
  const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
  Viewpoint view(camera.Position(), camera.Host().Rotation(), camera.ProjectionMatrix(aspect), size);
  view.mask = camera.cullingMask;

  std::size_t count = 0;
  for (const Light* light : Light::Live()) {
    if (count == kLights || !view.mask.Has(light->Host().Layer())) continue;
    // The first scene light puts out both studio lights; overwriting just its own slot would leave
    // the second one burning.
    if (count == 0) view.lightColors = {};
    view.lightDirections[count] = {-light->Host().Forward(), 0};
    view.lightColors[count] = light->color.ToVec4() * light->intensity;
    if (light->kind != LightKind::Directional) {
      // A spot angle of 60 gives cos 30 = 0.866 at the outer edge and cos 24 = 0.914 where full
      // light begins.
      const float halfAngle = glm::radians(std::clamp(light->spotAngle, 0.0f, kMaxSpotAngle) / 2);
      view.lightPlaces[count] = {light->Position(), light->kind == LightKind::Point ? 1 : 2};
      view.lightShapes[count] = {1 / std::max(light->range, kShortestRange), std::cos(halfAngle),
                                 std::cos(halfAngle * kSpotCore), 0};
    }
    ++count;
  }
  for (const Atmosphere* atmosphere : Atmosphere::Live()) {
    // With several atmospheres in view, the last one wins.
    if (view.mask.Has(atmosphere->Host().Layer())) view.atmosphere = *atmosphere;
  }
  if (!Atmosphere::IsFogOn()) view.atmosphere.fog.a = 0;

  const Handle<ColorGrading> grading = camera.GetComponent<ColorGrading>();
  if (grading && grading->IsEnabled()) view.grade = grading->Matrix();
  return view;
}

float Viewpoint::PixelsOf(float length, Vec3 point) const {
  // The floor of 1 keeps points close to or behind the eye from giving huge or negative sizes.
  // With 900 pixels per unit, a length of 0.5 at w = 10 takes 45 pixels.
  return length * pixelsPerUnit / std::max((viewProjection * Vec4(point, 1)).w, 1.0f);
}

void Viewpoint::Apply(const gl::Program& program) const {
  program.Use();
  program.Set("viewProjection", viewProjection);
  program.Set("grade", grade);
  program.Set("eye", Vec4(eye, 1));
  program.Set("fogColor", atmosphere.fog.ToVec4());
  program.Set("fogRange", atmosphere.fogRange);
}

}  // namespace vorrak
