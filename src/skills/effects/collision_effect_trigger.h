#pragma once

#include <vector>

#include "engine/component.h"
#include "skills/effects/effect_trigger.h"

namespace vorrak {

class Collider;
class UnitInfo;

// A sphere that reports each living unit as it comes inside, and whether that is its first time.
class EffectSphereCollider : public Component {
 public:
  static EffectSphereCollider& Create(GameObject& parent, float radius);

  Event<UnitInfo&, bool> UnitCollision;

 private:
  struct Visitor {
    Handle<UnitInfo> unit;
    bool isInside = true;
  };

  void OnDisable() override { visitors.clear(); }
  void OnStay(Collider& other);
  void OnExit(Collider& other);

  std::vector<Visitor> visitors;
};

// Fires for each unit that the effect's origin touches, and hands it that unit, until the cast ends.
class CollisionEffectTrigger : public EffectTrigger {
 public:
  using EffectTrigger::EffectTrigger;

  void Evaluate() override;
  void SetPaused(bool pause) override;
  void Stop() override;

 private:
  void OnUnitCollision(UnitInfo& unit, bool isNewTarget);

  // One for each origin, as every projectile of a volley carries its own.
  std::vector<Handle<GameObject>> spheres;
};

}  // namespace vorrak
