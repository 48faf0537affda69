// Two small behaviours for the things that stand about in a scene.
#pragma once

#include "engine/component.h"

namespace vorrak {

class ObjectPool;

// Spins its object about the world's vertical.
class RotateOnGlobalAxis : public Component {
 public:
  static void Describe(Type<RotateOnGlobalAxis>& type);

 private:
  void Update() override;

  // Degrees a second.
  float speed = 0;
};

// Shows exactly one object of a pool, from its beginning.
class Instantiator : public Component {
 public:
  static void Describe(Type<Instantiator>& type);

  void Instantiate();

 private:
  Handle<ObjectPool> pooler;
};

}  // namespace vorrak
