/*
 * Runs emitters and their particles in steps that LateUpdate hands out. Advance first drops
 * particles whose life ends in the step, then has RunEmitter add new ones through Emit, and then
 * moves them all, so newcomers already move in the step that made them. Begin sets up the clock
 * that RunEmitter counts on, while Emit also works without it. DrawOrigin picks a start and a
 * direction in the object's space, and Emit takes them to world space unless `isLocal` is set.
 */
#include "engine/draw/particle_system.h"

#include "engine/engine.h"

namespace vorrak {
namespace {

constexpr float kPrewarmStep = 0.2f;
// The share of its life in which a particle without a colour curve fades in.
constexpr float kFadeIn = 0.1f;

}  // namespace

void FloatRange::ReadFrom(const Value& value, Reader& reader) {
  Vec2 ends;
  ReadValue(ends, value, reader);
  *this = {ends.x, ends.y};
}

VORRAK_TYPE(ParticleSystem);

void ParticleSystem::Describe(Type<ParticleSystem>& type) {
  using Self = ParticleSystem;
  type.Field("playOnAwake", &Self::playOnAwake)
      .Field("loop", &Self::loop)
      .Field("prewarm", &Self::prewarm)
      .Field("delay", &Self::delay)
      .Field("duration", &Self::duration)
      .Field("isEmitting", &Self::isEmitting)
      .Field("rate", &Self::rate)
      .Field("burst", &Self::burst)
      .Field("maxParticles", &Self::maxParticles)
      .Field("shape", &Self::shape)
      .Field("radius", &Self::radius)
      .Field("box", &Self::box)
      .Field("spread", &Self::spread)
      .Field("isLocal", &Self::isLocal)
      .Field("lifetime", &Self::lifetime)
      .Field("startSpeed", &Self::startSpeed)
      .Field("startSize", &Self::startSize)
      .Field("startRotation", &Self::startRotation)
      .Field("spin", &Self::spin)
      .Field("startColor", &Self::startColor)
      .Field("otherColor", &Self::otherColor)
      .Field("gravity", &Self::gravity)
      .Field("drag", &Self::drag)
      .Field("orbit", &Self::orbit)
      .Field("colorOverLife", &Self::colorOverLife)
      .Field("sizeOverLife", &Self::sizeOverLife)
      .Field("picture", &Self::picture)
      .Field("isAdditive", &Self::isAdditive)
      .Field("facing", &Self::facing)
      .Field("stretch", &Self::stretch)
      .Field("order", &Self::order)
      .Method("Play", &Self::Play)
      .Method("Stop", &Self::Stop)
      .Method("Clear", &Self::Clear)
      .Method("Emit", &Self::Emit);
}

void ParticleSystem::Play() {
  for (const auto& system : Host().GetComponentsInChildren<ParticleSystem>()) {
    if (!system->isPlaying) system->Begin();
  }
}

void ParticleSystem::Stop() {
  for (const auto& system : Host().GetComponentsInChildren<ParticleSystem>()) system->isPlaying = false;
}

void ParticleSystem::Clear() {
  for (const auto& system : Host().GetComponentsInChildren<ParticleSystem>()) system->particles.clear();
}

void ParticleSystem::Emit(int count) {
  // The surplus is lost, not put off: with 190 of 200 alive, a call for 30 adds 10. A count below
  // 0 adds none.
  count = std::min(count, maxParticles - static_cast<int>(particles.size()));
  for (int i = 0; i < count; ++i) {
    const auto [origin, direction] = DrawOrigin();
    Particle particle{.position = origin,
                      .velocity = direction * startSpeed.Draw(random),
                      .rotation = {0, 0, startRotation.Draw(random)},
                      .spin = spin.Draw(random),
                      .size = startSize.Draw(random),
                      .lifetime = lifetime.Draw(random),
                      .color = Lerp(startColor, otherColor.value_or(startColor), random.Range(0.0f, 1.0f))};
    if (!isLocal) {
      particle.position = Host().TransformPoint(particle.position);
      // The 0 leaves out the object's position but not its turn and scale.
      particle.velocity = Host().WorldMatrix() * Vec4(particle.velocity, 0);
    }
    particles.push_back(particle);
  }
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
  // Advance drops the dead before it emits, so a new particle with a life shorter than the step
  // can be past its end here; the clamp holds it at 1.
  const float life = Clamp01(particle.age / particle.lifetime);
  if (colorOverLife.Keys().empty()) {
    // Rises over the first tenth, then falls: the factor is 0.5 at 0.05, 0.75 at 0.5 and 0 at 1.
    return particle.color.WithAlpha(particle.color.a * std::min(life / kFadeIn, 1 - life * life));
  }
  const Vec4 color = particle.color.ToVec4() * colorOverLife.Sample(life);
  return {color.r, color.g, color.b, color.a};
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  if (sizeOverLife.Keys().empty()) return particle.size;
  return particle.size * sizeOverLife.Evaluate(particle.age / particle.lifetime);
}

void ParticleSystem::OnEnable() {
  Listed::OnEnable();
  // A source of its own keeps what is only for show from shifting the game's draws.
  random = Random(static_cast<std::int64_t>(Serial()) * 7919 + Time::Frame());
  if (playOnAwake) Begin();
}

void ParticleSystem::OnDisable() {
  Listed::OnDisable();
  particles.clear();
  isPlaying = false;
}

void ParticleSystem::Begin() {
  isPlaying = true;
  isBurstDue = true;
  time = -delay;
  owed = 0;
}

void ParticleSystem::LateUpdate() {
  // Runs through the delay and the longest life at once, so the first frame shows a filled effect.
  // No delay and a longest life of 0.9 take five steps.
  if (prewarm && isPlaying && time <= 0) {
    for (float warmed = 0; warmed < delay + lifetime.most; warmed += kPrewarmStep) Advance(kPrewarmStep);
  }
  Advance(Time::Delta());
}

void ParticleSystem::Advance(float seconds) {
  std::erase_if(particles,
                [&](const Particle& particle) { return particle.age + seconds >= particle.lifetime; });
  if (isPlaying) RunEmitter(seconds);
  if (particles.empty()) return;

  const Vec3 fall = (isLocal ? Host().InverseTransformDirection(-kUp) : -kUp) * (gravity * seconds);
  // Exponential, so two half steps slow a particle as much as one whole step. A drag of 1 keeps
  // 0.37 of the speed after a second.
  const float kept = std::exp(-drag * seconds);
  const Vec3 pivot = isLocal ? Vec3() : Position();
  const Quat turn = AngleAxis(orbit * seconds, isLocal ? kUp : Host().Up());
  for (Particle& particle : particles) {
    particle.age += seconds;
    particle.velocity = (particle.velocity + fall) * kept;
    particle.position += particle.velocity * seconds;
    particle.rotation.z += particle.spin * seconds;
    if (orbit != 0) {
      particle.position = pivot + turn * (particle.position - pivot);
      // The velocity turns too, or particles would drift off on their old straight course.
      particle.velocity = turn * particle.velocity;
    }
  }
}

void ParticleSystem::RunEmitter(float seconds) {
  time += seconds;
  if (time < 0) return;

  owed += rate * seconds;
  const int due = Truncate(owed);
  // Fractions carry over: a rate of 10 in steps of 0.25 seconds gives 2.5, so 2 now and 3 in the
  // next step.
  owed -= static_cast<float>(due);
  const int extra = std::exchange(isBurstDue, false) ? burst : 0;
  // What was due is spent even while `isEmitting` is off, so switching it on later releases no
  // backlog.
  if (isEmitting) Emit(due + extra);

  if (time < duration) return;
  isPlaying = loop;
  isBurstDue = loop;
  // Just above 0, since LateUpdate takes 0 or less for a fresh start and would prewarm again on
  // each pass.
  time = std::numeric_limits<float>::min();
}

std::pair<Vec3, Vec3> ParticleSystem::DrawOrigin() {
  const Vec2 disc = random.InUnitDisc();
  const Vec3 flat{disc.x, 0, disc.y};
  Vec3 origin;
  Vec3 direction = kUp;
  switch (shape) {
    case EmitterShape::Sphere: {
      const Vec3 point = random.InUnitSphere();
      origin = point * radius;
      // Taken before `radius` applies, so particles go all ways even from a radius of 0.
      direction = Normalized(point);
      break;
    }
    case EmitterShape::Ring:
      direction = Normalized(flat);
      origin = direction * radius;
      break;
    case EmitterShape::Disc:
      origin = flat * radius;
      break;
    case EmitterShape::Box:
      for (int axis = 0; axis < 3; ++axis) origin[axis] = box[axis] * random.Range(-0.5f, 0.5f);
      break;
    case EmitterShape::Jet:
      origin = {disc * radius, 0};
      direction = kForward;
      break;
  }
  if (spread > 0) {
    const Vec3 axis = Normalized(glm::cross(direction, random.InUnitSphere()));
    // The root spreads directions over the cone instead of crowding its middle: a draw of 0.25
    // gives half of `spread`. Without an axis to turn about, the direction stays as it is.
    if (axis != Vec3()) direction = AngleAxis(spread * std::sqrt(random.Range(0.0f, 1.0f)), axis) * direction;
  }
  return {origin, direction};
}

}  // namespace vorrak
