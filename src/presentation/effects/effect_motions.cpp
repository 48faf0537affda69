/*
 * Moves, turns, grows and spawns effects with components that share no state with each other.
 * Steps multiplied by Time::Delta keep their pace at any frame rate. The meteor and the traveler
 * count a progress from 0 to 1 instead, and set their end points up in Awake or Start, since
 * Update places the object between them from its first frame.
 */
#include "presentation/effects/effect_motions.h"

#include "core/log.h"
#include "engine/draw/model.h"
#include "engine/draw/particle_system.h"
#include "engine/engine.h"
#include "presentation/effects/vfx_pool.h"

namespace vorrak {
namespace {

constexpr float kMeteorHeight = 120;
constexpr float kMeteorScatter = 10;
constexpr float kMeteorSeconds = 2;

}  // namespace

VORRAK_TYPE(ScaleOverTime);
VORRAK_TYPE(MeteorStrikeEffect);
VORRAK_TYPE(RandomPointTraveler);
VORRAK_TYPE(RandomRotateForLaser);
VORRAK_TYPE(Particle_FaceFront);
VORRAK_TYPE(Particle_Translate);
VORRAK_TYPE(ParticleSpawnStateMachineBehaviour);
VORRAK_TYPE(OnDisablePosReset);

void ScaleOverTime::Describe(Type<ScaleOverTime>& type) {
  type.Field("x", &ScaleOverTime::x)
      .Field("y", &ScaleOverTime::y)
      .Field("z", &ScaleOverTime::z)
      .Field("uniformScaling", &ScaleOverTime::uniformScaling)
      .Field("speedOfScale", &ScaleOverTime::speedOfScale);
}

void ScaleOverTime::Update() {
  const Vec3 axes = uniformScaling ? Vec3(1) : Vec3(x, y, z);
  // Uniform scaling wins over the three switches. With only x on and a speed of 0.5, the x scale
  // grows by 0.5 a second while y and z stay. With nothing on, the error is logged on each frame.
  if (axes == Vec3()) return Log::Error("Error: Please use either uniform Scaling or individual scaling.");
  Host().SetLocalScale(Host().LocalScale() + axes * speedOfScale * Time::Delta());
}

void MeteorStrikeEffect::Describe(Type<MeteorStrikeEffect>& type) {
  type.Field("explosionPrefabs", &MeteorStrikeEffect::explosionPrefabs);
}

void MeteorStrikeEffect::Awake() {
  // Read before the object is moved to its start. Normalizing leaves only a direction, so the
  // start lies 10 away from the point 120 above the impact, which puts it between 110 and 130 up.
  impactPoint = Position();
  originalPosition =
      impactPoint + kUp * kMeteorHeight + Normalized(Random::Shared().InUnitSphere()) * kMeteorScatter;
  Host().SetPosition(originalPosition);
}

void MeteorStrikeEffect::Update() {
  Host().SetPosition(Lerp(originalPosition, impactPoint, lerpProgress));
  // Progress grows after the move, so the explosions come on the frame after it reaches 1. At 0.5
  // s a frame it reads 0, 0.25, 0.5, 0.75, 1: four frames of falling, and the fifth explodes.
  if (lerpProgress < 1) {
    lerpProgress += Time::Delta() / kMeteorSeconds;
    return;
  }
  for (const Template& explosion : explosionPrefabs) Instantiate(explosion, {.position = impactPoint});
  Host().Destroy();
}

void RandomPointTraveler::Start() {
  vertices = FindObject("Floor")->GetComponent<Model>()->GetMesh()->Vertices();
  origin = DrawPoint();
  destination = DrawPoint();
}

Vec3 RandomPointTraveler::DrawPoint() const {
  // Without vertices the point is where the object already is, so it stays put.
  return vertices.empty() ? Position()
                          : vertices[Random::Shared().Next(static_cast<int>(vertices.size()))] + kUp;
}

void RandomPointTraveler::Update() {
  if (progress < 1) {
    progress += Time::Delta();
    return Host().SetPosition(Lerp(origin, destination, progress));
  }
  progress = 0;
  // The old goal becomes the new start, so the legs join without a jump. The same vertex may come
  // up twice in a row, and then the object waits there for one leg.
  origin = std::exchange(destination, DrawPoint());
}

void RandomRotateForLaser::Describe(Type<RandomRotateForLaser>& type) {
  type.Field("isRotate", &RandomRotateForLaser::isRotate)
      .Field("fps", &RandomRotateForLaser::fps)
      .Field("x", &RandomRotateForLaser::x)
      .Field("y", &RandomRotateForLaser::y)
      .Field("z", &RandomRotateForLaser::z)
      .Field("speedX", &RandomRotateForLaser::speedX)
      .Field("speedY", &RandomRotateForLaser::speedY)
      .Field("speedZ", &RandomRotateForLaser::speedZ);
}

void RandomRotateForLaser::Start() {
  for (int axis = 0; axis < 3; ++axis) phases[axis] = static_cast<float>(Random::Shared().Next(10));
  VisibilityWatch& watch = Host().GetOrAddComponent<VisibilityWatch>();
  // Each return to view starts a new loop, so the old one has to be stopped when the object goes
  // out of view, or the loops would add up.
  watch.BecameVisible.Add(*this, &RandomRotateForLaser::Rotate);
  watch.BecameInvisible.Add(*this, [this] { StopRoutines(); });
}

Task RandomRotateForLaser::Rotate() {
  // An fps of 0 or less counts as 1, which keeps the division valid.
  const float interval = 1 / static_cast<float>(std::max(fps, 1));
  const Vec3 rates(x, y, z);
  const Vec3 speeds(speedX, speedY, speedZ);
  for (;; co_await Seconds(interval)) {
    // The sine swings each axis between full speed one way and the other. With z at 300 and fps at
    // 30, one step turns by at most 300 / 30 = 10 degrees. The loop goes on while isRotate is off,
    // so switching it on again works without a restart.
    const Vec3 turn = glm::sin(phases + speeds * static_cast<float>(Time::Now())) * rates * interval;
    if (isRotate) Host().SetLocalRotation(Host().LocalRotation() * FromEuler(turn));
  }
}

void Particle_FaceFront::Describe(Type<Particle_FaceFront>& type) {
  type.Field("ps", &Particle_FaceFront::ps);
}

void Particle_FaceFront::Update() {
  if (!Host().Parent()) return;
  // The parent's pitch and roll are left out. Without a parent the particles keep their rotation.
  const float yaw = ToEuler(Host().Parent()->Rotation()).y;
  for (ParticleSystem::Particle& particle : ps->Particles()) particle.rotation = {0, yaw, 0};
}

void Particle_Translate::Describe(Type<Particle_Translate>& type) {
  type.Field("speed", &Particle_Translate::speed)
      .Field("useParentSpeed", &Particle_Translate::useParentSpeed)
      .Field("ps", &Particle_Translate::ps)
      .Field("time", &Particle_Translate::time)
      .Field("destroyAfterTime", &Particle_Translate::destroyAfterTime);
}

void Particle_Translate::Start() {
  if (destroyAfterTime) Host().DestroyAfter(time);
  if (useParentSpeed) speed = ps->startSpeed.most;
}

void Particle_Translate::Update() {
  Host().SetPosition(Position() + Host().Forward() * speed * Time::Delta());
}

void ParticleSpawnStateMachineBehaviour::Describe(Type<ParticleSpawnStateMachineBehaviour>& type) {
  using Self = ParticleSpawnStateMachineBehaviour;
  type.Field("normalizedTimeTriggerPoint", &Self::normalizedTimeTriggerPoint)
      .Field("prefab", &Self::prefab)
      .Field("prefabSpawnOverride", &Self::prefabSpawnOverride)
      .Field("offset", &Self::offset);
}

void ParticleSpawnStateMachineBehaviour::OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) {
  // The flag is touched only once the time is past the trigger point, as || stops at the first
  // true. With a trigger of 0.5, an update at 0.4 leaves it false, one at 0.6 sets it and spawns,
  // and later ones return.
  if (state.normalizedTime <= normalizedTimeTriggerPoint || std::exchange(hasBeenTriggered, true)) return;
  const Handle<GameObject> child = animator.Host().FindChild(prefabSpawnOverride);
  // The offset is added along the world's axes and does not turn with the animator.
  VFXPool::InstantiateVFX(prefab, (child ? child->Position() : animator.Position()) + offset,
                          animator.Host().Rotation());
}

void OnDisablePosReset::Describe(Type<OnDisablePosReset>& type) {
  type.Field("setPosTo", &OnDisablePosReset::setPosTo);
}

}  // namespace vorrak
