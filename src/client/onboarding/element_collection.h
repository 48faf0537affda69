// How onboarding steps find the scene elements that they highlight, block or wait on.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/component.h"
#include "ui/kit/element_id.h"

namespace vorrak {

// The scene's one registry of named elements, filled once when it is made: elements made later, such as
// the buttons of a list, cannot be looked up.
class ElementCollection : public Component {
 public:
  static constexpr auto kHolderTag = "ElementHolder";

  static void Describe(Type<ElementCollection>& type);

  // Empty while no registry lives.
  static Handle<ElementCollection> Instance();
  // A second element under an id already taken is left out with a warning.
  static void Register(GameObject& element);
  // Logs an error and gives none for an unknown id, or when there is no registry.
  static Handle<GameObject> GetElement(const std::string& id);

  const std::vector<Handle<GameObject>>& RegisteredIDs() const { return registeredIDs; }

 private:
  void Awake() override;
  void OnDestroy() override;
  void Add(GameObject& element);

  std::map<std::string, Handle<GameObject>, std::less<>> elementIds;
  std::vector<Handle<GameObject>> registeredIDs;
};

}  // namespace vorrak
