/*
 * Works out the boxes that cameras test, and keeps a material from being changed under its other
 * holders. Shapes give a box in their own space and WorldBounds carries it to the world.
 * VisibilityWatch tests it against the live cameras in LateUpdate and raises an event when the
 * answer changes.
 */
#include "engine/draw/renderer.h"

#include "engine/draw/camera.h"
#include "engine/engine.h"

namespace vorrak {

Bounds TransformBounds(const Bounds& box, const Mat4& matrix) {
  Bounds result{.center = matrix * Vec4(box.center, 1)};
  // Each axis adds its reach along the world's axes: a box 2 wide and 2 deep, turned by 45 degrees
  // about the vertical, becomes 2.83 wide.
  for (int axis = 0; axis < 3; ++axis) result.size += glm::abs(Vec3(matrix[axis])) * box.size[axis];
  return result;
}

void Renderer::Describe(Type<Renderer>& type) {
  type.Field("material", &Renderer::material).Field("color", &Renderer::color);
}

Material& Renderer::OwnMaterial() {
  if (!material) material = std::make_shared<Material>();
  if (material.use_count() > 1) material = std::make_shared<Material>(*material);
  return *material;
}

Bounds Renderer::WorldBounds() const {
  return TransformBounds(LocalBounds(), Host().WorldMatrix());
}

VORRAK_TYPE(Quad);

void Quad::Describe(Type<Quad>& type) {
  type.Base<Renderer>()
      .Field("size", &Quad::size)
      .Field("facing", &Quad::facing)
      .Field("order", &Quad::order);
}

Bounds Quad::LocalBounds() const {
  if (facing == Facing::Forward) return {.size = {size, 0}};
  if (facing == Facing::Ground) return {.size = {size.x, 0, size.y}};
  // Holds the picture however it turns: 3 by 4 needs a cube of 5.
  return {.size = Vec3(glm::length(size))};
}

VORRAK_TYPE(VisibilityWatch);

void VisibilityWatch::Describe(Type<VisibilityWatch>&) {}

void VisibilityWatch::LateUpdate() {
  const Handle<Renderer> renderer = GetComponent<Renderer>();
  const Bounds box = renderer ? renderer->WorldBounds() : Bounds{.center = Position()};
  const bool isShown = !renderer || renderer->IsEnabled();
  SetVisible(isShown && std::ranges::any_of(Camera::Live(), [&](Camera* camera) {
               return camera->Sees(box, Host().Layer());
             }));
}

void VisibilityWatch::SetVisible(bool visible) {
  // The new state is stored before the event is raised, so a handler that asks IsVisible gets it.
  if (std::exchange(isVisible, visible) != visible) (visible ? BecameVisible : BecameInvisible).Raise();
}

}  // namespace vorrak
