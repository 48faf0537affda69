/*
 * Fits a group of lights to the size and place of a model. Awake records the rig's scale, the
 * light ranges and the key light's angle, and SetupLightRig multiplies those records by the
 * model's size relative to a baseline. Awake therefore has to run first, and since the records
 * stay unchanged, repeated calls do not add up.
 */
#include "ui/collection_store/guardians/guardian_light_rig.h"

#include "engine/draw/lighting.h"
#include "engine/draw/model.h"
#include "engine/engine.h"

namespace vorrak {
namespace {

// The key light reaches less far than the fills, so that it does not wash out the far side.
constexpr float kKeyReach = 0.7f;

float RangeOf(const Handle<Light>& light) {
  // The 0 for an absent light is never applied, because SetRange skips the same empty handle.
  return light ? light->range : 0;
}

void SetRange(const Handle<Light>& light, float range) {
  if (light) light->range = range;
}

}  // namespace

VORRAK_TYPE(GuardianSeletionLightRigController);

void GuardianSeletionLightRigController::Describe(Type<GuardianSeletionLightRigController>& type) {
  type.Field("fillLight1", &GuardianSeletionLightRigController::fillLight1)
      .Field("fillLight2", &GuardianSeletionLightRigController::fillLight2)
      .Field("keyLight", &GuardianSeletionLightRigController::keyLight)
      .Field("rimLight", &GuardianSeletionLightRigController::rimLight)
      .Field("baselineSizeMagnitude", &GuardianSeletionLightRigController::baselineSizeMagnitude)
      .Method("SetupLightRig", static_cast<void (GuardianSeletionLightRigController::*)()>(
                                   &GuardianSeletionLightRigController::SetupLightRig));
}

void GuardianSeletionLightRigController::Awake() {
  fillLight1Range = RangeOf(fillLight1);
  fillLight2Range = RangeOf(fillLight2);
  keyLightRange = RangeOf(keyLight);
  keyLightAngle = keyLight ? keyLight->spotAngle : 0;
  rimLightRange = RangeOf(rimLight);
  originalRigScale = Host().LocalScale();
}

void GuardianSeletionLightRigController::SetupLightRig(const Model& mesh) {
  const Bounds bounds = mesh.WorldBounds();
  // The size is the length of the bounds' diagonal: a size of (2, 3, 6) has length 7, and a
  // baseline of 3.5 gives scale 2. The baseline must not be zero.
  const float scale = glm::length(bounds.size) / baselineSizeMagnitude;
  Host().SetLocalScale(originalRigScale * scale);
  Host().SetPosition(bounds.center);

  SetRange(fillLight1, scale * fillLight1Range);
  SetRange(fillLight2, scale * fillLight2Range);
  // At scale 2, a recorded range of 10 becomes 14 here, where a fill light with the same range
  // gets 20.
  SetRange(keyLight, scale * kKeyReach * keyLightRange);
  SetRange(rimLight, scale * rimLightRange);
  if (keyLight) keyLight->spotAngle = scale * keyLightAngle;

  const Handle<GameObject> parent = mesh.Host().Parent();
  // The search starts at the model's parent, so lights beside the model are switched on too,
  // including those on inactive objects. A model without a parent is searched from its own object.
  const GameObject& root = parent ? *parent : mesh.Host();
  for (const Handle<Light>& light : root.GetComponentsInChildren<Light>(Inactive::Include)) {
    light->SetEnabled(true);
  }
}

// Finds the model among the objects under the rig's parent, or under the rig itself if it has
// none, and changes nothing when there is no model.
void GuardianSeletionLightRigController::SetupLightRig() {
  const Handle<GameObject> parent = Host().Parent();
  const Handle<Model> mesh = (parent ? *parent : Host()).GetComponentInChildren<Model>();
  if (mesh) SetupLightRig(*mesh);
}

}  // namespace vorrak
