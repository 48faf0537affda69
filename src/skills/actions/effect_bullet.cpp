/*
 * Moves a projectile from where it was launched to its aim point, then reports the arrival through
 * the mediator. Launch must come first, as it fixes the start, the aim point and the distance that
 * Update relies on. Update advances progress from 0 to 1 through Fly, and on a later frame
 * detaches the fading visuals, destroys the object and raises the notification.
 */
#include "skills/actions/effect_bullet.h"

#include <algorithm>

#include "engine/draw/particle_system.h"
#include "engine/draw/trail.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "skills/effects/effect_mediator.h"
#include "units/match_context.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// A ProjectileSpeed of 5 covers 100 units a second.
constexpr float kSpeedScale = 20;

}  // namespace

VORRAK_TYPE(EffectBullet);

void EffectBullet::Describe(Type<EffectBullet>& type) {
  type.Field("speed", &EffectBullet::ProjectileSpeed)
      .Field("fadeSeconds", &EffectBullet::delayBeforeDestroyingParticleSystems)
      .Field("childrenToDestroy", &EffectBullet::childrenToDestroy)
      .Field("scatter", &EffectBullet::targetRandomPointInBounds)
      .Field("homing", &EffectBullet::FollowTarget);
}

void EffectBullet::Launch(EffectMediator& sender, std::string effectName, const TargetContainer& aim,
                          bool partOfAoe) {
  mediator = sender;
  effectId = std::move(effectName);
  target = aim;
  isPartOfAoe = partOfAoe;
  initialPosition = Position();
  targetPosition = ChooseAimPoint();
  // Kept so that a homing projectile goes on aiming at the same scattered point while the target
  // moves.
  aimOffset = targetPosition - aim.Position();
  travelDistance = glm::distance(initialPosition, targetPosition);
  Host().SetLayer(Layers::Find("Projectile"));
}

Vec3 EffectBullet::ChooseAimPoint() const {
  const bool scatters = targetRandomPointInBounds && target->IsTargetValid();
  const Handle<Collider> body = scatters ? target->Info->GetComponent<Collider>() : nullptr;
  // Without scatter, a valid unit or a collider, the target's plain position is the aim.
  if (!body) return target->Position();
  const Bounds bounds = body->WorldBounds();
  // The radius of the scatter is a quarter of the box's diagonal. A box of 2 by 2 by 1 has a
  // diagonal of 3, so the aim lies within 0.75 of its centre.
  return bounds.center + Random::Shared().InUnitSphere() * glm::length(bounds.size) / 4.0f;
}

void EffectBullet::Update() {
  // A projectile that was never launched has no target and removes itself.
  if (!target) return Host().Destroy();
  // It hangs in the air while the fight is held.
  if (MatchContext::Current().isFightHeld) return;
  if (progress < 1) return Fly();

  // Has to precede the destruction, which would take the children along.
  LeaveVisualsBehind();
  Host().Destroy();
  // If the unit died in flight, or the target was only a place, the projectile ends without a
  // report.
  if (!mediator || !target->Info) return;
  // The target arrives without its place in the area, so falloff does not weaken a projectile.
  mediator->EffectsNotifications.OnProjectileReachedTarget.Raise(
      {effectId, TargetContainer(*target->Info), isPartOfAoe});
}

// The time of flight is fixed at the launch, however far a followed target runs.
void EffectBullet::Fly() {
  // Once a followed target is no longer valid, the last known aim point stands.
  if (FollowTarget && target->IsTargetValid()) targetPosition = target->Position() + aimOffset;
  const float step = Time::Delta() * ProjectileSpeed * kSpeedScale;
  // At 100 units a second, a frame of 0.02 seconds moves 2 units, or 0.04 of a distance of 50. A
  // launch at the aim point itself has no distance to divide by and arrives at once.
  progress = travelDistance > 0 ? progress + step / travelDistance : 1;
  const Vec3 previous = Position();
  Host().SetPosition(Lerp(initialPosition, targetPosition, progress));
  Host().SetRotation(LookRotation(previous - Position()));
}

void EffectBullet::LeaveVisualsBehind() {
  const auto particles = Host().GetComponentsInChildren<ParticleSystem>();
  const auto trails = Host().GetComponentsInChildren<Trail>();
  const auto leave = [this](GameObject& visual) {
    // The projectile's own object is about to be destroyed and cannot be left behind. Listed
    // children stay attached and go with it.
    if (&visual == &Host() || std::ranges::count(childrenToDestroy, Handle(&visual))) return;
    visual.SetParent(nullptr);
    visual.DestroyAfter(delayBeforeDestroyingParticleSystems);
  };
  for (const Handle<ParticleSystem>& system : particles) {
    // No new particles appear after the arrival, while those already in the air live on until the
    // delay ends.
    system->isEmitting = false;
    leave(system->Host());
  }
  for (const Handle<Trail>& trail : trails) {
    trail->endWidth = 0;
    leave(trail->Host());
  }
}

}  // namespace vorrak
