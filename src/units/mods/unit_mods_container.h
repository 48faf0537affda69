#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/event.h"

namespace vorrak {

class GameObject;
class UnitInfo;
class UnitMod;
class UnitStatusMod;
enum class UnitStatusEffects;

enum class ModStatType {
  AttackPower,
  AttackRate,
  AttackRange,
  CritChance,
  MaxHp,
  Defense,
  EvadeChance,
  MoveSpeed,
  HealingEffectiveness,
  HeroPower,
  HeroCCResist,
  HeroDeathBounty,
};

// The status mods on one unit. Mods of one name are the same mod: a higher priority replaces it, an equal
// one stacks or refreshes it, and a lower one is ignored. A mod that has ended stays listed, without
// stacks or status, until its next frame.
class UnitModsContainer : public Object {
 public:
  // An empty one passes every mod.
  using Filter = std::function<bool(const UnitStatusMod&)>;

  explicit UnitModsContainer(UnitInfo& unit) : unit(unit) {}
  UnitModsContainer(const UnitModsContainer&) = delete;

  // Call UnitStats::ApplyMod instead, which respects immunity.
  void Apply(const std::shared_ptr<UnitMod>& mod, float durationMod);
  void Remove(std::string_view modName);

  bool HasMod(std::string_view modName) const;
  int GetStackCount(std::string_view modName) const;
  UnitStatusEffects GetStatusEffects() const;
  // Whether any of the flags is set.
  bool HasStatusEffect(UnitStatusEffects flags) const;
  // Of the live mods: those that are permanent or have time left.
  int Count() const;
  // In the order of arrival. Copy it before doing anything that may add or remove a mod.
  const std::vector<Handle<UnitStatusMod>>& All() const { return mods; }

  void PauseMods(const Filter& filter = {});
  void ResumeMods(const Filter& filter = {});
  void InactivateMods(const Filter& filter = {});
  // Held mods neither tick nor run out; their triggers are paused and resumed apart from this.
  void HoldMods(bool held);
  // Raises no event.
  void DestroyMods(const Filter& filter = {});

  // Also for each further stack, and for a restart.
  Event<UnitInfo&, UnitMod&> ModAdded;
  // Twice for a mod that `Remove` ends: at once, and when it leaves the list.
  Event<UnitInfo&, UnitMod&> ModRemoved;
  // Mods added from now on deal their damage and healing even on a client.
  bool ForceAllModActions = false;

 private:
  Handle<UnitStatusMod> Find(std::string_view modName) const;
  std::vector<Handle<UnitStatusMod>> Matching(const Filter& filter) const;
  void Add(const std::shared_ptr<UnitMod>& mod, float durationMod);
  void Reapply(UnitStatusMod& existing, UnitMod& mod);
  void Retire(UnitStatusMod& mod);

  UnitInfo& unit;
  // The child of the unit that the mods are components of.
  Handle<GameObject> holder;
  std::vector<Handle<UnitStatusMod>> mods;
};

}  // namespace vorrak
