/*
 * Spawns effects through one shared pool and takes them back when they expire. Unless forced,
 * InstantiateVFX refuses effects the player would not see; it then hands out a retired instance of
 * the same name or makes a new one. A VFXPoolTimedDeath on the instance counts down and calls
 * ReportVFXDead, which parks it, inactive, under the pool. Names without an entry in vfxTable are
 * destroyed instead of parked. Awake must have published the pool first, since the static calls
 * find it through InstanceOf.
 */
#include "presentation/effects/vfx_pool.h"

#include <unistd.h>

#include "engine/engine.h"
#include "presentation/camera/camera_followers.h"
#include "presentation/match_model.h"

namespace vorrak {
namespace {

constexpr int kLeastMemoryForEffectsMb = 600;

}  // namespace

VORRAK_TYPE(VFXPoolTimedDeath);
VORRAK_TYPE(VFXPool);

void VFXPoolTimedDeath::Describe(Type<VFXPoolTimedDeath>& type) {
  type.Field("lifetime", &VFXPoolTimedDeath::lifetime);
}

void VFXPoolTimedDeath::Update() {
  lifetimeLeft -= Time::Delta();
  if (lifetimeLeft <= 0) VFXPool::ReportVFXDead(Host());
}

// Pages times page size gives bytes, and the shift by 20 makes them megabytes: 1048576 pages of
// 4096 bytes give 4096. The cast to int comes last, when the number is small.
VFXPool::VFXPool()
    : systemMemoryMb(static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20)) {}

void VFXPool::Describe(Type<VFXPool>& type) {
  type.Field("pruningFrequency", &VFXPool::pruningFrequency).Field("ageToPrune", &VFXPool::ageToPrune);
}

void VFXPool::Awake() {
  InstanceOf<VFXPool>() = this;
}

bool VFXPool::IsEffectVisibleToPlayer(Vec3 point) {
  return MatchContext::Current().isTrainingRoom || (IMatchModel::Current() && IsInMainViewport(point));
}

Handle<GameObject> VFXPool::InstantiateVFX(const Template& effect, Vec3 position, Quat rotation,
                                           bool forceInstancing) {
  const Handle<VFXPool> pool = InstanceOf<VFXPool>();
  if (!pool || !effect) return {};
  if (!forceInstancing &&
      (pool->systemMemoryMb < kLeastMemoryForEffectsMb || !IsEffectVisibleToPlayer(position))) {
    return {};
  }

  const GameObject& original = effect.Prototype();
  Handle<GameObject> instance = pool->TakeRetired(original.Name());
  if (instance) {
    // Placed while still inactive, so that it does not show for a moment where it retired.
    // SetActive below then leads to OnEnable, which refills lifetimeLeft.
    instance->SetPosition(position);
    instance->SetRotation(rotation);
  } else {
    if (original.GetComponent<VFXPoolTimedDeath>()) pool->vfxTable.try_emplace(original.Name());
    instance = Instantiate(original, {.position = position, .rotation = rotation});
  }
  instance->SetActive(true);
  return instance;
}

// Drops handles whose object is gone until a live one turns up. Taking from the back reuses the
// newest, so the older ones keep ageing towards pruning.
Handle<GameObject> VFXPool::TakeRetired(const std::string& name) {
  const auto found = vfxTable.find(name);
  Handle<GameObject> instance;
  while (!instance && found != vfxTable.end() && !found->second.empty()) {
    instance = found->second.back().instance;
    found->second.pop_back();
  }
  return instance;
}

void VFXPool::ReportVFXDead(GameObject& instance) {
  const Handle<VFXPool> pool = InstanceOf<VFXPool>();
  if (!pool || !pool->vfxTable.contains(instance.Name())) return instance.Destroy();
  instance.SetActive(false);
  instance.SetParent(pool->Host());
  pool->vfxTable[instance.Name()].push_back({instance, Time::Real()});
}

void VFXPool::ClearVFXPool() {
  // The table is emptied before anything is destroyed, so the loop walks a list that no other
  // method can reach.
  for (const auto& [name, list] : std::exchange(vfxTable, {})) {
    for (const Retired& retired : list) {
      if (retired.instance) retired.instance->Destroy();
    }
  }
}

int VFXPool::CountVFXPoolSize() const {
  std::size_t count = 0;
  for (const auto& [name, list] : vfxTable) count += list.size();
  return static_cast<int>(count);
}

int VFXPool::PruneVFXPool() {
  int destroyed = 0;
  for (auto& [name, list] : vfxTable) {
    std::erase_if(list, [&](const Retired& retired) {
      if (!retired.instance) return true;
      // With ageToPrune at 60, an instance retired at 1 survives passes at 30 and 60 and is
      // destroyed by one at 90.
      if (Time::Real() < retired.since + ageToPrune) return false;
      retired.instance->Destroy();
      ++destroyed;
      return true;
    });
  }
  std::erase_if(vfxTable, [](const auto& entry) { return entry.second.empty(); });
  return destroyed;
}

Task VFXPool::KeepPruning() {
  while (true) {
    const int destroyed = PruneVFXPool();
    LogInfo("After pruning {} elements, VFXPool size is: {}", destroyed, CountVFXPoolSize());
    co_await Seconds(pruningFrequency);
  }
}

}  // namespace vorrak
