/*
 * Owns the world's object trees and drives the life of their components. A tree is made inert,
 * entered, indexed and made active, which runs Awake and OnEnable; StartPending then runs Start
 * and lists the component for the update passes. Activity is first spread through a whole tree as
 * flags, and hooks run afterwards, since a hook may change anything. Destruction runs the hooks,
 * takes the tree out of the indexes and lists, expires its handles, and frees the memory later in
 * DestroyPending.
 */
#include "engine/scene_graph.h"

#include <algorithm>

namespace vorrak {

SceneGraph::~SceneGraph() {
  for (GameObject* root : roots) delete root;
}

std::unique_ptr<GameObject> SceneGraph::CreateInert() {
  return std::unique_ptr<GameObject>(new GameObject(*this));
}

// Takes ownership without indexing or waking the child, for trees that are still being put
// together.
void SceneGraph::Adopt(GameObject& parent, std::unique_ptr<GameObject> child) {
  child->parent = &parent;
  child->MarkPoseStale();
  parent.children.push_back(child.release());
}

std::unique_ptr<GameObject> SceneGraph::Clone(const GameObject& original) {
  Remap remap;
  std::unique_ptr<GameObject> copy = CloneTree(original, remap);
  // A second pass, because a field may refer to an object that is copied after its own. References
  // that `remap` does not know stay as they are.
  for (const auto& [from, to] : remap) {
    TypeInfo::Of(*to)->Relink(TypeInfo::InstanceOf(*to), remap);
  }
  return copy;
}

std::unique_ptr<GameObject> SceneGraph::CloneTree(const GameObject& original, Remap& remap) {
  std::unique_ptr<GameObject> copy = CreateInert();
  remap[&original] = copy.get();
  copy->name = original.name;
  copy->tag = original.tag;
  copy->layer = original.layer;
  copy->isActiveSelf = original.isActiveSelf;
  copy->localPosition = original.localPosition;
  copy->localRotation = original.localRotation;
  copy->localScale = original.localScale;

  for (const auto& component : original.components) {
    // What data could not have made was added by code, which will add it to the copy too.
    const TypeInfo* type = TypeInfo::Of(*component);
    if (!type || !type->create) continue;
    Component& twin =
        copy->AddComponent(std::unique_ptr<Component>(static_cast<Component*>(type->create().release())));
    type->Copy(TypeInfo::InstanceOf(twin), TypeInfo::InstanceOf(*component));
    // Set directly, without hooks: the copy is not active yet, and its state is looked at when it
    // enters.
    twin.enabled = component->enabled;
    remap[component.get()] = &twin;
  }
  for (const GameObject* child : original.children) Adopt(*copy, CloneTree(*child, remap));
  return copy;
}

GameObject& SceneGraph::Enter(std::unique_ptr<GameObject> tree, const Placement& placement) {
  GameObject& object = *tree.release();
  // The parent comes first because the placement is in world space. Waking comes last, so that
  // Awake already sees the final place.
  Link(object, placement.parent.Get());
  if (placement.position) object.SetPosition(*placement.position);
  if (placement.rotation) object.SetRotation(*placement.rotation);
  // Under an inert parent the tree stays inert too: it is not indexed and no hook runs.
  if (object.parent && object.parent->isInert) return object;
  Index(object);
  RefreshActive(object);
  return object;
}

void SceneGraph::EnterChildren(std::unique_ptr<GameObject> holder) {
  std::vector<Handle<Component>> changed;
  // The children are taken out of `holder`, which is destroyed on return. All roots are linked,
  // indexed and flagged before the first hook, so an Awake can find objects from anywhere in the
  // scene.
  for (GameObject* root : std::exchange(holder->children, {})) {
    Link(*root, nullptr);
    Index(*root);
    SpreadActive(*root, changed);
  }
  for (const Handle<Component>& component : changed) {
    if (component) RunHooks(*component);
  }
}

std::vector<GameObject*> SceneGraph::RootsSeenFrom(GameObject& object) const {
  return object.Root().isTemplate ? std::vector<GameObject*>() : roots;
}

std::vector<GameObject*>& SceneGraph::SiblingsOf(const GameObject& object) {
  return object.parent ? object.parent->children : roots;
}

void SceneGraph::Link(GameObject& object, GameObject* parent) {
  // Must be set before SiblingsOf, which picks the list by the parent.
  object.parent = parent;
  SiblingsOf(object).push_back(&object);
  object.MarkPoseStale();
}

void SceneGraph::Unlink(GameObject& object) {
  // The reverse of Link: the list is found through the parent, so the parent is cleared
  // afterwards.
  std::erase(SiblingsOf(object), &object);
  object.parent = nullptr;
}

void SceneGraph::Rename(TextIndex& index, GameObject& object, const std::string& from,
                        const std::string& to) {
  // An empty text is never a key, so an empty `from` only adds and an empty `to` only removes.
  if (const auto bucket = index.find(from); bucket != index.end()) {
    bucket->second.erase(object.serial);
    if (bucket->second.empty()) index.erase(bucket);
  }
  if (!to.empty()) index[to][object.serial] = &object;
}

void SceneGraph::Index(GameObject& tree) {
  tree.isInert = false;
  Rename(byName, tree, "", tree.name);
  Rename(byTag, tree, "", tree.tag);
  for (const auto& component : tree.components) Index(*component);
  for (GameObject* child : tree.children) Index(*child);
}

void SceneGraph::Index(Component& component) {
  byType[&typeid(component)][component.serial] = &component;
}

void SceneGraph::Unindex(Component& component) {
  // The bucket stays even when empty, so readers of `byType` must check before taking its first
  // member.
  byType[&typeid(component)].erase(component.serial);
}

void SceneGraph::RefreshActive(GameObject& tree) {
  std::vector<Handle<Component>> changed;
  SpreadActive(tree, changed);
  // Handles, because a hook may destroy components that are still to come in the list.
  for (const Handle<Component>& component : changed) {
    if (component) RunHooks(*component);
  }
}

void SceneGraph::SpreadActive(GameObject& object, std::vector<Handle<Component>>& changed) {
  const bool isActive = object.isActiveSelf && !object.isInert && !object.isDying &&
                        (!object.parent || object.parent->isActive);
  // Stops at the first object whose state does not change. A child that is switched off itself
  // stays as it was when its parent becomes active, and nothing below it is visited.
  if (isActive == object.isActive) return;
  // Set before the children are visited, as each of them reads its parent's flag.
  object.isActive = isActive;
  if (!isActive) object.StopRoutines();
  for (const auto& component : object.components) {
    if (!isActive) component->StopRoutines();
    changed.emplace_back(component.get());
  }
  for (GameObject* child : object.children) SpreadActive(*child, changed);
}

// Any hook may switch things again, so each step looks at the state afresh.
void SceneGraph::RunHooks(Component& component) {
  // Does not ask whether the component is enabled: a disabled one wakes with its object but gets
  // no OnEnable.
  if (!component.isAwake && component.host->isActive && !component.isDying) {
    // Set before the call, so a hook that leads back here does not wake it twice.
    component.isAwake = true;
    RunHook(component, &Component::Awake, "Awake");
  }
  const bool isLive = component.isAwake && !component.isDying && component.IsActiveAndEnabled();
  if (isLive == component.isLive) return;
  // The flag and the pass records are brought up to date before the hook runs, so a nested change
  // starts from the right state.
  component.isLive = isLive;
  NoteLive(component);
  // May add a component twice if it is switched off and on before it starts; StartPending passes
  // over the second.
  if (isLive && !component.isStarted) toStart.emplace_back(component);
  RunHook(component, isLive ? &Component::OnEnable : &Component::OnDisable,
          isLive ? "OnEnable" : "OnDisable");
}

void SceneGraph::RunHook(Component& component, void (Component::*hook)(), std::string_view hookName) {
  // One failing hook is logged and the others still run.
  try {
    (component.*hook)();
  } catch (const std::exception& error) {
    LogError("{}::{} on {} failed: {}", TypeName(component), hookName, component.host->Path(), error.what());
  }
}

void SceneGraph::StartPending() {
  // What a start hook makes is appended, and starts in this same pass.
  for (std::size_t i = 0; i < toStart.size(); ++i) {
    Component* component = toStart[i].Get();
    // One that was switched off before its start is dropped here, and RunHooks queues it again
    // when it next goes live.
    if (!component || !component->isLive || component->isStarted) continue;
    component->isStarted = true;
    // Listed before Start runs, so that a component which disables itself there already has
    // records for NoteLive to change.
    List(updating, &Component::updateSlot, *component, component->skipsUpdate);
    List(lateUpdating, &Component::lateUpdateSlot, *component, false);
    RunHook(*component, &Component::Start, "Start");
  }
  toStart.clear();
}

void SceneGraph::List(PassList& list, std::uint32_t Component::* slot, Component& component, bool isSkipped) {
  component.*slot = static_cast<std::uint32_t>(list.records.size());
  // An alignment above 4 is at least 8, so the three lowest bits of a component's address are
  // zero.
  static_assert(alignof(Component) > 4);
  list.records.emplace_back(component, component.isLive, isSkipped);
}

void SceneGraph::Strike(PassList& list, std::uint32_t Component::* slot, Component& component) {
  if (component.*slot == Component::kUnlisted) return;
  // Leaves a hole and does not close the gap: the slots of the others stay right, and a running
  // Visit neither misses nor repeats one.
  list.records[component.*slot] = {};
  component.*slot = Component::kUnlisted;
  ++list.holes;
}

void SceneGraph::Unlist(Component& component) {
  Strike(updating, &Component::updateSlot, component);
  Strike(lateUpdating, &Component::lateUpdateSlot, component);
}

// The records carry their own copy of the live flag, so each change must be passed on here. A
// component that has not started has no slot yet.
void SceneGraph::NoteLive(Component& component) {
  if (component.updateSlot != Component::kUnlisted)
    updating.records[component.updateSlot].SetLive(component.isLive);
  if (component.lateUpdateSlot != Component::kUnlisted)
    lateUpdating.records[component.lateUpdateSlot].SetLive(component.isLive);
}

void SceneGraph::NoteSkipped(Component& component) {
  if (component.updateSlot != Component::kUnlisted)
    updating.records[component.updateSlot].SetSkipped(component.skipsUpdate);
}

// A component that does not override the hook says so at its first call, and is not visited again; one
// that does is not asked again. A hook may remove components, this one included, but never lists one: that
// waits for the start of a frame.
void SceneGraph::Visit(PassList& list, std::uint32_t Component::* slot, bool Component::* wants,
                       void (Component::*hook)(), std::string_view hookName) {
  for (std::size_t i = 0; i < list.records.size(); ++i) {
    if (!list.records[i].IsDue()) continue;
    RunHook(*list.records[i].Get(), hook, hookName);
    // The hook may have struck it out already.
    PassRecord& after = list.records[i];
    if (after.IsProven() || !after.Get()) continue;
    if (after.Get()->*wants) {
      after.SetProven();
    } else {
      Strike(list, slot, *after.Get());
    }
  }
  // Closes the gaps only when more than a quarter are holes: of 100 records, 25 holes are left and
  // 26 are closed. It waits until the loop is over because it moves records.
  if (list.holes * 4 <= list.records.size()) return;
  // Only those behind the first hole move.
  std::size_t kept = 0;
  while (kept < list.records.size() && list.records[kept].Get()) ++kept;
  for (std::size_t i = kept; i < list.records.size(); ++i) {
    const PassRecord record = list.records[i];
    if (!record.Get()) continue;
    // Without the new slot, a later Strike or NoteLive would change another component's record.
    record.Get()->*slot = static_cast<std::uint32_t>(kept);
    list.records[kept++] = record;
  }
  list.records.resize(kept);
  list.holes = 0;
}

void SceneGraph::Update() {
  Visit(updating, &Component::updateSlot, &Component::wantsUpdate, &Component::Update, "Update");
}

void SceneGraph::LateUpdate() {
  Visit(lateUpdating, &Component::lateUpdateSlot, &Component::wantsLateUpdate, &Component::LateUpdate,
        "LateUpdate");
}

void SceneGraph::DestroyPending() {
  // By index, since a destroy hook may add to the list while it is being worked through.
  for (std::size_t i = 0; i < toDestroy.size(); ++i) {
    Object* doomed = toDestroy[i].Get();
    if (auto* object = dynamic_cast<GameObject*>(doomed)) Destroy(*object);
    if (auto* component = dynamic_cast<Component*>(doomed)) Destroy(*component);
  }
  toDestroy.clear();
  // Here the memory is freed at last. Until then `remains` holds it, so a component destroyed in
  // its own hook can still return from that hook. The list is swapped out first, so a destructor
  // that adds to `remains` does not touch the one being cleared.
  std::exchange(remains, {}).clear();
}

void SceneGraph::DestroyRoots(bool keepPersistent) {
  // Destroy hooks may make new roots.
  while (true) {
    std::vector<Handle<GameObject>> doomed;
    for (GameObject* root : roots) {
      // Roots already dying are passed over: Destroy returns at once for them, so counting them
      // would keep this loop from ending.
      if (!root->isDying && !(keepPersistent && root->isPersistent)) doomed.emplace_back(root);
    }
    if (doomed.empty()) return;
    for (const Handle<GameObject>& root : doomed) {
      if (root) Destroy(*root);
    }
  }
}

void SceneGraph::Destroy(GameObject& tree) {
  if (tree.isDying || tree.isInert) return;
  const Handle<GameObject> handle = tree;
  // Marked first, so RefreshActive turns the whole tree inactive and OnDisable runs while it is
  // still linked and indexed. It also makes a second Destroy from within a hook do nothing.
  tree.isDying = true;
  RefreshActive(tree);
  RunDestroyHooks(tree);
  // A hook may have destroyed an ancestor, which expired this tree along with itself and now holds
  // it.
  if (!handle) return;
  Unlink(tree);
  Expire(tree);
  remains.emplace_back(&tree);
}

void SceneGraph::RunDestroyHooks(GameObject& tree) {
  tree.isDying = true;
  for (const Handle<Component>& component : tree.GetComponents<Component>()) {
    if (component) RunDestroyHooks(*component);
  }
  for (const Handle<GameObject>& child : tree.Children()) {
    // A child that a hook has moved to another parent is no longer part of the tree and is spared.
    if (child && child->parent == &tree) RunDestroyHooks(*child);
  }
}

void SceneGraph::RunDestroyHooks(Component& component) {
  if (std::exchange(component.isDying, true)) return;
  // With `isDying` set, this cannot wake the component, and runs OnDisable if it was live.
  // OnDestroy follows only for one that had woken.
  RunHooks(component);
  if (component.isAwake) RunHook(component, &Component::OnDestroy, "OnDestroy");
}

void SceneGraph::Expire(GameObject& tree) {
  Rename(byName, tree, tree.name, "");
  Rename(byTag, tree, tree.tag, "");
  tree.isDying = tree.isInert = true;
  tree.Expire();
  for (const auto& component : tree.components) {
    Unindex(*component);
    // The update passes must let go of the component before its memory is freed.
    Unlist(*component);
    component->Expire();
  }
  for (GameObject* child : tree.children) Expire(*child);
}

void SceneGraph::Destroy(Component& component) {
  if (component.isDying) return;
  const Handle<Component> handle = component;
  RunDestroyHooks(component);
  // A hook may have destroyed the host, and this component with it.
  if (!handle) return;
  Unindex(component);
  Unlist(component);
  component.Expire();
  auto& siblings = component.host->components;
  const auto owner = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
  // Ownership moves to `remains` before the emptied entry is erased, so `component` stays valid
  // until DestroyPending.
  remains.push_back(std::move(*owner));
  siblings.erase(owner);
}

}  // namespace vorrak
