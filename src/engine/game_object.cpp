/*
 * Implements the nodes of the scene tree: names and tags, activity, parenting, lookup, poses and
 * components. A node stores its pose relative to its parent; world poses are computed on demand,
 * with setters marking a subtree stale and getters refreshing up through the parents. The
 * SceneGraph holds the shared state: the name and tag indexes, the queues of moved and doomed
 * objects, and the serial counter. Inert objects, the templates, skip the indexes and hooks.
 */
#include "engine/game_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/audio.h"
#include "engine/describe.h"
#include "engine/scene_graph.h"

namespace vorrak {
namespace {

// Nothing can be undone of an axis that is scaled to zero.
Vec3 DivideScale(Vec3 dividend, Vec3 scale) {
  for (int axis = 0; axis < 3; ++axis) dividend[axis] = scale[axis] == 0 ? 0 : dividend[axis] / scale[axis];
  return dividend;
}

}  // namespace

VORRAK_TYPE(GameObject);

void GameObject::Describe(Type<GameObject>& type) {
  type.Method("SetActive", &GameObject::SetActive)
      .Method("Toggle", &GameObject::Toggle)
      .Method("Destroy", &GameObject::Destroy)
      .Method("PlaySound", &GameObject::PlaySound);
}

void GameObject::PlaySound(const Sound& sound) {
  Audio::Play(sound.name);
}

GameObject::GameObject(SceneGraph& graph) : graph(graph), serial(++graph.lastSerial) {}

// A parent owns its children, so the whole subtree goes, and goes before this object's own
// components.
GameObject::~GameObject() {
  for (GameObject* child : children) delete child;
}

GameObject& GameObject::Create(std::string name, Handle<GameObject> parent) {
  SceneGraph& graph = PerWorld<SceneGraph>();
  std::unique_ptr<GameObject> object = graph.CreateInert();
  object->name = std::move(name);
  return graph.Enter(std::move(object), {.parent = parent});
}

void GameObject::SetName(std::string newName) {
  // Before the assignment, as Rename needs the old name and the new.
  if (!isInert) SceneGraph::Rename(graph.byName, *this, name, newName);
  name = std::move(newName);
}

void GameObject::SetTag(std::string newTag) {
  if (!isInert) SceneGraph::Rename(graph.byTag, *this, tag, newTag);
  tag = std::move(newTag);
}

std::string GameObject::Path() const {
  if (!parent) return name.empty() ? "" : "/" + name;
  return parent->Path() + "/" + name;
}

void GameObject::SetActive(bool active) {
  if (std::exchange(isActiveSelf, active) != active) graph.RefreshActive(*this);
}

void GameObject::Toggle() {
  SetActive(!isActiveSelf);
}

// Only queued, so the object outlives the current call; DestroyNow() does not wait.
void GameObject::Destroy() {
  graph.toDestroy.emplace_back(this);
}

void GameObject::DestroyAfter(float seconds) {
  if (seconds <= 0) return Destroy();
  After(seconds, [this] { Destroy(); });
}

void GameObject::DestroyNow() {
  graph.Destroy(*this);
}

void GameObject::MakePersistent() {
  Root().isPersistent = true;
}

GameObject& GameObject::Root() {
  return parent ? parent->Root() : *this;
}

void GameObject::SetParent(Handle<GameObject> newParent, Keep keep) {
  if (isDying || newParent == parent) return;
  if (isInert || (newParent && newParent->isInert))
    throw std::logic_error("a template cannot be re-parented");
  // IsInside() counts the object itself, so this refuses itself as well as any descendant. A cycle
  // would make Root() and Path() recurse forever.
  if (newParent && newParent->IsInside(*this)) throw std::logic_error(Path() + " cannot be its own ancestor");

  // Read before Unlink, while the old parent still defines the world pose.
  const Vec3 position = Position();
  const Quat rotation = Rotation();
  const Vec3 scale = WorldScale();
  graph.Unlink(*this);
  graph.Link(*this, newParent.Get());
  if (keep == Keep::WorldPose) {
    SetPosition(position);
    SetRotation(rotation);
    // World scale 6 under a parent of scale 2 becomes local scale 3.
    SetLocalScale(parent ? DivideScale(scale, parent->WorldScale()) : scale);
  }
  graph.RefreshActive(*this);
}

bool GameObject::IsInside(const GameObject& ancestor) const {
  return this == &ancestor || (parent && parent->IsInside(ancestor));
}

std::vector<Handle<GameObject>> GameObject::Children() const {
  return {children.begin(), children.end()};
}

int GameObject::SiblingIndex() const {
  const std::vector<GameObject*>& siblings = graph.SiblingsOf(*this);
  return static_cast<int>(std::ranges::find(siblings, this) - siblings.begin());
}

void GameObject::SetSiblingIndex(int index) {
  std::vector<GameObject*>& siblings = graph.SiblingsOf(*this);
  // Removed first, so the index counts the others: in A, B, C, moving A to 2 gives B, C, A. An
  // index out of range is then clamped to an end.
  if (std::erase(siblings, this) == 0) return;
  siblings.insert(siblings.begin() + std::clamp(index, 0, static_cast<int>(siblings.size())), this);
}

// Walks one step at a time: "../b" looks in the parent, empty and "." steps stay put, and an empty
// path gives this object. A ".." above the root or a missing name gives none.
Handle<GameObject> GameObject::FindChild(std::string_view path) const {
  auto* object = const_cast<GameObject*>(this);
  while (object && !path.empty()) {
    const std::string_view step = path.substr(0, path.find('/'));
    path.remove_prefix(std::min(step.size() + 1, path.size()));
    if (step == "..") {
      object = object->parent;
    } else if (!step.empty() && step != ".") {
      const auto child = std::ranges::find(object->children, step, &GameObject::name);
      object = child == object->children.end() ? nullptr : *child;
    }
  }
  return object;
}

Handle<GameObject> GameObject::FindDescendant(std::string_view descendantName) const {
  // Depth first: a match deep under the first child wins over the second child itself.
  for (GameObject* child : children) {
    if (child->name == descendantName) return child;
    if (Handle<GameObject> found = child->FindDescendant(descendantName)) return found;
  }
  return {};
}

void GameObject::SetLocalPosition(Vec3 position) {
  if (std::exchange(localPosition, position) != position) MarkPoseStale();
}

void GameObject::SetLocalRotation(Quat rotation) {
  if (rotation == localRotation) return;
  // Kept at unit length, as the inverse is taken with the conjugate.
  localRotation = glm::normalize(rotation);
  MarkPoseStale();
}

void GameObject::SetLocalScale(Vec3 scale) {
  if (std::exchange(localScale, scale) != scale) MarkPoseStale();
}

Quat GameObject::Rotation() const {
  if (isPoseStale) RefreshPose();
  return worldRotation;
}

Vec3 GameObject::WorldScale() const {
  const Mat4& axes = WorldMatrix();
  return {glm::length(Vec3(axes[0])), glm::length(Vec3(axes[1])), glm::length(Vec3(axes[2]))};
}

void GameObject::SetPosition(Vec3 position) {
  SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

void GameObject::SetRotation(Quat rotation) {
  SetLocalRotation(parent ? glm::conjugate(parent->Rotation()) * rotation : rotation);
}

void GameObject::LookAt(Vec3 point, Vec3 up) {
  if (!Approximately(point, Position())) SetRotation(LookRotation(point - Position(), up));
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
  return WorldMatrix() * Vec4(local, 1);
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
  const Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  // Undoes RefreshPose() in reverse: move, turn, then scale. Unrotated, with position 1 and scale
  // 2 on an axis, 5 becomes (5 - 1) / 2 = 2.
  return DivideScale(glm::conjugate(localRotation) * (inParent - localPosition), localScale);
}

// The descendants of a stale object are always stale too.
void GameObject::MarkPoseStale() {
  if (std::exchange(isPoseStale, true)) return;
  if (reportsMoves) graph.moved.emplace_back(this);
  // Set while no child has refreshed since the last walk, so all are still stale and moving a
  // parent repeatedly costs one walk.
  if (std::exchange(areChildrenStale, true)) return;
  for (GameObject* child : children) child->MarkPoseStale();
}

void GameObject::RefreshPose() const {
  const glm::mat3 axes = glm::mat3_cast(localRotation);
  worldMatrix = Mat4(Vec4(axes[0] * localScale.x, 0), Vec4(axes[1] * localScale.y, 0),
                     Vec4(axes[2] * localScale.z, 0), Vec4(localPosition, 1));
  worldRotation = localRotation;
  if (parent) {
    worldMatrix = parent->WorldMatrix() * worldMatrix;
    // After the matrix line, which brings the parent up to date; worldRotation is read here
    // without a check.
    worldRotation = parent->worldRotation * worldRotation;
    // A fresh child now exists, so the parent's next move has to walk down again, or this pose
    // would stay old.
    parent->areChildrenStale = false;
  }
  isPoseStale = false;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component& added = *components.emplace_back(std::move(component));
  added.host = this;
  added.serial = ++graph.lastSerial;
  if (!isInert) {
    // Indexed before the hooks run, and with host and serial set, so that they find the component
    // in place.
    graph.Index(added);
    graph.RunHooks(added);
  }
  return added;
}

}  // namespace vorrak
