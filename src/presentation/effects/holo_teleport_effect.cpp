#include "presentation/effects/holo_teleport_effect.h"

#include "core/log.h"
#include "engine/draw/model.h"
#include "engine/draw/particle_system.h"
#include "engine/draw/trail.h"
#include "engine/engine.h"
#include "presentation/effects/vfx_pool.h"
#include "presentation/match_model.h"
#include "units/merc_holo_teleport.h"
#include "units/movement/ground_point_finder.h"
#include "units/movement/unit_movement_smoother.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr float kEffectSeconds = 1;
constexpr float kSweepSeconds = kEffectSeconds / 2;
constexpr float kMidPauseSeconds = 1.5f;
constexpr float kLongestAttackerDelay = 3;
// The server spreads the units' returns at a wave's end over a second and a half, opens the build phase with
// them and moves each a second after its call. Here the returns come within 0.3 s of each other, on the wall
// clock. A guardian leaves a flash where it stood and forms in its cell at once, so that the grid is full as
// the phase opens; the match model keeps it there until the server has moved it too. A hero fades out where
// it stands and is moved while it cannot be seen.
constexpr float kReturnSpread = 0.2f;
constexpr float kReturnSweepSeconds = 0.3f;
constexpr float kReturnHoldSeconds = 0.4f;
constexpr float kHeroReturnOutSeconds = 2 * kReturnSweepSeconds + kReturnHoldSeconds;
constexpr float kMaxFresnelExp = 5;

// Shadows, glyphs and other flat things are only hidden and shown.
bool IsDecal(const Renderer& renderer) {
  const std::string& name = renderer.Host().Name();
  return name == "ShadowQuad" || Contains(name, "glyph") || !dynamic_cast<const Model*>(&renderer);
}

}  // namespace

VORRAK_TYPE(HoloTeleportEffect);

void HoloTeleportEffect::Look::Describe(Type<Look>& type) {
  type.Field("color", &Look::color)
      .Field("teleportIn", &Look::teleportIn)
      .Field("teleportOut", &Look::teleportOut);
}

void HoloTeleportEffect::Describe(Type<HoloTeleportEffect>& type) {
  type.Field("holoMaterial", &HoloTeleportEffect::holoMaterial)
      .Field("look", &HoloTeleportEffect::look)
      .Field("allyLook", &HoloTeleportEffect::allyLook)
      .Field("enemyLook", &HoloTeleportEffect::enemyLook);
}

UnitInfo& HoloTeleportEffect::Unit() const {
  return *GetComponent<UnitInfo>();
}

const HoloTeleportEffect::Look& HoloTeleportEffect::CurrentLook() const {
  if (!GetComponent<MercHoloTeleport>()) return look;
  return Unit().faction == UnitFaction::Defender ? allyLook : enemyLook;
}

void HoloTeleportEffect::OnEnable() {
  if (!Unit().Smoother() || Unit().Smoother()->IsEnabled() || Unit().isDead) return;
  Unit().Smoother()->SetEnabled(true);
  SetShown(true, true);
}

void HoloTeleportEffect::OnDisable() {
  if (!isAnimationRunning && !isHidden) return;
  StopRoutines();
  if (std::exchange(isAnimationRunning, false) && Unit().Smoother()) Unit().Smoother()->SetEnabled(false);
  SetShown(!Unit().isDead, !Unit().isDead);
  RestoreMaterials();
  RestoreTrails();
}

void HoloTeleportEffect::VoidDeath() {
  if (!Host().IsActive()) return SetShown(false, false);
  Run(DissolveAndDestroy());
}

void HoloTeleportEffect::StartHoloTeleportAnimation(float delay) {
  Run(LaneTeleport(delay));
}

void HoloTeleportEffect::Run(Task task) {
  sequence.Stop();
  sequence = StartRoutine(std::move(task));
}

