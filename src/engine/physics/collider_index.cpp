/*
 * Keeps enabled colliders in a Bullet bounding volume tree, finds them by bounds and layer, and
 * raises trigger events once a frame. Moves are taken from the scene graph's list before every
 * search and step, while changes of size wait in a queue for the step. Subscribers can enable,
 * disable or destroy colliders while events are raised, so the step holds handles and checks the
 * leaf, which is null outside the index.
 */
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
  // NaN fails every comparison and would upset the tree's ordering, so such bounds are replaced by
  // default ones.
  if (!IsFinite(bounds.center) || !IsFinite(bounds.size)) bounds = {};
  const Vec3 min = bounds.Min();
  const Vec3 max = bounds.Max();
  return btDbvtVolume::FromMM({min.x, min.y, min.z}, {max.x, max.y, max.z});
}

struct Gatherer : btDbvt::ICollide {
  void Process(const btDbvtNode* leaf) override {
    auto* collider = static_cast<Collider*>(leaf->data);
    // The layer is read at search time, so changing an object's layer needs no update here.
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
  // The leaf below gets the current volume. An entry still queued from before finds the flag
  // cleared, and Step passes over it.
  collider.isResized = false;
  collider.leaf = tree->insert(VolumeOf(collider.WorldBounds()), &collider);
  if (collider.isTrigger) ChangeTrigger(collider);
  byHost[&collider.Host()].push_back(&collider);
}

void ColliderIndex::Remove(Collider& collider) {
  tree->remove(static_cast<btDbvtNode*>(std::exchange(collider.leaf, nullptr)));
  // The list is sorted by serial. For a collider that is not a trigger the range is empty and
  // nothing is erased.
  const auto [first, last] = std::ranges::equal_range(triggers, collider.Serial(), {}, &Collider::Serial);
  triggers.erase(first, last);
  if (const auto found = byHost.find(&collider.Host()); found != byHost.end()) {
    std::erase(found->second, &collider);
    if (found->second.empty()) byHost.erase(found);
  }
  // Forgotten without raising TriggerExit; a trigger that is enabled again starts with nothing
  // inside.
  collider.touching.clear();
}

void ColliderIndex::MarkResized(Collider& collider) {
  resized.emplace_back(collider);
}

void ColliderIndex::ChangeTrigger(Collider& collider) {
  auto at = std::ranges::lower_bound(triggers, collider.Serial(), {}, &Collider::Serial);
  // Erasing first makes a repeated call harmless, and the position stays right for the insertion,
  // which keeps the list sorted.
  if (at != triggers.end() && *at == &collider) at = triggers.erase(at);
  if (collider.isTrigger) triggers.insert(at, &collider);
}

void ColliderIndex::Refit(Collider& collider) {
  collider.isResized = false;
  btDbvtVolume volume = VolumeOf(collider.WorldBounds());
  // Bullet leaves the tree alone while the old leaf still contains the volume, and otherwise
  // enlarges the new one by the slack. A collider refitted at 1 to 2 gets a leaf from 0.5 to 2.5,
  // so a move by 0.4 costs nothing. Searches can thus return colliders slightly outside their
  // bounds.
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
  // Lets a search see moves made earlier in the same frame.
  RefitMoved();
  Gatherer gatherer;
  gatherer.mask = mask;
  tree->collideTV(tree->m_root, VolumeOf(bounds), gatherer);
  // The tree's own order depends on its history of insertions, so it cannot be passed on.
  std::ranges::sort(gatherer.found, {},
                    [](const Collider* it) { return std::pair(it->orderKey, it->Serial()); });
  // A member of a local is not moved implicitly; without the move the vector would be copied.
  return std::move(gatherer.found);
}

void ColliderIndex::Step() {
  // Moves and changes of size are reported, so that nothing else is visited.
  RefitMoved();
  // In the order of creation, as every program refits them.
  std::ranges::sort(resized, {}, [](const Handle<Collider>& it) { return it ? it->Serial() : 0; });
  for (const Handle<Collider>& collider : std::exchange(resized, {})) {
    if (collider && collider->leaf && collider->isResized) Refit(*collider);
  }
  // Copied out first, as subscribers may change the list of triggers during the events.
  std::vector<Handle<Collider>> stepped;
  for (Collider* trigger : triggers) {
    if (trigger->TriggerStay.HasSubscribers() || trigger->TriggerExit.HasSubscribers())
      stepped.emplace_back(trigger);
  }
  // Leaves come and go all match long; without rebalancing, the tree grows deep and every search and refit
  // walks further.
  tree->optimizeIncremental(1);
  for (const Handle<Collider>& trigger : stepped) {
    if (trigger && trigger->leaf) StepTrigger(*trigger);
  }
}

void ColliderIndex::StepTrigger(Collider& trigger) {
  const Collider::Shape shape = trigger.WorldShape();
  std::vector<Handle<Collider>> inside = Physics::OverlapSphere(shape.center, shape.radius);
  std::erase(inside, &trigger);
  // The new set is stored before any event, so that a subscriber who disables the trigger leaves
  // it cleared. If A and B were inside and now B and C are, A gets the exit, then B and C the
  // stay. A collider that has been destroyed raises no exit.
  for (const Handle<Collider>& other : std::exchange(trigger.touching, inside)) {
    if (other && trigger.leaf && std::ranges::find(inside, other) == inside.end())
      trigger.TriggerExit.Raise(*other);
  }
  for (const Handle<Collider>& other : inside) {
    if (other && trigger.leaf) trigger.TriggerStay.Raise(*other);
  }
}

}  // namespace vorrak
