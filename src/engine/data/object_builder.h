// Turns the authored form of templates and scenes into inert trees of objects.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/value.h"
#include "engine/game_object.h"

namespace vorrak {

class ObjectBuilder {
 public:
  // All three throw DataError. The last puts the scene's roots under one nameless object.
  std::unique_ptr<GameObject> Build(const Value& description);
  std::unique_ptr<GameObject> BuildTemplate(const std::string& path);
  std::unique_ptr<GameObject> BuildScene(const std::string& name);

  // A template's shared original.
  GameObject& Prototype(const std::string& path);
  bool IsBuilding(const std::string& path) const;

 private:
  // An object with everything that it inherits merged in.
  struct Plan {
    Plan* FindDescendant(std::string_view name);
    std::string Name() const;

    Value properties = Value::Map();
    Value components = Value::Map();
    std::vector<Plan> children;
    bool isDropped = false;
  };

  struct Unread {
    Component* component;
    const Value* fields;
  };

  const Plan& PlanOfFile(const std::string& path, const Value& reference);
  Plan PlanOf(const Value& description);
  void Apply(Plan& plan, const Value& description);
  void ApplyToDescendant(Plan& plan, const std::string& key, const Value& value);
  static void ApplyComponent(Plan& plan, std::string_view key, const Value& fields);
  static std::unique_ptr<GameObject> Assemble(const Plan& plan, bool isTemplate);
  static std::unique_ptr<GameObject> CreateTree(const Plan& plan, std::vector<Unread>& unread);

  // In both, an entry is empty while it is being made.
  std::map<std::string, std::optional<Plan>> plans;
  std::map<std::string, std::unique_ptr<GameObject>> prototypes;
};

}  // namespace vorrak
