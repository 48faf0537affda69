/*
 * Turns a camera's settings and its object's pose into matrices, visibility tests and point
 * conversions, and a pair of colour grades into one matrix. The projection and the point
 * conversions both take the height of the view from HeightFactor, so they agree at the screen's
 * aspect. Screen conversions go through the viewport ones, and those through HalfExtentAt, which
 * caches a tangent in mutable members although it is const.
 */
#include "engine/draw/camera.h"

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/draw/screen.h"
#include "engine/engine.h"

namespace vorrak {
namespace {

constexpr std::string_view kMainCameraTag = "MainCamera";
// The weights add up to 1, so greying leaves white as it is.
constexpr Vec3 kLuminance{0.299f, 0.587f, 0.114f};

// The factors apply from right to left: saturation, then contrast, then tint, whose alpha is
// dropped.
Mat4 GradeMatrix(const ColorGrading::Grade& grade) {
  const glm::mat3 toGrey = glm::outerProduct(Vec3(1), kLuminance);
  const Mat4 saturate(toGrey * (1 - grade.saturation) + glm::mat3(grade.saturation));
  // Scales about mid grey, which stays at 0.5: a contrast of 1.1 takes 0.8 to 0.83.
  const Mat4 contrast =
      glm::scale(glm::translate(Mat4(1), Vec3(0.5f - 0.5f * grade.contrast)), Vec3(grade.contrast));
  return glm::scale(Mat4(1), Vec3(grade.tint.ToVec4())) * contrast * saturate;
}

}  // namespace

Frustum::Frustum(const Mat4& viewProjection) {
  for (int axis = 0; axis < 3; ++axis) {
    // A point is inside where -w <= x, y, z <= w in clip space, so each plane is the last row plus
    // or minus another. The near plane relies on the depth range of -w to w that the `_NO`
    // projections give.
    planes[2 * axis] = glm::row(viewProjection, 3) + glm::row(viewProjection, axis);
    planes[2 * axis + 1] = glm::row(viewProjection, 3) - glm::row(viewProjection, axis);
  }
}

bool Frustum::Touches(const Bounds& box) const {
  return std::ranges::all_of(planes, [&](const Vec4& plane) {
    // Half the box's extent along the plane's normal. The planes are not normalized, which cancels
    // out because both sides of the comparison grow with the normal's length.
    const float reach = glm::dot(glm::abs(Vec3(plane)), box.size) / 2;
    return glm::dot(Vec3(plane), box.center) + plane.w >= -reach;
  });
}

VORRAK_TYPE(Camera);

void Camera::Describe(Type<Camera>& type) {
  type.Field("fieldOfView", &Camera::fieldOfView)
      .Field("keptAspect", &Camera::keptAspect)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip)
      .Field("order", &Camera::order)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("backdrop", &Camera::backdrop)
      .Field("background", &Camera::background)
      .Field("isPreview", &Camera::isPreview);
}

Handle<Camera> Camera::Main() {
  for (Camera* camera : Live()) {
    // With several tagged cameras, the one enabled first wins.
    if (camera->Host().Tag() == kMainCameraTag) return camera;
  }
  return {};
}

Mat4 Camera::ViewMatrix() const {
  return glm::translate(glm::mat4_cast(glm::inverse(Host().Rotation())), -Position());
}

float Camera::HeightFactor(float aspect) const {
  // With `keptAspect` 2 on a square screen the view gets twice as tall, and so exactly as wide as
  // at aspect 2.
  return aspect > 0 && keptAspect > aspect ? keptAspect / aspect : 1.0f;
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  const float factor = HeightFactor(aspect);
  if (orthographicSize <= 0) {
    // The factor scales the tangent, not the angle: 60 degrees doubled in height become about 98,
    // not 120.
    const float fieldOfViewY = 2 * std::atan(std::tan(glm::radians(fieldOfView) / 2) * factor);
    return glm::perspectiveLH_NO(fieldOfViewY, aspect, nearClip, farClip);
  }
  const float halfHeight = orthographicSize * factor;
  const float halfWidth = halfHeight * aspect;
  return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
}

bool Camera::Sees(const Bounds& box, int layer) const {
  return cullingMask.Has(layer) && Frustum(ProjectionMatrix(Screen::Aspect()) * ViewMatrix()).Touches(box);
}

Vec2 Camera::HalfExtentAt(float distance) const {
  const float aspect = Screen::Aspect();
  // `tangentOf` starts as NaN, which equals nothing, so the first perspective call fills the
  // cache.
  if (orthographicSize <= 0 && fieldOfView != tangentOf) {
    tangentOf = fieldOfView;
    halfTangent = std::tan(glm::radians(fieldOfView) / 2);
  }
  const float halfHeight =
      (orthographicSize > 0 ? orthographicSize : distance * halfTangent) * HeightFactor(aspect);
  return {halfHeight * aspect, halfHeight};
}

Vec3 Camera::WorldToViewportPoint(Vec3 point) const {
  const Vec3 local = Host().InverseTransformDirection(point - Position());
  const Vec2 halfExtent = HalfExtentAt(local.z);
  // At distance 0 a perspective view has no extent to divide by. Behind the camera the extent is
  // negative and the result mirrored, so callers must look at the sign of z.
  if (halfExtent.y == 0) return {};
  return {Vec2(local) / halfExtent * 0.5f + 0.5f, local.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 point) const {
  return Position() +
         Host().TransformDirection({(Vec2(point) * 2.0f - 1.0f) * HalfExtentAt(point.z), point.z});
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
  return WorldToViewportPoint(point) * Vec3(Screen::Size(), 1);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 point) const {
  return ViewportToWorldPoint(point / Vec3(Screen::Size(), 1));
}

Ray Camera::ViewportPointToRay(Vec2 point) const {
  // Joining a near and a far point serves both projections: rays fan out in perspective and run
  // parallel without it.
  const Vec3 origin = ViewportToWorldPoint({point, nearClip});
  return {origin, Normalized(ViewportToWorldPoint({point, farClip}) - origin)};
}

Ray Camera::ScreenPointToRay(Vec2 point) const {
  return ViewportPointToRay(point / Screen::Size());
}

VORRAK_TYPE(ColorGrading);

void ColorGrading::Grade::Describe(Type<Grade>& type) {
  type.Field("saturation", &Grade::saturation)
      .Field("contrast", &Grade::contrast)
      .Field("tint", &Grade::tint);
}

void ColorGrading::Describe(Type<ColorGrading>& type) {
  type.Field("from", &ColorGrading::from)
      .Field("to", &ColorGrading::to)
      .Field("blendAmount", &ColorGrading::blendAmount);
}

Mat4 ColorGrading::Matrix() const {
  const float blend = Clamp01(blendAmount);
  return GradeMatrix(from) * (1 - blend) + GradeMatrix(to) * blend;
}

}  // namespace vorrak
