// The inside of scenes: who owns the objects, when their hooks run, and the indexes that find them.
// Game code needs only scene.h.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/component.h"
#include "engine/scene.h"
#include "engine/type_info.h"
#include "engine/world.h"

namespace vorrak {

class SceneGraph {
 public:
  // By serial number, so that the oldest comes first.
  template <class T>
  using Bucket = std::map<std::uint64_t, T*>;
  using TextIndex = std::map<std::string, Bucket<GameObject>, std::less<>>;

  ~SceneGraph();

  // A tree is made inert, and only then entered into the scene.
  std::unique_ptr<GameObject> CreateInert();
  std::unique_ptr<GameObject> Clone(const GameObject& original);
  static void Adopt(GameObject& parent, std::unique_ptr<GameObject> child);
  static void MarkTemplate(GameObject& root) { root.isTemplate = true; }
  GameObject& Enter(std::unique_ptr<GameObject> tree, const Placement& placement);
  void EnterChildren(std::unique_ptr<GameObject> holder);

  void StartPending();
  void Update();
  void LateUpdate();
  void DestroyPending();
  void DestroyRoots(bool keepPersistent);

  const std::vector<GameObject*>& Roots() const { return roots; }
  // None for a template, which must not tie itself to one scene.
  std::vector<GameObject*> RootsSeenFrom(GameObject& object) const;
  const TextIndex& ByName() const { return byName; }
  const TextIndex& ByTag() const { return byTag; }
  const std::unordered_map<const std::type_info*, Bucket<Component>>& ByType() const { return byType; }

  // Objects that report their moves and have moved. Physics empties it.
  std::vector<Handle<GameObject>> moved;

 private:
  friend class Component;
  friend class GameObject;

  std::unique_ptr<GameObject> CloneTree(const GameObject& original, Remap& remap);
  void Link(GameObject& object, GameObject* parent);
  void Unlink(GameObject& object);
  std::vector<GameObject*>& SiblingsOf(const GameObject& object);
  void Index(GameObject& tree);
  void Index(Component& component);
  void Unindex(Component& component);
  static void Rename(TextIndex& index, GameObject& object, const std::string& from, const std::string& to);

  // Brings the active flags of a tree up to date, and then runs the hooks that this calls for.
  void RefreshActive(GameObject& tree);
  static void SpreadActive(GameObject& object, std::vector<Handle<Component>>& changed);
  void RunHooks(Component& component);
  static void RunHook(Component& component, void (Component::*hook)(), std::string_view hookName);
  // A pass over components in the order they started. Each record says whether its component is live, so
  // that a pass reads one dense list and touches only the components that it calls. A component that
  // stops being live keeps its place; one that is removed, or wants no more calls, leaves a hole at once,
  // and the holes are closed up once they are a good part of the list.
  class PassRecord {
   public:
    PassRecord() = default;
    PassRecord(Component& component, bool isLive, bool isSkipped)
        : bits(reinterpret_cast<std::uintptr_t>(&component) | (isLive ? kLive : 0) |
               (isSkipped ? kSkipped : 0)) {}

    Component* Get() const { return reinterpret_cast<Component*>(bits & ~kFlags); }
    bool IsLive() const { return (bits & kLive) != 0; }
    void SetLive(bool isLive) { bits = isLive ? bits | kLive : bits & ~kLive; }
    // Live, and not skipped by the component's own wish.
    bool IsDue() const { return (bits & (kLive | kSkipped)) == kLive; }
    void SetSkipped(bool isSkipped) { bits = isSkipped ? bits | kSkipped : bits & ~kSkipped; }
    // Whether it has been called once, and so has shown that it overrides the hook.
    bool IsProven() const { return (bits & kProven) != 0; }
    void SetProven() { bits |= kProven; }

   private:
    // The address with these in the bits that its alignment leaves empty, so that a record is one word.
    static constexpr std::uintptr_t kLive = 1;
    static constexpr std::uintptr_t kProven = 2;
    static constexpr std::uintptr_t kSkipped = 4;
    static constexpr std::uintptr_t kFlags = kLive | kProven | kSkipped;

    std::uintptr_t bits = 0;
  };
  struct PassList {
    std::vector<PassRecord> records;
    std::size_t holes = 0;
  };
  static void List(PassList& list, std::uint32_t Component::* slot, Component& component, bool isSkipped);
  static void Strike(PassList& list, std::uint32_t Component::* slot, Component& component);
  void Unlist(Component& component);
  void NoteLive(Component& component);
  void NoteSkipped(Component& component);
  static void Visit(PassList& list, std::uint32_t Component::* slot, bool Component::* wants,
                    void (Component::*hook)(), std::string_view hookName);

  void Destroy(GameObject& tree);
  void Destroy(Component& component);
  void RunDestroyHooks(GameObject& tree);
  void RunDestroyHooks(Component& component);
  void Expire(GameObject& tree);

  std::vector<GameObject*> roots;
  TextIndex byName;
  TextIndex byTag;
  std::unordered_map<const std::type_info*, Bucket<Component>> byType;
  std::uint64_t lastSerial = 0;

  std::vector<Handle<Component>> toStart;
  PassList updating;
  PassList lateUpdating;
  std::vector<Handle<Object>> toDestroy;
  // Destroyed, but kept to the end of the frame for the calls that are still inside them.
  std::vector<std::unique_ptr<Object>> remains;
};

// The scene loads that were asked for, carried out between frames.
class SceneLoader {
 public:
  struct Request {
    std::string name;
    bool isAdditive;
    Callback<> loaded;
  };

  void Load(const std::string& name, bool isAdditive);
  void LoadPending();

  std::vector<Request> pending;
  std::string activeName;
  Event<std::string> Loaded;
};

}  // namespace vorrak
