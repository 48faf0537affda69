#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "skills/actions/target_container.h"

namespace vorrak {

class EffectMediator;

// Flies a projectile to its target and reports the arrival. Server and clients each fly their own.
// It faces back along its path. Particles and trails on its children stay behind to fade.
class EffectBullet : public Component {
 public:
  static void Describe(Type<EffectBullet>& type);

  void Launch(EffectMediator& sender, std::string effectName, const TargetContainer& aim, bool partOfAoe);

 private:
  void Update() override;
  Vec3 ChooseAimPoint() const;
  void Fly();
  void LeaveVisualsBehind();

  // In twenties of units a second.
  float ProjectileSpeed = 5;
  float delayBeforeDestroyingParticleSystems = 3;
  // Particles and trails that go with the projectile rather than fade where it ended.
  std::vector<Handle<GameObject>> childrenToDestroy;
  bool targetRandomPointInBounds = true;
  bool FollowTarget = false;

  Handle<EffectMediator> mediator;
  std::string effectId;
  std::optional<TargetContainer> target;
  bool isPartOfAoe = false;
  Vec3 initialPosition;
  Vec3 targetPosition;
  // From the target to the point on it that was aimed at.
  Vec3 aimOffset;
  float travelDistance = 0;
  float progress = 0;
};

}  // namespace vorrak
