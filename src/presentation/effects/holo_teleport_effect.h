#pragma once

#include <memory>
#include <vector>

#include "engine/draw/material.h"
#include "engine/scene.h"

namespace vorrak {

class Renderer;
class Trail;
class UnitInfo;

// Keeps a renderer's own material while it wears the hologram.
class HoloTeleportMaterialHolder : public Component {
 public:
  std::shared_ptr<Material> originalMaterialReference;
};

// Makes a unit appear, vanish and jump as a hologram, on clients. A unit marked MercHoloTeleport takes
// the colour and the effects of its faction.
class HoloTeleportEffect : public Component {
 public:
  static void Describe(Type<HoloTeleportEffect>& type);

  // Dissolves the unit and destroys its object.
  void VoidDeath();
  // Sends the unit home between waves: out where it stands and in again where it was built. UnitReset is
  // raised while it cannot be seen: for a guardian at once, for a hero once it has faded out.
  void StartHoloTeleportAnimation(float delay);
  bool IsAnimationRunning() const { return isAnimationRunning; }

  Color GetColor() const { return CurrentLook().color; }
  const Template& GetTeleportInEffect() const { return CurrentLook().teleportIn; }
  const Template& GetTeleportOutEffect() const { return CurrentLook().teleportOut; }

  Event<UnitInfo&> UnitReset;

 private:
  struct Look {
    static void Describe(Type<Look>& type);

    Color color{0, 1, 1, 1};
    Template teleportIn;
    Template teleportOut;
  };

  void Awake() override { sequence = StartRoutine(SpawnIn()); }
  void OnEnable() override;
  void OnDisable() override;
  const Look& CurrentLook() const;
  UnitInfo& Unit() const;

  // The three sequences. A new one takes over from the one that runs.
  void Run(Task task);
  Task SpawnIn();
  Task DissolveAndDestroy();
  Task LaneTeleport(float delay);

  void BeginHalf(bool isArriving, Task look);
  Task Materialise();
  Task Dissolve();
  // The clock that a sweep or a fade follows.
  enum class Clock { Game, Wall };

  Task Blink();
  Task FormAtHome();
  Task SweepRim(float from, float to, float seconds, Clock clock);
  Task Fade(float from, float to, float seconds, Clock clock);
  Task HideTrails();

  std::vector<Handle<Renderer>> Renderers() const;
  void SetShown(bool figures, bool decals);
  void WearHologram();
  void RestoreMaterials();
  void RestoreTrails();
  void SetParticlesActive(bool active);

  std::shared_ptr<Material> holoMaterial;
  Look look;
  Look allyLook;
  Look enemyLook;

  bool isAnimationRunning = false;
  bool isHidden = false;
  Routine sequence;
  Routine looks;
  std::shared_ptr<Material> worn;
  std::vector<std::pair<Handle<Trail>, float>> hiddenTrails;
};

}  // namespace vorrak
