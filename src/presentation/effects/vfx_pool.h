#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene.h"

namespace vorrak {

// On an effect that may be pooled: gives it back after its lifetime.
class VFXPoolTimedDeath : public Component {
 public:
  static void Describe(Type<VFXPoolTimedDeath>& type);

  void ResetLifetime() { lifetimeLeft = lifetime; }

  float lifetime = 1;

 private:
  void OnEnable() override { ResetLifetime(); }
  void Update() override;

  float lifetimeLeft = 0;
};

// Spawns the scene's short-lived effects: skips those out of view, and reuses those that have retired.
class VFXPool : public Component {
 public:
  static void Describe(Type<VFXPool>& type);

  // Gives nothing when the effect is not worth showing, or the scene has no pool.
  static Handle<GameObject> InstantiateVFX(const Template& effect, Vec3 position, Quat rotation = {},
                                           bool forceInstancing = false);
  static void ReportVFXDead(GameObject& instance);
  static bool IsEffectVisibleToPlayer(Vec3 point);

  void ClearVFXPool();
  int CountVFXPoolSize() const;
  // Destroys what has been retired for too long, and says how many.
  int PruneVFXPool();

  // Below 600 only forced effects are made. It starts as this machine's.
  int systemMemoryMb;
  VFXPool();

 private:
  struct Retired {
    Handle<GameObject> instance;
    double since;
  };

  void Awake() override;
  void Start() override { StartRoutine(KeepPruning()); }
  void OnDestroy() override { ClearVFXPool(); }
  Task KeepPruning();
  Handle<GameObject> TakeRetired(const std::string& name);

  float pruningFrequency = 30;
  float ageToPrune = 60;
  // By the effect's name, the latest to retire last.
  std::map<std::string, std::vector<Retired>> vfxTable;
};

}  // namespace vorrak
