/*
 * Plays the sound and shows the particles of a skill effect, and keeps a tracked particle object
 * at a unit's position. Both actions read their asset from the controller's data and do nothing as
 * dummies. The tracker is a component that runs each frame until its particles or its unit are
 * gone, then destroys its own host.
 */
#include "skills/actions/presentation_actions.h"

#include "engine/audio/audio.h"
#include "engine/engine.h"
#include "skills/effects/effect_controller.h"
#include "units/match_context.h"
#include "units/match_presenter.h"
#include "units/unit_info.h"

namespace vorrak {

VORRAK_TYPE(ParticleSystemTracker);

void SoundAction::Apply(const TargetContainer& target, bool) {
  // A destroyed unit has position zero, so without this check its sound would play at the world
  // origin.
  const bool isGone = target.IsUnitTarget && !target.Info;
  if (!IsDummy && !isGone) Audio::PlayAt(controller.Data().SoundGroup.name, target.Position());
}

void ParticleAction::Apply(const TargetContainer& target, bool) {
  const Handle<IMatchPresenter> presenter = MatchContext::Presenter();
  if (IsDummy || !presenter) return;
  const SpawnParticleData& data = *controller.Data().SpawnParticle;
  if (!target.IsUnitTarget) {
    presenter->InstantiateVFX(data.ParticleSystem, target.Position(),
                              controller.Mediator().GetSelfTransform().Rotation());
    return;
  }

  if (!target.Info) return;
  UnitInfo& unit = *target.Info;
  // Points return above, so this lane check limits only effects on units. A training room shows
  // them in any lane.
  if (unit.GetLaneID() != presenter->LanePlayerIsLookingAt() && !MatchContext::Current().isTrainingRoom)
    return;
  const GameObject& point =
      unit.IsZuvodiv() ? unit.Host() : PointOn(unit, data.SpawnLocation, data.AdditionalBonePos);
  const Handle<GameObject> shown =
      presenter->InstantiateVFX(data.ParticleSystem, point.Position(), unit.Host().Rotation());
  if (shown && data.AnchorOnTarget) shown->SetParent(unit.Host());
}

void ParticleSystemTracker::Describe(Type<ParticleSystemTracker>& type) {
  type.Field("particleSystemReference", &ParticleSystemTracker::particleSystemReference)
      .Field("trackedUnit", &ParticleSystemTracker::trackedUnit);
}

void ParticleSystemTracker::Start() {
  if (particleSystemReference) particleSystemReference->SetParent(Host());
}

void ParticleSystemTracker::Update() {
  // Start made the host the parent. Another parent means something else has taken the particles,
  // so the tracker lets go of them.
  if (particleSystemReference && particleSystemReference->Parent() != &Host())
    particleSystemReference = nullptr;
  if (!trackedUnit) {
    for (const Handle<GameObject>& child : Host().Children()) child->SetParent(nullptr);
  }
  // Comes after the check above, so particles taken over this frame are not moved again.
  if (!particleSystemReference || !trackedUnit) return Host().Destroy();
  particleSystemReference->SetPosition(trackedUnit->Position());
}

}  // namespace vorrak
