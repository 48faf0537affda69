/*
 * Handles the events that a unit's animation clips fire, turning them into weapon trails, fall
 * sounds and a record of the last clip started. The handlers are registered by name and look up
 * what they need on each call: the presenter from the match context, the unit from the host or its
 * parents. Without a presenter, trails and sounds are skipped, but the clip's name is still
 * recorded.
 */
#include "units/looks/animation_events.h"

#include "core/log.h"
#include "engine/engine.h"
#include "net/network.h"
#include "units/looks/unit_animator.h"
#include "units/match_context.h"
#include "units/match_presenter.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr float kTrailFadeIn = 0.01f;
constexpr float kTrailFadeOut = 0.3f;

}  // namespace

VORRAK_TYPE(TriggeredTrailRendererSettings);
VORRAK_TYPE(AnimationEvents);

void TriggeredTrailRendererSettings::Describe(Type<TriggeredTrailRendererSettings>& type) {
  type.Field("trailName", &TriggeredTrailRendererSettings::trailName)
      .Field("duration", &TriggeredTrailRendererSettings::duration)
      .Field("trailLength", &TriggeredTrailRendererSettings::trailLength);
}

void AnimationEvents::Describe(Type<AnimationEvents>& type) {
  type.Method("WeaponTrailActivation", &AnimationEvents::WeaponTrailActivation)
      .Method("PlayFallSound", &AnimationEvents::PlayFallSound)
      .Method("OnAnimationStart", &AnimationEvents::OnAnimationStart);
}

bool AnimationEvents::CheckIfEnviromentIsValid() const {
  return MatchContext::Current().phase == MatchPhase::Combat ||
         (!Network::IsServer() && !Network::IsClient());
}

Handle<UnitInfo> AnimationEvents::Unit() const {
  return Host().GetComponentInParent<UnitInfo>();
}

// By value, so that the coroutine owns the name and does not depend on the caller's string.
Task AnimationEvents::WeaponTrailActivation(std::string trailName) {
  const Handle<IMatchPresenter> presenter = MatchContext::Presenter();
  if (!presenter || !CheckIfEnviromentIsValid()) co_return;
  const auto weapons = Host().GetComponentsInChildren<TriggeredTrailRendererSettings>();
  const auto found =
      std::ranges::find_if(weapons, [&](const auto& each) { return each->trailName == trailName; });
  if (found == weapons.end()) {
    // The model's parent names the unit better in the log; a model without one is logged by its
    // own name.
    const GameObject& owner = Host().Parent() ? *Host().Parent() : Host();
    co_return Log::Message("Trail not found. Unit: {} - AnimationKey: {}", owner.Name(), trailName);
  }

  const Handle<TriggeredTrailRendererSettings> weapon = *found;
  presenter->StartWeaponTrail(weapon->Host(), weapon->trailLength, kTrailFadeIn);
  // With a duration of 0.5 the fade begins half a second after the start and ends at about 0.8.
  co_await Seconds(weapon->duration);
  // Either may have gone during the wait, so both handles are tested again.
  if (presenter && weapon) presenter->FadeWeaponTrail(weapon->Host(), kTrailFadeOut);
}

void AnimationEvents::PlayFallSound(const std::string& animKey) {
  if (!MatchContext::Presenter()) return;
  if (const Handle<UnitInfo> unit = Unit()) return unit->PlayFallSound();
  Log::Message("Attemp to play skill sound : {} , but there was no UnitInfo attached", animKey);
}

void AnimationEvents::OnAnimationStart(const std::string& clipName) {
  if (const Handle<UnitInfo> unit = Unit()) unit->Animator().lastAnimationStarted = clipName;
}

}  // namespace vorrak