Task HoloTeleportEffect::SpawnIn() {
  co_await NextFrame();
  const Handle<IMatchModel> model = IMatchModel::Current();
  if (!model || !IsEnabled()) co_return;
  SetShown(false, false);
  if (Unit().faction == UnitFaction::Attacker) {
    co_await Until([model] { return !model || model->CurrentMatchPhase() != MatchPhase::Build; });
    co_await Seconds(Random::Shared().Range(0.0f, kLongestAttackerDelay));
  }
  BeginHalf(true, Materialise());
  co_await Seconds(kMidPauseSeconds);
  isAnimationRunning = false;
}

Task HoloTeleportEffect::DissolveAndDestroy() {
  if (Unit().Smoother()) {
    Unit().Smoother()->SetEnabled(false);
    BeginHalf(false, Dissolve());
    co_await Seconds(kMidPauseSeconds);
    isAnimationRunning = false;
  }
  Host().Destroy();
}

Task HoloTeleportEffect::LaneTeleport(float delay) {
  isAnimationRunning = true;
  if (Unit().Smoother()) Unit().Smoother()->SetEnabled(false);
  // On the wall clock, as the server counts the build phase: a game whose frames come slowly would
  // otherwise keep its guardians up the lane for much of the phase.
  co_await RealSeconds(delay * kReturnSpread);
  if (!Unit().IsHero()) {
    VFXPool::InstantiateVFX(GetTeleportOutEffect(), GroundPointFinder::GetGroundPoint(Host()));
    SetShown(false, false);
    UnitReset.Raise(Unit());
    BeginHalf(true, FormAtHome());
    co_await RealSeconds(2 * kReturnSweepSeconds);
    isAnimationRunning = false;
    co_return;
  }
  BeginHalf(false, Blink());
  co_await RealSeconds(kHeroReturnOutSeconds);

  UnitReset.Raise(Unit());
  const Vec3 top = GroundPointFinder::GetGroundPoint(Host()) + kUp * Unit().GetUnitHeight();
  VFXPool::InstantiateVFX(GetTeleportOutEffect(), top, AngleAxis(180, kRight));
  SetParticlesActive(true);
  co_await Seconds(kEffectSeconds);
  isAnimationRunning = false;
}

void HoloTeleportEffect::BeginHalf(bool isArriving, Task task) {
  isAnimationRunning = true;
  SetParticlesActive(isArriving);
  StopRoutines("trails");
  StartRoutine("trails", HideTrails());
  looks.Stop();
  WearHologram();
  looks = StartRoutine(std::move(task));
  VFXPool::InstantiateVFX(isArriving ? GetTeleportInEffect() : GetTeleportOutEffect(),
                          GroundPointFinder::GetGroundPoint(Host()));
}

Task HoloTeleportEffect::Materialise() {
  SetShown(true, false);
  co_await SweepRim(kMaxFresnelExp, 0, kSweepSeconds, Clock::Game);
  co_await NextFrame();
  RestoreMaterials();
  co_await Seconds(kEffectSeconds - kSweepSeconds);
  SetShown(true, true);
}

Task HoloTeleportEffect::Dissolve() {
  SetShown(true, false);
  co_await SweepRim(0, kMaxFresnelExp, kSweepSeconds, Clock::Game);
  co_await Fade(0, 1, kSweepSeconds, Clock::Game);
  co_await NextFrame();
  SetShown(false, false);
  RestoreMaterials();
}

// The return home between waves, on the wall clock.
Task HoloTeleportEffect::Blink() {
  SetShown(!isHidden, false);
  co_await SweepRim(0, kMaxFresnelExp, kReturnSweepSeconds, Clock::Wall);
  co_await Fade(0, 1, kReturnSweepSeconds, Clock::Wall);
  co_await NextFrame();
  co_await RealSeconds(kReturnHoldSeconds);
  SetShown(true, false);
  co_await Fade(1, 0, kReturnSweepSeconds, Clock::Wall);
  SetShown(true, true);
  co_await SweepRim(kMaxFresnelExp, 0, kReturnSweepSeconds, Clock::Wall);
  RestoreMaterials();
}

