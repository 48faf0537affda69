/*
 * Connects the public functions for making, finding and loading objects to the world's SceneGraph,
 * ObjectBuilder and SceneLoader. New trees are cloned or built first, and then enter the graph,
 * which wakes them. Searches read the graph's indexes by name, tag and type. Scene requests wait
 * in the loader until LoadPending takes them, except for LoadNow, which loads at once.
 */
#include "engine/scene.h"

#include <algorithm>

#include "engine/assets.h"
#include "engine/data/object_builder.h"
#include "engine/scene_graph.h"

namespace vorrak {
namespace {

constexpr std::string_view kLayers = "settings/layers";

std::vector<Handle<GameObject>> FindActive(const SceneGraph::TextIndex& index, std::string_view key) {
  std::vector<Handle<GameObject>> found;
  const auto bucket = index.find(key);
  if (bucket == index.end()) return found;
  for (const auto& [serial, object] : bucket->second) {
    if (object->IsActive()) found.emplace_back(object);
  }
  return found;
}

}  // namespace

GameObject& Template::Prototype() const {
  if (path.empty()) throw DataError("an empty template was used");
  return PerWorld<ObjectBuilder>().Prototype(path);
}

void Template::ReadFrom(const Value& value, Reader&) {
  path = value.IsNull() ? "" : value.AsString();
  // With `checksAssets` on, the template is built as soon as a reference to it is read, so a bad
  // one fails at that place. The IsBuilding test stops a template that refers to itself from
  // building itself without end.
  if (path.empty() || !World::Current().options.checksAssets) return;
  if (!Assets::Exists(path)) value.Fail("there is no template " + path);
  if (!PerWorld<ObjectBuilder>().IsBuilding(path)) Prototype();
}

GameObject& Instantiate(const GameObject& original, const Placement& placement) {
  SceneGraph& graph = PerWorld<SceneGraph>();
  return graph.Enter(graph.Clone(original), placement);
}

GameObject& Instantiate(const Template& original, const Placement& placement) {
  return Instantiate(original.Prototype(), placement);
}

GameObject& Instantiate(const Value& description, const Placement& placement) {
  return PerWorld<SceneGraph>().Enter(PerWorld<ObjectBuilder>().Build(description), placement);
}

Handle<GameObject> FindObject(std::string_view name) {
  if (name.starts_with('/')) name.remove_prefix(1);
  // "Logic/Cards" gives "Logic" here and hands "/Cards" to FindChild. Every active object called
  // "Logic" is tried in turn, at whatever depth it lies, until one leads to an active object.
  const std::string_view first = name.substr(0, name.find('/'));
  for (const Handle<GameObject>& start : FindActive(PerWorld<SceneGraph>().ByName(), first)) {
    Handle<GameObject> found = start->FindChild(name.substr(first.size()));
    if (found && found->IsActive()) return found;
  }
  return {};
}

Handle<GameObject> FindObjectWithTag(std::string_view tag) {
  const std::vector<Handle<GameObject>> found = FindObjectsWithTag(tag);
  return found.empty() ? nullptr : found.front();
}

std::vector<Handle<GameObject>> FindObjectsWithTag(std::string_view tag) {
  return FindActive(PerWorld<SceneGraph>().ByTag(), tag);
}

std::vector<Component*> detail::FindComponents(bool (*accepts)(const Component&), Inactive inactive,
                                               std::size_t most) {
  std::vector<Component*> found;
  // A bucket holds components of one exact type, so testing its first member answers for all of
  // them.
  for (const auto& [type, bucket] : PerWorld<SceneGraph>().ByType()) {
    if (bucket.empty() || !accepts(*bucket.begin()->second)) continue;
    std::size_t taken = 0;
    for (const auto& [serial, component] : bucket) {
      if (inactive == Inactive::Skip && !component->Host().IsActive()) continue;
      found.push_back(component);
      // The oldest may be in any bucket, so each gives up to `most` before the sort and the cut.
      // With `most` 1, buckets with serials 5, 9 and 3, 7 give 5 and 3, and 3 is kept.
      if (++taken == most) break;
    }
  }
  std::ranges::sort(found, {}, &Component::Serial);
  if (found.size() > most) found.resize(most);
  return found;
}

void SceneLoader::Load(const std::string& name, bool isAdditive) {
  SceneGraph& graph = PerWorld<SceneGraph>();
  if (!isAdditive) {
    // Checked before anything is destroyed, so a misspelt name leaves the current scene standing.
    if (!Assets::Exists("scenes/" + name)) throw DataError("there is no scene " + name);
    graph.DestroyRoots(true);
    activeName = name;
  }
  graph.EnterChildren(PerWorld<ObjectBuilder>().BuildScene(name));
  Loaded.Raise(name);
}

void SceneLoader::LoadPending() {
  // The list is emptied first, so a scene requested while these load waits for the next call.
  // `loaded` is reached only if Load did not throw.
  for (const Request& request : std::exchange(pending, {})) {
    Guarded("Loading a scene", [&] {
      Load(request.name, request.isAdditive);
      request.loaded();
    });
  }
}

void Scenes::Load(std::string name, Callback<> loaded) {
  // The assignment also drops additive requests made earlier; those made afterwards are kept.
  PerWorld<SceneLoader>().pending = {{std::move(name), false, std::move(loaded)}};
}

void Scenes::LoadAdditive(std::string name, Callback<> loaded) {
  PerWorld<SceneLoader>().pending.push_back({std::move(name), true, std::move(loaded)});
}

void Scenes::LoadNow(const std::string& name) {
  PerWorld<SceneLoader>().Load(name, false);
}

const std::string& Scenes::ActiveName() {
  return PerWorld<SceneLoader>().activeName;
}

std::vector<Handle<GameObject>> Scenes::Roots() {
  const std::vector<GameObject*>& roots = PerWorld<SceneGraph>().Roots();
  return {roots.begin(), roots.end()};
}

Event<std::string>& Scenes::Loaded() {
  return PerWorld<SceneLoader>().Loaded;
}

int Layers::Find(std::string_view name) {
  const Value* index = Assets::Document(kLayers).Find(name);
  return index ? index->AsInt() : -1;
}

std::uint32_t Layers::Mask(std::string_view name) {
  const int layer = Find(name);
  // Layer 5 gives 32. The test for -1 comes first because a shift by a negative count is
  // undefined.
  return layer < 0 ? 0 : 1u << layer;
}

void LayerMask::ReadFrom(const Value& value, Reader&) {
  bits = value == Value("all") ? Layers::kAll : 0;
  if (bits != 0) return;
  // A single name counts as a list of one, and an empty list leaves a mask that matches no layer.
  for (const Value& name : value.IsString() ? std::vector{value} : value.Items()) {
    if (Layers::Find(name.AsString()) < 0) name.Fail("there is no layer " + name.AsString());
    bits |= Layers::Mask(name.AsString());
  }
}

}  // namespace vorrak
