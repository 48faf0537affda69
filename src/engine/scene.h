// Making objects from templates, finding them, and loading scenes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/component.h"
#include "engine/data/value.h"

namespace vorrak {

class Reader;

// An authored tree of objects, by its asset path ("units/void_grub"). Loaded on first use.
class Template {
 public:
  Template() = default;
  explicit Template(std::string path) : path(std::move(path)) {}

  explicit operator bool() const { return !path.empty(); }
  const std::string& Path() const { return path; }
  // The inert original, for reading its name and components. Throws DataError when it cannot be loaded.
  GameObject& Prototype() const;
  bool operator==(const Template&) const = default;

  void ReadFrom(const Value& value, Reader& reader);

 private:
  std::string path;
};

// Where a new object goes. What is not given is taken from the original, relative to the new parent.
struct Placement {
  Handle<GameObject> parent;
  // In world space.
  std::optional<Vec3> position;
  std::optional<Quat> rotation;
};

// Copies a tree with its described fields. References inside it point into the copy and the others are
// kept. The copy has the original's name, and has woken by the time this returns if it is active.
GameObject& Instantiate(const GameObject& original, const Placement& placement = {});
GameObject& Instantiate(const Template& original, const Placement& placement = {});
// Builds one object from its authored form.
GameObject& Instantiate(const Value& description, const Placement& placement = {});

// These find active objects only, oldest first, through indexes. A name may go on as a path: "Logic/Cards".
Handle<GameObject> FindObject(std::string_view name);
Handle<GameObject> FindObjectWithTag(std::string_view tag);
std::vector<Handle<GameObject>> FindObjectsWithTag(std::string_view tag);

namespace detail {
std::vector<Component*> FindComponents(bool (*accepts)(const Component&), Inactive inactive,
                                       std::size_t most);

template <class T>
bool IsComponentOf(const Component& component) {
  return dynamic_cast<const T*>(&component) != nullptr;
}
}  // namespace detail

// `T` may be a base type or an interface. Disabled components are found too.
template <class T>
Handle<T> FindComponent(Inactive inactive = Inactive::Skip) {
  const auto found = detail::FindComponents(&detail::IsComponentOf<T>, inactive, 1);
  return found.empty() ? nullptr : dynamic_cast<T*>(found.front());
}

template <class T>
std::vector<Handle<T>> FindComponents(Inactive inactive = Inactive::Skip) {
  std::vector<Handle<T>> found;
  for (Component* component : detail::FindComponents(&detail::IsComponentOf<T>, inactive, SIZE_MAX)) {
    found.emplace_back(dynamic_cast<T*>(component));
  }
  return found;
}

// A scene is `assets/scenes/<name>.yaml`. All its objects wake, in the order of the file, before any starts.
class Scenes {
 public:
  // At the start of the next frame, replaces everything that is not persistent. The last request wins.
  static void Load(std::string name, Callback<> loaded = {});
  static void LoadAdditive(std::string name, Callback<> loaded = {});
  // For a program's first scene, and for tests. Throws DataError.
  static void LoadNow(const std::string& name);

  static const std::string& ActiveName();
  static std::vector<Handle<GameObject>> Roots();
  // Raised with the name of each scene once its objects have woken.
  static Event<std::string>& Loaded();
};

// Up to 32 named layers, from `assets/settings/layers.yaml`.
class Layers {
 public:
  static constexpr std::uint32_t kAll = ~0u;

  // -1 for an unknown name.
  static int Find(std::string_view name);
  // 0 for an unknown name.
  static std::uint32_t Mask(std::string_view name);
};

// A set of layers, authored as a list of names or as `all`.
struct LayerMask {
  bool Has(int layer) const { return (bits >> layer & 1u) != 0; }
  void ReadFrom(const Value& value, Reader& reader);

  std::uint32_t bits = Layers::kAll;
};

}  // namespace vorrak
