#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/physics/collider.h"

struct btDbvt;

namespace vorrak {

// A world's enabled colliders in a tree of bounding boxes, and the trigger step.
class ColliderIndex : public Object {
 public:
  ColliderIndex();
  ~ColliderIndex() override;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  // From an enabled collider.
  void MarkResized(Collider& collider);
  void ChangeTrigger(Collider& collider);

  // Candidates for an exact test, in the colliders' order. Moves show at once, and a change of a
  // collider's size from the next frame.
  std::vector<Collider*> Near(const Bounds& bounds, std::uint32_t mask);

 private:
  void Refit(Collider& collider);
  void RefitMoved();
  void Step();
  static void StepTrigger(Collider& trigger);

  std::unique_ptr<btDbvt> tree;
  // Those that changed size since the last step.
  std::vector<Handle<Collider>> resized;
  // By serial number, so that their events come in the order of creation.
  std::vector<Collider*> triggers;
  // So that a moved object's colliders are found without visiting each of its components.
  std::unordered_map<const GameObject*, std::vector<Collider*>> byHost;
};

}  // namespace vorrak