// The second half of the return, in the unit's cell, on the wall clock.
Task HoloTeleportEffect::FormAtHome() {
  worn->fresnelExp = kMaxFresnelExp;
  SetShown(true, false);
  co_await Fade(1, 0, kReturnSweepSeconds, Clock::Wall);
  SetShown(true, true);
  co_await SweepRim(kMaxFresnelExp, 0, kReturnSweepSeconds, Clock::Wall);
  RestoreMaterials();
}

Task HoloTeleportEffect::SweepRim(float from, float to, float seconds, Clock clock) {
  for (float timer = 0; timer < seconds; co_await NextFrame()) {
    timer += clock == Clock::Wall ? Time::RealDelta() : Time::Delta();
    worn->fresnelExp = Lerp(from, to, std::min(1.0f, timer / seconds));
  }
}

// 0 is the hologram's colour, and 1 is gone.
Task HoloTeleportEffect::Fade(float from, float to, float seconds, Clock clock) {
  for (float timer = 0; timer < seconds; co_await NextFrame()) {
    timer += clock == Clock::Wall ? Time::RealDelta() : Time::Delta();
    worn->color = Lerp(GetColor(), {0, 0, 0, 0}, Lerp(from, to, std::min(1.0f, timer / seconds)));
  }
}

Task HoloTeleportEffect::HideTrails() {
  RestoreTrails();
  for (const Handle<Trail>& trail : Host().GetComponentsInChildren<Trail>(Inactive::Include)) {
    hiddenTrails.emplace_back(trail, std::exchange(trail->time, 0.0f));
  }
  co_await Seconds(kMidPauseSeconds + 2 * kEffectSeconds);
  RestoreTrails();
}

void HoloTeleportEffect::RestoreTrails() {
  for (const auto& [trail, length] : std::exchange(hiddenTrails, {})) {
    if (trail) trail->time = length;
  }
}

std::vector<Handle<Renderer>> HoloTeleportEffect::Renderers() const {
  return Host().GetComponentsInChildren<Renderer>(Inactive::Include);
}

void HoloTeleportEffect::SetShown(bool figures, bool decals) {
  isHidden = !figures;
  for (const Handle<Renderer>& renderer : Renderers())
    renderer->SetEnabled(IsDecal(*renderer) ? decals : figures);
}

void HoloTeleportEffect::WearHologram() {
  RestoreMaterials();
  worn = holoMaterial ? std::make_shared<Material>(*holoMaterial) : std::make_shared<Material>();
  worn->color = GetColor();
  for (const Handle<Renderer>& renderer : Renderers()) {
    if (IsDecal(*renderer)) continue;
    const std::shared_ptr<Material>& own = renderer->SharedMaterial();
    if (!own) {
      Log::Warning("Unit {} has no material on {}'s renderer.", Host().Name(), renderer->Host().Name());
    } else if (!Contains(own->name, "HolographicSummonMaterial")) {
      renderer->Host().GetOrAddComponent<HoloTeleportMaterialHolder>().originalMaterialReference = own;
      renderer->SetMaterial(worn);
    }
  }
}

void HoloTeleportEffect::RestoreMaterials() {
  for (const Handle<Renderer>& renderer : Renderers()) {
    if (!worn || renderer->SharedMaterial() != worn) continue;
    renderer->SetMaterial(renderer->GetComponent<HoloTeleportMaterialHolder>()->originalMaterialReference);
  }
}

// Effects that come and go with the unit's state keep their own switch, on an object above them.
void HoloTeleportEffect::SetParticlesActive(bool active) {
  for (const Handle<ParticleSystem>& particles :
       Host().GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
    if (particles && &particles->Host() != &Host()) particles->Host().SetActive(active);
  }
}

}  // namespace vorrak
