#pragma once

#include <memory>

#include "engine/scene.h"

namespace vorrak {

// Hands out copies of a template. A copy is given back by deactivating it, and all components with the
// same template share their copies.
class ObjectPool : public Component {
 public:
  static void Describe(Type<ObjectPool>& type);

  // The oldest idle copy, activated, or else a new one.
  GameObject& Available();
  GameObject& AddPoolObject();
  void DisableAll();

  // Forgets every pool, so that the next scene builds its own.
  static void Clear();

 private:
  struct Pool;
  struct MasterList;

  void Awake() override { JoinPool(); }
  Pool& JoinPool();
  void AddNewPool();

  Template original;
  int poolAmount = 0;
  bool instantiateOnAwake = false;
  // Widgets keep their local placement under the holder; everything else its place in the world.
  bool isUIElement = false;
  // Holds the copies in place of the pool's own holder.
  Handle<GameObject> parentGO;
  std::shared_ptr<Pool> pool;
};

// Makes one copy of a template when its scene wakes.
class GameObjectInstatiator : public Component {
 public:
  static void Describe(Type<GameObjectInstatiator>& type);

 private:
  void Awake() override;

  Template obj;
};

}  // namespace vorrak
