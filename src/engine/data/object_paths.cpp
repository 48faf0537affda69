/*
 * Resolves an authored path to an object or one of its components. Follow chooses where to start:
 * `/name` at a root, `$name` at the nearest object of that name, and otherwise among the children
 * of the host. ResolveObjectPath splits off a trailing `#number` first, and afterwards tests the
 * object and then its components against `accepts`.
 */
#include "engine/data/object_paths.h"

#include "engine/scene_graph.h"
#include "engine/text.h"

namespace vorrak {
namespace {

// The shallowest object of that name in those trees, leaving out the one already searched.
GameObject* FindShallowest(std::vector<GameObject*> level, const GameObject* searched, std::string_view name,
                           const Value& path) {
  // Goes level by level, so a shallower match hides deeper ones, while two matches on the same
  // level are an error. Skipping `searched` leaves out its whole subtree.
  while (!level.empty()) {
    GameObject* found = nullptr;
    std::vector<GameObject*> below;
    for (GameObject* object : level) {
      if (object == searched) continue;
      if (object->Name() == name) {
        if (found) path.Fail(fmt::format("${} could be {} or {}", name, found->Path(), object->Path()));
        found = object;
      }
      for (int i = 0; i < object->ChildCount(); ++i) below.push_back(&object->Child(i));
    }
    if (found) return found;
    level = std::move(below);
  }
  return nullptr;
}

GameObject* FindNearest(GameObject& host, std::string_view name, const Value& path) {
  const GameObject* searched = nullptr;
  // Widens the search one ancestor at a time, from the host's own subtree to that of its root and
  // then to the other roots. A near match therefore wins over one that is higher up but farther
  // away.
  for (GameObject* around = &host; around; around = around->Parent().Get()) {
    if (GameObject* found = FindShallowest({around}, searched, name, path)) return found;
    searched = around;
  }
  return FindShallowest(PerWorld<SceneGraph>().RootsSeenFrom(host), searched, name, path);
}

GameObject* FindRoot(GameObject& host, std::string_view name) {
  GameObject& top = host.Root();
  // A scene that is being built hangs under one nameless object.
  if (top.Name().empty()) {
    if (const Handle<GameObject> root = top.FindChild(name)) return root.Get();
  }
  if (top.Name() == name) return &top;
  for (GameObject* root : PerWorld<SceneGraph>().RootsSeenFrom(host)) {
    if (root->Name() == name) return root;
  }
  return nullptr;
}

GameObject* Follow(GameObject& host, std::string_view text, const Value& path) {
  if (!text.starts_with('/') && !text.starts_with('$')) return host.FindChild(text).Get();
  // In `$turret/gun` the slash is at 7, so `first` is `turret` and the rest is `/gun`. Without a
  // second slash the rest is empty.
  const std::size_t slash = std::min(text.find('/', 1), text.size());
  const std::string_view first = text.substr(1, slash - 1);
  GameObject* start = text.starts_with('/') ? FindRoot(host, first) : FindNearest(host, first, path);
  return start ? start->FindChild(text.substr(slash)).Get() : nullptr;
}

}  // namespace

Object& ResolveObjectPath(GameObject* host, const Value& path,
                          const std::function<bool(const Object&)>& accepts) {
  if (!host) path.Fail("only a scene or a template can refer to an object");
  std::string_view text = path.AsString();
  int wanted = 1;
  // `gun#2` asks for the second component that fits. A `#` without a number after it stays part of
  // the name.
  if (const std::size_t mark = text.rfind('#'); mark != text.npos && ParseInt(text.substr(mark + 1))) {
    wanted = *ParseInt(text.substr(mark + 1));
    text = text.substr(0, mark);
  }

  GameObject* object = Follow(*host, text, path);
  if (!object) path.Fail(fmt::format("there is no object {} as seen from {}", text, host->Path()));
  if (accepts(*object)) return *object;
  for (int i = 0; i < object->ComponentCount(); ++i) {
    // Only accepted components are counted, from 1, because `--wanted` is not reached for the
    // others.
    if (accepts(object->ComponentAt(i)) && --wanted == 0) return object->ComponentAt(i);
  }
  path.Fail(object->Path() + " has no component that fits here");
}

}  // namespace vorrak
