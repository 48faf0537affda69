/*
 * Fires an effect when units touch a sphere hung on the effect's origin. Evaluate places the
 * sphere, whose OnStay and OnExit boil repeated physics contacts down to one report per entry.
 * OnUnitCollision sifts these reports, stores the unit as the effect's input and fires.
 */
#include "skills/effects/collision_effect_trigger.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "skills/effects/effect_controller.h"
#include "units/targeting/target_validator.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

void Dispose(GameObject& sphere) {
  sphere.SetActive(false);
  sphere.Destroy();
}

}  // namespace

EffectSphereCollider& EffectSphereCollider::Create(GameObject& parent, float radius) {
  GameObject& object = GameObject::Create("CollisionEffectTrigger", parent);
  object.SetLayer(Layers::Find("Projectile"));
  auto& sphere = object.AddComponent<SphereCollider>();
  sphere.SetTrigger(true);
  sphere.SetRadius(radius);
  auto& reporter = object.AddComponent<EffectSphereCollider>();
  sphere.TriggerStay.Add(reporter, &EffectSphereCollider::OnStay);
  sphere.TriggerExit.Add(reporter, &EffectSphereCollider::OnExit);
  return reporter;
}

// Works on stay and not on enter, so a unit that becomes a valid target while already inside is
// still reported.
void EffectSphereCollider::OnStay(Collider& other) {
  const Handle<UnitInfo> unit = other.GetComponent<UnitInfo>();
  if (!IsActiveAndEnabled() || !TargetValidator::IsValidTarget(unit)) return;
  const auto visitor = std::ranges::find(visitors, unit, &Visitor::unit);
  if (visitor == visitors.end()) {
    visitors.push_back({unit});
    UnitCollision.Raise(*unit, true);
  } else if (!std::exchange(visitor->isInside, true)) {
    // The exchange returns the old value, so this is reached only after an exit. A unit that
    // enters, stays, leaves and returns is reported with true, then not at all, then with false.
    UnitCollision.Raise(*unit, false);
  }
}

void EffectSphereCollider::OnExit(Collider& other) {
  const auto visitor = std::ranges::find(visitors, other.GetComponent<UnitInfo>(), &Visitor::unit);
  if (visitor != visitors.end()) visitor->isInside = false;
}

void CollisionEffectTrigger::Evaluate() {
  const Handle<GameObject> origin = controller.InputData ? controller.InputData->EffectOrigin : nullptr;
  if (!origin) return;
  // Drops spheres that are gone and the one already on this origin, so a repeated cast does not
  // fire twice for one contact. Spheres on other origins stay.
  std::erase_if(spheres, [&](const Handle<GameObject>& sphere) {
    if (sphere && sphere->Parent() != origin) return false;
    if (sphere) Dispose(*sphere);
    return true;
  });
  auto& reporter = EffectSphereCollider::Create(*origin, Data().CollisionTrigger->CollisionRadius);
  reporter.UnitCollision.Add(*this, &CollisionEffectTrigger::OnUnitCollision);
  spheres.emplace_back(reporter.Host());
}

void CollisionEffectTrigger::SetPaused(bool pause) {
  for (const Handle<GameObject>& sphere : spheres) {
    if (sphere) sphere->SetActive(!pause);
  }
}

void CollisionEffectTrigger::Stop() {
  for (const Handle<GameObject>& sphere : std::exchange(spheres, {})) {
    if (sphere) Dispose(*sphere);
  }
}

void CollisionEffectTrigger::OnUnitCollision(UnitInfo& unit, bool isNewTarget) {
  std::optional<EffectActionInputData>& input = controller.InputData;
  if (!input || input->TargetSelf.Info == &unit) return;
  // Newness is judged by each sphere for itself, so a unit met by two projectiles is new to both.
  if (Data().CollisionTrigger->OnlyNewTargets && !isNewTarget) return;
  if (!TargetValidator::IsValidSkillTarget(unit.faction, Mediator().SourceFaction(),
                                           controller.Data().Faction, unit.IsZuvodiv()))
    return;
  // Must come before Fire, since an effect aimed at TargetFromInput reads its target from here.
  input->TargetInput = TargetContainer(unit);
  Fire();
}

}  // namespace vorrak
