#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/names.h"
#include "engine/math.h"
#include "engine/object.h"

namespace vorrak {

class Component;
class SceneGraph;

enum class Inactive { Skip, Include };
// What stays the same when an object gets another parent.
enum class Keep { WorldPose, LocalPose };

// A named node of a scene, with a pose, children and components.
class GameObject final : public Object {
 public:
  static void Describe(Type<GameObject>& type);

  // An empty, active object: under `parent`, or else a root of the active scene.
  static GameObject& Create(std::string name, Handle<GameObject> parent = {});
  ~GameObject() override;

  const std::string& Name() const { return name; }
  void SetName(std::string newName);
  const std::string& Tag() const { return tag; }
  void SetTag(std::string newTag);
  // An index into Layers.
  int Layer() const { return layer; }
  void SetLayer(int newLayer) { layer = newLayer; }
  // "/Root/Child", for messages.
  std::string Path() const;
  std::uint64_t Serial() const { return serial; }

  // Whether this and all its ancestors are switched on.
  bool IsActive() const { return isActive; }
  bool IsActiveSelf() const { return isActiveSelf; }
  // Runs the hooks of everything that changes before it returns.
  void SetActive(bool active);

  // At the end of the frame, with its children; handles stay good until then.
  void Destroy();
  void DestroyAfter(float seconds);
  void DestroyNow();
  // Keeps this root when another scene is loaded.
  void MakePersistent();

  Handle<GameObject> Parent() const { return parent; }
  GameObject& Root();
  void SetParent(Handle<GameObject> newParent, Keep keep = Keep::WorldPose);
  bool IsInside(const GameObject& ancestor) const;
  int ChildCount() const { return static_cast<int>(children.size()); }
  GameObject& Child(int index) const { return *children.at(index); }
  // A snapshot, safe to walk while the tree changes.
  std::vector<Handle<GameObject>> Children() const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  // "Child/Grandchild", with ".." for a parent. Finds inactive objects too, as does the next.
  Handle<GameObject> FindChild(std::string_view path) const;
  // The first of that name below this one, depth first.
  Handle<GameObject> FindDescendant(std::string_view descendantName) const;

  Vec3 LocalPosition() const { return localPosition; }
  Quat LocalRotation() const { return localRotation; }
  Vec3 LocalScale() const { return localScale; }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalScale(Vec3 scale);

  Vec3 Position() const { return WorldMatrix()[3]; }
  Quat Rotation() const;
  Vec3 WorldScale() const;
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void LookAt(Vec3 point, Vec3 up = kUp);
  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  const Mat4& WorldMatrix() const {
    if (isPoseStale) RefreshPose();
    return worldMatrix;
  }
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
  Vec3 InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }
  // From now on the scene lists this object whenever it moves, for the physics index.
  void ReportMoves() { reportsMoves = true; }

  // Wakes the component before it returns, if this object is active.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    T* component = new T(std::forward<Args>(args)...);
    AddComponent(std::unique_ptr<Component>(component));
    return *component;
  }
  Component& AddComponent(std::unique_ptr<Component> component);
  template <class T>
  T& GetOrAddComponent() {
    Handle<T> found = GetComponent<T>();
    return found ? *found : AddComponent<T>();
  }

  // In the searches below `T` may be a base type or an interface.
  template <class T>
  Handle<T> GetComponent() const {
    for (const auto& component : components) {
      if (T* found = dynamic_cast<T*>(Dependent<T>(component.get()))) return found;
    }
    return {};
  }
  template <class T>
  std::vector<Handle<T>> GetComponents() const {
    std::vector<Handle<T>> found;
    Collect(found);
    return found;
  }
  // This object first, then its descendants depth first.
  template <class T>
  Handle<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
    if (Handle<T> found = GetComponent<T>()) return found;
    for (const GameObject* child : children) {
      if (inactive == Inactive::Skip && !child->isActiveSelf) continue;
      if (Handle<T> found = child->GetComponentInChildren<T>(inactive)) return found;
    }
    return {};
  }
  template <class T>
  std::vector<Handle<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
    std::vector<Handle<T>> found;
    CollectBelow(found, inactive);
    return found;
  }
  // This object first, then its ancestors.
  template <class T>
  Handle<T> GetComponentInParent() const {
    for (const GameObject* object = this; object; object = object->parent) {
      if (Handle<T> found = object->GetComponent<T>()) return found;
    }
    return {};
  }
  int ComponentCount() const { return static_cast<int>(components.size()); }
  Component& ComponentAt(int index) const { return *components.at(index); }

 private:
  friend class Component;
  friend class SceneGraph;

  explicit GameObject(SceneGraph& graph);

  // Puts off the cast until Component is complete.
  template <class T>
  static auto* Dependent(Component* component) {
    return static_cast<std::conditional_t<std::is_void_v<T>, void, Component>*>(component);
  }
  template <class T>
  void Collect(std::vector<Handle<T>>& found) const {
    for (const auto& component : components) {
      if (T* match = dynamic_cast<T*>(Dependent<T>(component.get()))) found.emplace_back(match);
    }
  }
  template <class T>
  void CollectBelow(std::vector<Handle<T>>& found, Inactive inactive) const {
    Collect(found);
    for (const GameObject* child : children) {
      if (inactive == Inactive::Include || child->isActiveSelf) child->CollectBelow(found, inactive);
    }
  }

  bool CanHostRoutines() const override { return isActive; }
  void MarkPoseStale();
  void RefreshPose() const;
  void Toggle();
  void PlaySound(const Sound& sound);

  SceneGraph& graph;
  std::string name;
  std::string tag;
  std::uint64_t serial = 0;
  int layer = 0;
  bool isActiveSelf = true;
  bool isActive = false;
  bool isPersistent = false;
  // Part of a template or of a tree still being built: in no scene, and never woken.
  bool isInert = true;
  bool isTemplate = false;
  bool reportsMoves = false;
  bool isDying = false;

  GameObject* parent = nullptr;
  std::vector<GameObject*> children;
  std::vector<std::unique_ptr<Component>> components;

  Vec3 localPosition;
  Quat localRotation;
  Vec3 localScale{1};
  mutable bool isPoseStale = true;
  // Set once every child has been marked stale, and cleared when one of them works its pose out again: a
  // moving object whose children nobody reads need not visit them on every move.
  mutable bool areChildrenStale = false;
  mutable Mat4 worldMatrix;
  mutable Quat worldRotation;
};

}  // namespace vorrak
