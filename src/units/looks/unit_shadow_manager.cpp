/*
 * Creates a shadow projector for each listed bone that is found, then moves each one to its bone's
 * position in LateUpdate. The pairs made in Start are the only link between the two, so bones
 * named later get no shadow.
 */
#include "units/looks/unit_shadow_manager.h"

#include "engine/engine.h"

namespace vorrak {
namespace {

// The hips are farther from the ground than the feet.
constexpr float kHipReach = 3;

}  // namespace

VORRAK_TYPE(UnitShadowManager);

void UnitShadowManager::Describe(Type<UnitShadowManager>& type) {
  type.Field("projectorPrefab", &UnitShadowManager::projectorPrefab)
      .Field("boneOwner", &UnitShadowManager::boneOwner)
      .Field("bonesToPutProjectorsOn", &UnitShadowManager::bonesToPutProjectorsOn);
}

void UnitShadowManager::Start() {
  for (const std::string& name : bonesToPutProjectorsOn) {
    const Handle<GameObject> bone = boneOwner->Name() == name ? boneOwner : boneOwner->FindDescendant(name);
    if (!bone) continue;
    // Placed beside the model rather than under the bone, so that it does not turn with the bone.
    GameObject& projector =
        Instantiate(projectorPrefab,
                    {.parent = Host().Parent(), .position = bone->Position(), .rotation = Host().Rotation()});
    // Seen by whatever sees the figure that casts it.
    projector.SetLayer(Host().Layer());
    // Only the height grows: a scale of (1, 2, 1) becomes (1, 6, 1).
    if (name == "Hips") projector.SetLocalScale(projector.LocalScale() * Vec3(1, kHipReach, 1));
    shadows.push_back({bone, projector});
  }
}

void UnitShadowManager::LateUpdate() {
  for (const auto& [bone, projector] : shadows) {
    if (bone && projector) projector->SetPosition(bone->Position());
  }
}

}  // namespace vorrak
