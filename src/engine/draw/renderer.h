#pragma once

#include <memory>

#include "engine/draw/listed.h"
#include "engine/draw/material.h"

namespace vorrak {

// A surface with a material: a Model or a Quad. Disabling it hides it.
class Renderer : public Listed<Renderer> {
 public:
  static void Describe(Type<Renderer>& type);

  // The material as it is, which others may be using too.
  const std::shared_ptr<Material>& SharedMaterial() const { return material; }
  void SetMaterial(std::shared_ptr<Material> newMaterial) { material = std::move(newMaterial); }
  // The material to change: it is copied first, with its name, if anything else holds it.
  Material& OwnMaterial();

  // In world space, of the rest pose.
  Bounds WorldBounds() const;
  virtual Bounds LocalBounds() const = 0;

  // Multiplies the material's colour. For clips, and for telling copies of one template apart.
  Color color;

 private:
  std::shared_ptr<Material> material = std::make_shared<Material>();
};

// Which way a flat picture is turned. `Forward` lies in the object's xy plane and `Ground` in its xz plane,
// top forward; `Upright` turns to the camera about the vertical; `Motion` stretches a particle along its
// path.
enum class Facing { Forward, Ground, Camera, Upright, Motion };
VORRAK_ENUM(Facing, Forward, Ground, Camera, Upright, Motion)

// A flat, unlit picture, seen from both sides: a decal, a blob shadow, a glow.
class Quad : public Renderer {
 public:
  static void Describe(Type<Quad>& type);

  Bounds LocalBounds() const override;

  Vec2 size{1};
  Facing facing = Facing::Forward;
  // Flat things draw from the lowest order up. Shadows are -10, particles and trails 10.
  int order = 0;
};

// Tells when any camera starts or stops seeing its object's renderer, or its position if it has none.
class VisibilityWatch : public Component {
 public:
  static void Describe(Type<VisibilityWatch>& type);

  bool IsVisible() const { return isVisible; }

  Event<> BecameVisible;
  Event<> BecameInvisible;

 private:
  void LateUpdate() override;
  void OnDisable() override { SetVisible(false); }
  void SetVisible(bool visible);

  bool isVisible = false;
};

// The axis-aligned box around a transformed one.
Bounds TransformBounds(const Bounds& box, const Mat4& matrix);

}  // namespace vorrak
