/*
 * Settles what happens when a mod meets another of its name, and answers questions about the
 * unit's stacks and status from one list. Apply looks the name up and then stacks, restarts,
 * replaces or ignores. Add makes each mod a component of a shared child object and ties its expiry
 * to Retire, which unlists and destroys it. The filtered operations work on a copy of the list, so
 * mods may come and go while they run.
 */
#include "units/mods/unit_mods_container.h"

#include "engine/engine.h"
#include "units/match_context.h"
#include "units/mods/unit_status_mod.h"
#include "units/unit_info.h"

namespace vorrak {

void UnitModsContainer::Apply(const std::shared_ptr<UnitMod>& mod, float durationMod) {
  const ModConfiguration& incoming = mod->Configuration;
  if (incoming.IgnoreBosses && unit.IsBoss()) return;

  if (const Handle<UnitStatusMod> existing = Find(incoming.ModName)) {
    // Against a live mod of priority 5, an incoming 5 reapplies, a 7 replaces it and a 3 is
    // ignored. Once the 5 has expired, the 3 retires it and takes its place.
    if (incoming.Priority == existing->Priority()) return Reapply(*existing, *mod);
    if (incoming.Priority > existing->Priority()) {
      existing->Inactivate();
    } else if (existing->HasExpired()) {
      Retire(*existing);
    } else {
      return;
    }
  }
  Add(mod, durationMod);
}

// The existing instance stays, and the incoming mod serves only for its configuration and the
// event. At full stacks with time left no event is raised, even if the duration is refreshed.
void UnitModsContainer::Reapply(UnitStatusMod& existing, UnitMod& mod) {
  if (!existing.IsAtMaxStacks()) {
    existing.IncrementStacks();
    ModAdded.Raise(unit, mod);
  }
  if (existing.HasExpired()) {
    existing.ResetDuration();
    ModAdded.Raise(unit, mod);
  }
  if (mod.Configuration.RefreshCooldown) existing.ResetDuration();
}

void UnitModsContainer::Add(const std::shared_ptr<UnitMod>& mod, float durationMod) {
  if (!holder) holder = GameObject::Create("Mods: " + unit.Host().Name(), unit.Host());
  // Where health is not decided, the mod is added as a dummy unless its actions are forced.
  const bool isDummy = !MatchContext::Decides() && !ForceAllModActions;
  UnitStatusMod& added = holder->AddComponent<UnitStatusMod>(unit, mod, durationMod, isDummy);
  added.OnExpired.Add(*this, &UnitModsContainer::Retire);
  mods.emplace_back(added);
  // Raised once the mod is listed, so a handler that asks this container finds it.
  ModAdded.Raise(unit, *mod);
}

void UnitModsContainer::Retire(UnitStatusMod& mod) {
  // Unlisted before the event, so handlers see the unit's status without it.
  std::erase(mods, &mod);
  mod.SetEnabled(false);
  mod.Destroy();
  ModRemoved.Raise(unit, mod.ModData());
}

void UnitModsContainer::Remove(std::string_view modName) {
  for (const auto& mod : Matching([&](const UnitStatusMod& each) { return each.CommonName() == modName; })) {
    mod->Inactivate();
    ModRemoved.Raise(unit, mod->ModData());
  }
}

// An instance that has been replaced stays listed for a while, ahead of the one that counts.
Handle<UnitStatusMod> UnitModsContainer::Find(std::string_view modName) const {
  // Fallback for when no instance is live: the first ended one, which Apply can then restart or
  // retire.
  Handle<UnitStatusMod> ended;
  for (const Handle<UnitStatusMod>& mod : mods) {
    if (!mod || mod->CommonName() != modName) continue;
    if (mod->CurrentStacks() > 0 && !mod->HasExpired()) return mod;
    if (!ended) ended = mod;
  }
  return ended;
}

// Also true for a mod that has ended but is still listed.
bool UnitModsContainer::HasMod(std::string_view modName) const {
  return static_cast<bool>(Find(modName));
}

int UnitModsContainer::GetStackCount(std::string_view modName) const {
  const Handle<UnitStatusMod> mod = Find(modName);
  return mod ? mod->CurrentStacks() : 0;
}

UnitStatusEffects UnitModsContainer::GetStatusEffects() const {
  UnitStatusEffects effects = UnitStatusEffects::None;
  for (const Handle<UnitStatusMod>& mod : mods) {
    // Flags are united: a stun from one mod and a confusion from another give both.
    if (mod) effects |= mod->CurrentStatusEffect();
  }
  return effects;
}

bool UnitModsContainer::HasStatusEffect(UnitStatusEffects flags) const {
  return HasFlag(GetStatusEffects(), flags);
}

int UnitModsContainer::Count() const {
  return static_cast<int>(
      std::ranges::count_if(mods, [](const auto& mod) { return mod && !mod->HasExpired(); }));
}

std::vector<Handle<UnitStatusMod>> UnitModsContainer::Matching(const Filter& filter) const {
  // Copied handles keep the callers' loops valid when a mod or an event handler changes the list.
  std::vector<Handle<UnitStatusMod>> matching;
  for (const Handle<UnitStatusMod>& mod : mods) {
    if (mod && (!filter || filter(*mod))) matching.push_back(mod);
  }
  return matching;
}

void UnitModsContainer::PauseMods(const Filter& filter) {
  for (const auto& mod : Matching(filter)) mod->PauseTriggers();
}

void UnitModsContainer::ResumeMods(const Filter& filter) {
  for (const auto& mod : Matching(filter)) mod->ResumeTriggers();
}

void UnitModsContainer::HoldMods(bool held) {
  for (const auto& mod : mods) {
    if (mod) mod->SetHeld(held);
  }
}

void UnitModsContainer::InactivateMods(const Filter& filter) {
  for (const auto& mod : Matching(filter)) mod->Inactivate();
}

void UnitModsContainer::DestroyMods(const Filter& filter) {
  for (const auto& mod : Matching(filter)) {
    // Leaves the list at once, whereas InactivateMods keeps its mods listed.
    std::erase(mods, mod);
    mod->Inactivate();
    mod->SetEnabled(false);
    mod->Destroy();
  }
}

}  // namespace vorrak
