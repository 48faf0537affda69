#include "units/mods/status_effect_container.h"

#include "engine/engine.h"
#include "skills/casters/skills_container.h"
#include "skills/effects/unit_mod.h"
#include "units/unit_info.h"

namespace vorrak {

VORRAK_TYPE(StatusEffectContainer);

void StatusEffectContainer::Describe(Type<StatusEffectContainer>& type) {
  type.Field("stunVisualEffect", &StatusEffectContainer::stunVisualEffect)
      .Field("confuseVisualEffect", &StatusEffectContainer::confuseVisualEffect)
      .Field("forceStunVisual", &StatusEffectContainer::forceStunVisual)
      .Field("forceConfuseVisual", &StatusEffectContainer::forceConfuseVisual);
}

void StatusEffectContainer::Start() {
  unit = Host().GetComponentInParent<UnitInfo>();
  if (unit) unit->Mods().ModAdded.Add(*this, [this](UnitInfo&, UnitMod&) { SkipUpdates(false); });
}

void StatusEffectContainer::Update() {
  if (!unit) return;
  const UnitStatusEffects status = unit->Mods().GetStatusEffects();
  const bool isConfused = HasFlag(status, UnitStatusEffects::Confuse);
  Show(stunVisual, stunVisualEffect, HasFlag(status, UnitStatusEffects::Stun) || forceStunVisual);
  Show(confuseVisual, confuseVisualEffect, isConfused || forceConfuseVisual);
  if (std::exchange(wasConfused, isConfused) != isConfused) unit->Skills().ClearAllPreviousTargets();
  // Without mods there is no status until one is added or a forced visual is set, and what is shown is up
  // to date.
  SkipUpdates(unit->Mods().All().empty() && !forceStunVisual && !forceConfuseVisual);
}

// Most units never need a visual, so each is made when it is first shown. It comes and goes by an object of
// its own above it: what shows a unit's arrival turns the unit's particles on, and would bring back a mark
// whose switch lay on them.
void StatusEffectContainer::Show(Handle<GameObject>& visual, const Template& original, bool isShown) {
  if (isShown && !visual && original) {
    visual = GameObject::Create("Status Mark", Host());
    Instantiate(original, {.parent = visual, .position = Position() + kUp * unit->statusHeadHeightOffset});
  }
  if (visual && visual->IsActiveSelf() != isShown) visual->SetActive(isShown);
}

}  // namespace vorrak
