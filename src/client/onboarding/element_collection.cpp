/*
 * Keeps a map from element id to scene object, so that other code can find objects by name. On
 * waking, the component makes itself the shared instance and gathers the tagged objects below
 * every holder. Register adds a single object later through the same Add, and does nothing while
 * no instance lives.
 */
#include "client/onboarding/element_collection.h"

#include "engine/engine.h"

namespace vorrak {
namespace {

// Depth first in child order, inactive ones too.
void CollectTagged(const GameObject& parent, std::vector<Handle<GameObject>>& found) {
  for (const Handle<GameObject>& child : parent.Children()) {
    // The search goes on below a tagged object, so nested elements are found as well. The holder
    // itself is not tested.
    if (child->GetComponent<ElementId>()) found.emplace_back(child);
    CollectTagged(*child, found);
  }
}

}  // namespace

VORRAK_TYPE(ElementCollection);

void ElementCollection::Describe(Type<ElementCollection>&) {}

Handle<ElementCollection> ElementCollection::Instance() {
  return InstanceOf<ElementCollection>();
}

void ElementCollection::Awake() {
  InstanceOf<ElementCollection>() = this;
  std::vector<Handle<GameObject>> elements;
  for (const Handle<GameObject>& holder : FindObjectsWithTag(kHolderTag)) CollectTagged(*holder, elements);
  for (const Handle<GameObject>& element : elements) Add(*element);
}

void ElementCollection::OnDestroy() {
  // Cleared only while the slot still names this object, so that a registry that has since taken
  // its place stays reachable.
  if (InstanceOf<ElementCollection>().Get() == this) InstanceOf<ElementCollection>() = nullptr;
}

void ElementCollection::Register(GameObject& element) {
  if (Handle<ElementCollection> registry = Instance()) registry->Add(element);
}

void ElementCollection::Add(GameObject& element) {
  const Handle<ElementId> tag = element.GetComponent<ElementId>();
  if (!tag) return;
  const std::string& id = tag->Id();
  // Entries are never removed, so an id stays taken for as long as the registry lives.
  if (elementIds.contains(id)) {
    LogWarning("Duplicate Element ID Found: {} ({})", id, element.Path());
    return;
  }
  elementIds.emplace(id, element);
  LogInfo("{}", id);
  registeredIDs.emplace_back(element);
}

Handle<GameObject> ElementCollection::GetElement(const std::string& id) {
  const Handle<ElementCollection> registry = Instance();
  if (registry) {
    const auto found = registry->elementIds.find(id);
    // An entry whose handle is empty counts as not found and ends in the error below.
    if (found != registry->elementIds.end() && found->second) return found->second;
  }
  LogError("Element Id \"{}\" was not found", id);
  return {};
}

}  // namespace vorrak
