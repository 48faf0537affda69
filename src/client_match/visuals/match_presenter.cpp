/*
 * Serves as the bridge between the simulation and the client: questions about lanes, heroes and
 * input go to the match model, and requests to show or play something go to the pools, trackers
 * and effects that do it. Awake puts the component into the match context, which is how callers
 * come to it. Most answers have a fallback for a scene without a model, and most effects are
 * skipped when the component they need is absent. The weapon trail calls share one easing routine
 * that runs on the trail itself.
 */
#include "client_match/visuals/match_presenter.h"

#include "client_match/model/prototype_logic.h"
#include "client_match/visuals/battle_card_cast_feedback.h"
#include "client_match/visuals/floating_numbers_manager.h"
#include "client_match/visuals/hero_feedback.h"
#include "engine/draw/camera.h"
#include "engine/draw/trail.h"
#include "engine/engine.h"
#include "presentation/camera/camera_followers.h"
#include "presentation/camera/shake.h"
#include "presentation/effects/holo_teleport_effect.h"
#include "presentation/effects/vfx_pool.h"
#include "presentation/input/match_gesture_tracker.h"
#include "presentation/sound/game_audio_settings.h"
#include "services/account/account.h"
#include "services/service.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

Handle<PrototypeLogic> Logic() {
  return PrototypeLogic::Instance();
}

Task EaseLength(Handle<Trail> trail, float length, float seconds) {
  const float from = trail->time;
  for (float elapsed = 0; elapsed < seconds; elapsed += Time::Delta()) {
    trail->time = Lerp(from, length, elapsed / seconds);
    co_await NextFrame();
  }
  // The loop ends without reaching the exact target, so it is set here. With zero seconds the loop
  // is skipped, nothing is divided by zero, and the length applies at once.
  trail->time = length;
}

void EaseTrail(GameObject& weapon, float length, float seconds) {
  const Handle<Trail> trail = weapon.GetComponentInChildren<Trail>();
  if (!trail || !weapon.IsActive()) return;
  // A target of zero means fading: no new trail is laid while the old one shortens.
  trail->isEmitting = length > 0;
  // Ends the ease still running on this trail; otherwise two routines would write its time in the
  // same frames.
  trail->StopRoutines();
  trail->StartRoutine(EaseLength(trail, length, seconds));
}

}  // namespace

VORRAK_TYPE(MatchPresenter);

void MatchPresenter::Describe(Type<MatchPresenter>& type) {
  type.Field("gestureTracker", &MatchPresenter::gestureTracker)
      .Field("floatingNumbers", &MatchPresenter::floatingNumbers);
}

void MatchPresenter::Awake() {
  MatchContext::Current().presenter = this;
}

LaneId MatchPresenter::OwnLane() {
  if (!Logic()) return 0;
  // Without a model the lane is 0, but a model that has no own player yet gives kNoLane, so the
  // two cases stay apart.
  return Logic()->OwnPlayer() ? Logic()->OwnPlayer()->LaneID() : kNoLane;
}

std::string MatchPresenter::OwnName() {
  return Service::Account() ? Service::Account()->DisplayName() : "";
}

Handle<HeroicUnitController> MatchPresenter::PlayerHero() {
  return Logic() ? Logic()->PlayerHero() : nullptr;
}

LaneId MatchPresenter::LanePlayerIsLookingAt() {
  return Logic() ? Logic()->LanePlayerIsLookingAt() : 0;
}

bool MatchPresenter::IsLaneShownLocked(LaneId lane) {
  // With no model, or when the question gets no answer, the lane counts as unlocked.
  return Logic() && Logic()->IsLaneShownLocked.Ask(lane).value_or(false);
}

bool MatchPresenter::CanAllowInput() {
  return !Logic() || Logic()->CanAllowInput();
}

Quat MatchPresenter::CameraRotation() {
  return Camera::Main()->Host().Rotation();
}

Ray MatchPresenter::ScreenPointToRay(Vec2 screenPoint) {
  return Camera::Main()->ScreenPointToRay(screenPoint);
}

