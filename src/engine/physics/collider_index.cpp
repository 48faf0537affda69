#include "engine/physics/collider_index.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include <algorithm>

#include "engine/physics/physics.h"
#include "engine/scene_graph.h"

namespace vorrak {
namespace {

// Leaves are this much larger than their colliders, so that most moves leave the tree alone.
constexpr float kSlack = 0.5f;

btDbvtVolume VolumeOf(Bounds bounds) {
  if (!IsFinite(bounds.center) || !IsFinite(bounds.size)) bounds = {};
  const Vec3 min = bounds.Min();
  const Vec3 max = bounds.Max();
  return btDbvtVolume::FromMM({min.x, min.y, min.z}, {max.x, max.y, max.z});
}

struct Gatherer : btDbvt::ICollide {
  void Process(const btDbvtNode* leaf) override {
    auto* collider = static_cast<Collider*>(leaf->data);
    if (LayerMask{mask}.Has(collider->Host().Layer())) found.push_back(collider);
  }

  std::uint32_t mask = 0;
  std::vector<Collider*> found;
};

}  // namespace

ColliderIndex::ColliderIndex() : tree(std::make_unique<btDbvt>()) {
  World::Current().On(FramePhase::Triggers).Add(*this, &ColliderIndex::Step);
}

ColliderIndex::~ColliderIndex() = default;

void ColliderIndex::Add(Collider& collider) {
  collider.Host().ReportMoves();
  collider.fittedCenter = collider.center;
  collider.fittedExtent = collider.Extent();
  collider.leaf = tree->insert(VolumeOf(collider.WorldBounds()), &collider);
  colliders.insert(std::ranges::upper_bound(colliders, collider.Serial(), {}, &Collider::Serial), &collider);
  byHost[&collider.Host()].push_back(&collider);
}

void ColliderIndex::Remove(Collider& collider) {
  tree->remove(static_cast<btDbvtNode*>(std::exchange(collider.leaf, nullptr)));
  const auto [first, last] = std::ranges::equal_range(colliders, collider.Serial(), {}, &Collider::Serial);
  colliders.erase(first, last);
  if (const auto found = byHost.find(&collider.Host()); found != byHost.end()) {
    std::erase(found->second, &collider);
    if (found->second.empty()) byHost.erase(found);
  }
  collider.touching.clear();
}

void ColliderIndex::Refit(Collider& collider) {
  collider.fittedCenter = collider.center;
  collider.fittedExtent = collider.Extent();
  btDbvtVolume volume = VolumeOf(collider.WorldBounds());
  tree->update(static_cast<btDbvtNode*>(collider.leaf), volume, kSlack);
}

void ColliderIndex::RefitMoved() {
  std::vector<Handle<GameObject>>& moved = PerWorld<SceneGraph>().moved;
  for (const Handle<GameObject>& object : moved) {
    if (!object) continue;
    if (const auto found = byHost.find(object.Get()); found != byHost.end()) {
      for (Collider* collider : found->second) Refit(*collider);
    }
  }
  moved.clear();
}

std::vector<Collider*> ColliderIndex::Near(const Bounds& bounds, std::uint32_t mask) {
  RefitMoved();
  Gatherer gatherer;
  gatherer.mask = mask;
  tree->collideTV(tree->m_root, VolumeOf(bounds), gatherer);
  std::ranges::sort(gatherer.found, {},
                    [](const Collider* it) { return std::pair(it->orderKey, it->Serial()); });
  return std::move(gatherer.found);
}

void ColliderIndex::Step() {
  // Moves are reported; a collider that stayed put is refitted only when its own size changed.
  RefitMoved();
  std::vector<Handle<Collider>> triggers;
  for (Collider* collider : colliders) {
    if (collider->center != collider->fittedCenter || collider->Extent() != collider->fittedExtent)
      Refit(*collider);
    if (collider->isTrigger &&
        (collider->TriggerStay.HasSubscribers() || collider->TriggerExit.HasSubscribers())) {
      triggers.emplace_back(collider);
    }
  }
  // Leaves come and go all match long; without rebalancing, the tree grows deep and every search and refit
  // walks further.
  tree->optimizeIncremental(1);
  for (const Handle<Collider>& trigger : triggers) {
    if (trigger && trigger->leaf) StepTrigger(*trigger);
  }
}

void ColliderIndex::StepTrigger(Collider& trigger) {
  const Collider::Shape shape = trigger.WorldShape();
  std::vector<Handle<Collider>> inside = Physics::OverlapSphere(shape.center, shape.radius);
  std::erase(inside, &trigger);
  for (const Handle<Collider>& other : std::exchange(trigger.touching, inside)) {
    if (other && trigger.leaf && std::ranges::find(inside, other) == inside.end())
      trigger.TriggerExit.Raise(*other);
  }
  for (const Handle<Collider>& other : inside) {
    if (other && trigger.leaf) trigger.TriggerStay.Raise(*other);
  }
}

}  // namespace vorrak
