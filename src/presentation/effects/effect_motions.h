// Small components that give effect templates their motion. Each runs by itself.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/scene.h"

namespace vorrak {

class ParticleSystem;

// Grows its object, and puts it back to a scale of 1 when disabled.
class ScaleOverTime : public Component {
 public:
  static void Describe(Type<ScaleOverTime>& type);

 private:
  void Update() override;
  void OnDisable() override { Host().SetLocalScale(Vec3(1)); }

  bool x = false;
  bool y = false;
  bool z = false;
  bool uniformScaling = false;
  float speedOfScale = 0;
};

// Falls from the sky onto the point where it was made, and leaves its explosions there.
class MeteorStrikeEffect : public Component {
 public:
  static void Describe(Type<MeteorStrikeEffect>& type);

 private:
  void Awake() override;
  void Update() override;

  std::vector<Template> explosionPrefabs;
  Vec3 impactPoint;
  Vec3 originalPosition;
  float lerpProgress = 0;
};

// Wanders from vertex to vertex of the model on the object "Floor", a second for each leg.
class RandomPointTraveler : public Component {
 private:
  void Start() override;
  void Update() override;
  Vec3 DrawPoint() const;

  std::vector<Vec3> vertices;
  Vec3 origin;
  Vec3 destination;
  float progress = 0;
};

// Flickers its object's rotation while it can be seen.
class RandomRotateForLaser : public Component {
 public:
  static void Describe(Type<RandomRotateForLaser>& type);

 private:
  void Start() override;
  Task Rotate();

  bool isRotate = true;
  int fps = 30;
  // The fastest turn about each axis, in degrees a second.
  int x = 100;
  int y = 200;
  int z = 300;
  int speedX = 1;
  int speedY = 1;
  int speedZ = 1;
  Vec3 phases;
};

// Turns the particles as the parent object is turned about the vertical.
class Particle_FaceFront : public Component {
 public:
  static void Describe(Type<Particle_FaceFront>& type);

 private:
  void Update() override;

  Handle<ParticleSystem> ps;
};

// Flies its object forward.
class Particle_Translate : public Component {
 public:
  static void Describe(Type<Particle_Translate>& type);

 private:
  void Start() override;
  void Update() override;

  float speed = 0;
  // Takes the start speed of `ps` instead.
  bool useParentSpeed = false;
  Handle<ParticleSystem> ps;
  float time = 0;
  bool destroyAfterTime = false;
};

// Spawns an effect once in its animator's life, when its state has run far enough.
class ParticleSpawnStateMachineBehaviour : public StateBehaviour {
 public:
  static void Describe(Type<ParticleSpawnStateMachineBehaviour>& type);

  void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state) override;

 private:
  float normalizedTimeTriggerPoint = 0;
  Template prefab;
  // The path of a child to spawn at.
  std::string prefabSpawnOverride;
  Vec3 offset;
  bool hasBeenTriggered = false;
};

class OnDisablePosReset : public Component {
 public:
  static void Describe(Type<OnDisablePosReset>& type);

 private:
  void OnDisable() override { Host().SetLocalPosition(setPosTo); }

  Vec3 setPosTo;
};

}  // namespace vorrak