void MatchPresenter::SetHeroTapsEnabled(bool enabled) {
  if (enabled) {
    gestureTracker->EnableState(InputState::HeroMovement);
  } else {
    gestureTracker->DisableState(InputState::HeroMovement);
  }
}

void MatchPresenter::AddHeroTapHandler(Callback<Vec2> handler) {
  // Bound to the same input state that SetHeroTapsEnabled switches. The second argument of the tap
  // is dropped, as handlers take the point alone.
  gestureTracker->AddTapReceived(InputState::HeroMovement, *this,
                                 [handler](Vec2 point, int) { handler(point); });
}

void MatchPresenter::SpawnDamageFloatingNumber(int number, UnitFaction faction, Vec3 position,
                                               bool isCritical) {
  floatingNumbers->SpawnDamageFloatingNumber(number, faction, position, isCritical);
}

void MatchPresenter::SpawnHealingFloatingNumber(int number, UnitFaction faction, Vec3 position,
                                                bool isCritical) {
  floatingNumbers->SpawnHealingFloatingNumber(number, faction, position, isCritical);
}

void MatchPresenter::AnnounceHeroArrival(const std::string& playerName, TEAM_ID team) {
  HeroArrivalFeedback::Activate(playerName, team);
}

bool MatchPresenter::IsTeleportAnimationRunning(const UnitInfo& unit) {
  const Handle<HoloTeleportEffect> hologram = unit.GetComponent<HoloTeleportEffect>();
  return hologram && hologram->IsAnimationRunning();
}

void MatchPresenter::ShowHeroTeleport(const UnitInfo& hero, Vec3 point) {
  // The effect to show belongs to the hero's hologram component, so a hero without one arrives
  // with no effect. It plays at the given point, not at the hero's present position.
  if (const auto hologram = hero.GetComponent<HoloTeleportEffect>()) {
    VFXPool::InstantiateVFX(hologram->GetTeleportInEffect(), point, {}, true);
  }
}

void MatchPresenter::PlayVoidDeath(UnitInfo& unit) {
  if (const auto hologram = unit.GetComponent<HoloTeleportEffect>()) hologram->VoidDeath();
}

void MatchPresenter::FollowTarget(GameObject& follower, GameObject& target) {
  // Reuses a follower's existing component, so a second call changes the target instead of adding
  // a rival follower.
  follower.GetOrAddComponent<Utililities::Follow>().SetTarget(target);
}

void MatchPresenter::StartWeaponTrail(GameObject& weapon, float length, float fadeIn) {
  EaseTrail(weapon, length, fadeIn);
}

void MatchPresenter::FadeWeaponTrail(GameObject& weapon, float fadeOut) {
  EaseTrail(weapon, 0, fadeOut);
}

Handle<GameObject> MatchPresenter::InstantiateVFX(const Template& effect, Vec3 position, Quat rotation) {
  return VFXPool::InstantiateVFX(effect, position, rotation);
}

void MatchPresenter::ShowCardCast(const Template& telegraph, Vec3 position, const CardSkill& card,
                                  LaneId ownerLane, LaneId) {
  if (const Handle<GameObject> marker = VFXPool::InstantiateVFX(telegraph, position)) {
    // Every telegraph template passed here must carry a BattleCardCastFeedback, as it is used
    // without a check. The target lane plays no part.
    marker->GetComponent<BattleCardCastFeedback>()->StartEffect(card, ownerLane);
  }
}

void MatchPresenter::StartShake(const ShakeParameters& shake) {
  if (const Handle<Shake> shaker = Shake::Instance()) shaker->StartShake(shake);
}

void MatchPresenter::PlaySound(const Sound& sound, const GameObject& at, int& sequence, int sequenceTotal) {
  // The sequence goes on by reference, so the caller's own counter is the one that the sound code
  // works with.
  VorrakAudioExtension::PlaySound(sound, at, sequence, sequenceTotal);
}

}  // namespace vorrak
