#pragma once

#include <memory>
#include <vector>

#include "engine/describe.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace vorrak {

// The first `T` of each descendant, active or not, depth first. `parent` itself is left out.
template <class T>
std::vector<Handle<T>> FindComponentsInChildren(const GameObject& parent) {
  std::vector<Handle<T>> found;
  for (const Handle<GameObject>& child : parent.Children()) {
    if (Handle<T> component = child->GetComponent<T>()) found.push_back(component);
    const std::vector<Handle<T>> below = FindComponentsInChildren<T>(*child);
    found.insert(found.end(), below.begin(), below.end());
  }
  return found;
}

// The scene's one `T`, awake or not. It is searched for again only once it is gone.
template <class T>
Handle<T> FindInstance() {
  Handle<T>& instance = InstanceOf<T>();
  if (!instance) instance = FindComponent<T>();
  return instance;
}

// Adds a component with the described fields of `source`.
template <Described T>
T& CopyComponent(const T& source, GameObject& destination) {
  auto copy = std::make_unique<T>();
  TypeOf<T>().Copy(copy.get(), &source);
  return static_cast<T&>(destination.AddComponent(std::unique_ptr<Component>(std::move(copy))));
}

}  // namespace vorrak
