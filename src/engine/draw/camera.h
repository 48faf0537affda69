#pragma once

#include <array>

#include "engine/draw/listed.h"
#include "engine/enum_names.h"
#include "engine/scene.h"

namespace vorrak {

// What a camera puts behind its picture. `Nothing` keeps what the cameras before it drew.
enum class Backdrop { Sky, Color, Nothing };
VORRAK_ENUM(Backdrop, Sky, Color, Nothing)

// The space that a camera sees.
class Frustum {
 public:
  explicit Frustum(const Mat4& viewProjection);

  // May also be true for a box just outside a corner.
  bool Touches(const Bounds& box) const;

 private:
  std::array<Vec4, 6> planes;
};

// Looks along its object's forward axis. Viewport points run from (0, 0) bottom left to (1, 1), screen points
// are in pixels, and the z of both is the distance in front of the camera.
class Camera : public Listed<Camera> {
 public:
  static void Describe(Type<Camera>& type);

  // The live camera tagged "MainCamera", if there is one.
  static Handle<Camera> Main();

  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix(float aspect) const;
  bool Sees(const Bounds& box, int layer) const;

  Vec3 WorldToViewportPoint(Vec3 point) const;
  Vec3 ViewportToWorldPoint(Vec3 point) const;
  Vec3 WorldToScreenPoint(Vec3 point) const;
  Vec3 ScreenToWorldPoint(Vec3 point) const;
  // These start on the near plane.
  Ray ViewportPointToRay(Vec2 point) const;
  Ray ScreenPointToRay(Vec2 point) const;

  // Vertical, in degrees.
  float fieldOfView = 60;
  // A screen narrower than this width over height sees as far to the sides as this shape would, and further
  // up and down; 0 keeps the vertical field on every screen.
  float keptAspect = 0;
  // Half the height of the view, for a camera without perspective; 0 for one with.
  float orthographicSize = 0;
  float nearClip = 0.5f;
  float farClip = 600;
  // Cameras draw from the lowest order up, and the interface after them all.
  int order = 0;
  LayerMask cullingMask;
  Backdrop backdrop = Backdrop::Sky;
  Color background{0, 0, 0, 0};
  // Draws only into the widgets that show it, never on the screen itself.
  bool isPreview = false;

  // Around each picture that a device draws.
  Event<> PreRender;
  Event<> PostRender;

 private:
  Vec2 HalfExtentAt(float distance) const;
  // How much taller than `fieldOfView` or `orthographicSize` the view is on a screen of that shape.
  float HeightFactor(float aspect) const;

  // The tangent of half of `fieldOfView`, for the field that it was last worked out for: points are mapped
  // to the view hundreds of times a frame.
  mutable float tangentOf = std::numeric_limits<float>::quiet_NaN();
  mutable float halfTangent = 0;
};

// Grades the picture of the camera on its object.
class ColorGrading : public Component {
 public:
  struct Grade {
    static void Describe(Type<Grade>& type);

    float saturation = 1;
    float contrast = 1;
    Color tint;
  };

  static void Describe(Type<ColorGrading>& type);

  // The blend of the two grades, as an affine map of (r, g, b, 1).
  Mat4 Matrix() const;

  Grade from{.saturation = 0.1f, .contrast = 1.1f, .tint = {0.75f, 0.78f, 0.9f}};
  Grade to;
  // 0 shows `from` and 1 shows `to`.
  float blendAmount = 1;
};

}  // namespace vorrak
