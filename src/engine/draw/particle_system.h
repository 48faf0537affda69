#pragma once

#include <span>
#include <utility>
#include <vector>

#include "engine/curve.h"
#include "engine/draw/renderer.h"
#include "engine/random.h"

namespace vorrak {

// One number, or `[least, most]` to draw from.
struct FloatRange {
  FloatRange(float value = 0) : least(value), most(value) {}
  FloatRange(float least, float most) : least(least), most(most) {}

  float Draw(Random& random) const { return random.Range(least, most); }
  void ReadFrom(const Value& value, Reader& reader);

  float least;
  float most;
};

// Where particles start and which way they go. Out of a `Sphere`; outwards in the ground plane from a `Ring`;
// up from a `Disc` or a `Box`; forward from a `Jet`.
enum class EmitterShape { Sphere, Ring, Disc, Box, Jet };
VORRAK_ENUM(EmitterShape, Sphere, Ring, Disc, Box, Jet)

// Emits and moves flat particles. It starts afresh whenever it is enabled, and scales with its object.
class ParticleSystem : public Listed<ParticleSystem> {
 public:
  struct Particle {
    // In world space, or in the object's if `isLocal`.
    Vec3 position;
    Vec3 velocity;
    // Euler degrees. `Forward` particles use all three, `Ground` y and z, the others z.
    Vec3 rotation;
    float spin = 0;
    float size = 1;
    float age = 0;
    float lifetime = 1;
    Color color;
  };

  static void Describe(Type<ParticleSystem>& type);

  // These three also reach the systems on the objects below. Stopping lets live particles run out.
  void Play();
  void Stop();
  void Clear();
  // At once, playing or not.
  void Emit(int count);

  bool IsPlaying() const { return isPlaying; }
  std::span<Particle> Particles() { return particles; }
  std::span<const Particle> Particles() const { return particles; }
  Color ColorOf(const Particle& particle) const;
  float SizeOf(const Particle& particle) const;

  bool playOnAwake = true;
  bool loop = false;
  // Starts as if it had been running for a while.
  bool prewarm = false;
  float delay = 0;
  float duration = 1;
  // Switches `rate` and `burst` off and on.
  bool isEmitting = true;
  // Particles a second, and at the start of each pass.
  float rate = 0;
  int burst = 0;
  int maxParticles = 200;

  EmitterShape shape = EmitterShape::Sphere;
  float radius = 0;
  Vec3 box{1};
  // Degrees by which a direction may stray.
  float spread = 0;
  // Particles move with the object.
  bool isLocal = false;

  FloatRange lifetime = 1;
  FloatRange startSpeed;
  FloatRange startSize = 1;
  FloatRange startRotation;
  FloatRange spin;
  Color startColor;
  // Each particle takes a blend of this and `startColor`.
  std::optional<Color> otherColor;
  // Downwards; below 0 particles rise.
  float gravity = 0;
  // The share of their speed that particles lose in a second, roughly.
  float drag = 0;
  // Degrees a second around the object's up axis.
  float orbit = 0;
  // Factors over a life from 0 to 1. Without `colorOverLife`, particles fade in fast and out slowly.
  Curve colorOverLife;
  Curve sizeOverLife;

  // A soft dot when empty.
  Sprite picture;
  bool isAdditive = true;
  Facing facing = Facing::Camera;
  // Height over width.
  float stretch = 1;
  int order = 10;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  void Begin();
  void Advance(float seconds);
  void RunEmitter(float seconds);
  // A position and a direction in the object's space.
  std::pair<Vec3, Vec3> DrawOrigin();

  std::vector<Particle> particles;
  Random random;
  bool isPlaying = false;
  bool isBurstDue = false;
  float time = 0;
  float owed = 0;
};

}  // namespace vorrak
