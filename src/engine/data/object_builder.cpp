/*
 * Builds object trees in two stages. PlanOf and PlanOfFile first merge a description with all that
 * it extends into a Plan; Assemble then creates the inert objects and finally reads the fields of
 * their components. Build, BuildTemplate and BuildScene differ in where the plan comes from and in
 * how the root is named and marked. Plans of files and prototypes are kept by path, and an entry
 * that is still empty reveals something that contains itself.
 */
#include "engine/data/object_builder.h"

#include "engine/data/asset_store.h"
#include "engine/describe.h"
#include "engine/scene.h"
#include "engine/scene_graph.h"
#include "engine/text.h"

namespace vorrak {
namespace {

bool IsProperty(std::string_view key) {
  // `clientOnly` belongs here so that Apply accepts it, but SetProperties passes over it:
  // CreateTree reads it from the parent's side.
  constexpr std::string_view kProperties[] = {"name",     "tag",      "layer", "active",
                                              "position", "rotation", "scale", "clientOnly"};
  return std::ranges::find(kProperties, key) != std::end(kProperties);
}

bool IsComponent(std::string_view key) {
  // Components are told from other keys by their capital first letter; `rect` is the one
  // exception.
  return key == "rect" || (!key.empty() && key[0] >= 'A' && key[0] <= 'Z');
}

bool OmitsClientData() {
  const WorldOptions& options = World::Current().options;
  return options.isServer || options.omitsClientData;
}

void SetProperties(GameObject& object, const Value& properties) {
  for (const auto& [key, value] : properties.Members()) {
    if (key == "name") object.SetName(value.AsString());
    if (key == "tag") object.SetTag(FromValue<std::string>(value));
    if (key == "active") object.SetActive(value.AsBool());
    if (key == "position") object.SetLocalPosition(FromValue<Vec3>(value));
    if (key == "rotation") object.SetLocalRotation(FromValue<Quat>(value));
    if (key == "scale") object.SetLocalScale(FromValue<Vec3>(value));
    if (key == "layer") {
      object.SetLayer(Layers::Find(value.AsString()));
      // A negative layer after the call means that the name was not found.
      if (object.Layer() < 0) value.Fail("there is no layer " + value.AsString());
    }
  }
}

std::unique_ptr<Component> CreateComponent(const std::string& key, const Value& fields) {
  // The part after `#` only keeps keys distinct, so that an object can have `Collider` and
  // `Collider#2`, both of type Collider.
  const std::string name = key.substr(0, key.find('#'));
  const TypeInfo* type = TypeInfo::Find(name);
  if (!type) fields.Fail("unknown component " + name);
  std::unique_ptr<Object> created = type->create ? type->create() : nullptr;
  if (!dynamic_cast<Component*>(created.get())) fields.Fail(name + " is no component that data can make");
  // Ownership is released only once the cast has succeeded; on failure `created` still deletes the
  // object.
  return std::unique_ptr<Component>(static_cast<Component*>(created.release()));
}

}  // namespace

std::string ObjectBuilder::Plan::Name() const {
  return FromValue<std::string>(properties["name"]);
}

ObjectBuilder::Plan* ObjectBuilder::Plan::FindDescendant(std::string_view name) {
  // Direct children win. Beyond them the search goes depth first, through the whole subtree of one
  // child before that of the next.
  for (Plan& child : children) {
    if (child.Name() == name) return &child;
  }
  for (Plan& child : children) {
    if (Plan* found = child.FindDescendant(name)) return found;
  }
  return nullptr;
}

const ObjectBuilder::Plan& ObjectBuilder::PlanOfFile(const std::string& path, const Value& reference) {
  if (const auto found = plans.find(path); found != plans.end()) {
    if (!found->second) reference.Fail(path + " contains itself");
    return *found->second;
  }
  if (!Assets::Exists(path)) reference.Fail("there is no template " + path);
  // The empty entry stands for a plan in progress, so a file that extends or contains itself is
  // caught on its second request. Nested files add entries of their own meanwhile, which leaves
  // `entry` valid in a std::map.
  const auto entry = plans.emplace(path, std::nullopt).first;
  try {
    const Value& document = Assets::Document(path);
    Plan plan = PlanOf(document);
    // Replaces an inherited name: `units/boss` without a `name` is called `boss` even if it
    // extends `units/grub`.
    if (!document.Find("name")) plan.properties.Set("name", AssetStem(path));
    return entry->second.emplace(std::move(plan));
  } catch (const DataError&) {
    plans.erase(entry);
    throw;
  }
}

ObjectBuilder::Plan ObjectBuilder::PlanOf(const Value& description) {
  const Value* parent = description.Find("extends");
  // Copies the parent's plan, so that what Apply changes does not reach the stored one.
  Plan plan = parent ? PlanOfFile(parent->AsString(), *parent) : Plan();
  Apply(plan, description);
  return plan;
}

void ObjectBuilder::Apply(Plan& plan, const Value& description) {
  for (const auto& [key, value] : description.Members()) {
    if (key == "extends" || Contains(key, "/")) continue;
    if (IsProperty(key)) {
      plan.properties.Set(key, value);
    } else if (IsComponent(key)) {
      ApplyComponent(plan, key, value);
    } else if (key == "children") {
      // Children are added to the inherited ones; changing an inherited child takes a path key.
      for (const Value& child : value.Items()) plan.children.push_back(PlanOf(child));
    } else if (key != "client") {
      value.Fail("an object has no `" + key + "`");
    } else if (!OmitsClientData()) {
      // The section is applied as if its keys stood in the object itself, and is skipped without
      // an error where client data is omitted.
      Apply(plan, value);
    }
  }
  // Paths wait for a second pass, so that they can reach children that the same description lists
  // further down.
  for (const auto& [key, value] : description.Members()) {
    if (Contains(key, "/")) ApplyToDescendant(plan, key, value);
  }
}

// For `$turret/gun/Weapon` the steps are `$turret`, any descendant of that name, and `gun`, a
// direct child of it; `Weapon` is the key to apply there. A path that ends in a slash, such as
// `gun/`, leaves `last` empty and addresses the object itself.
void ObjectBuilder::ApplyToDescendant(Plan& plan, const std::string& key, const Value& value) {
  std::vector<std::string> steps = Split(key, "/");
  const std::string last = std::move(steps.back());
  steps.pop_back();

  Plan* target = &plan;
  for (const std::string& step : steps) {
    if (step.starts_with('$')) {
      target = target->FindDescendant(step.substr(1));
    } else {
      const auto child = std::ranges::find(target->children, step, &Plan::Name);
      target = child == target->children.end() ? nullptr : &*child;
    }
    if (!target) value.Fail(fmt::format("`{}`: there is no object {}", key, step));
  }

  if (!last.empty()) {
    // Wrapped in a map of one key, the value passes through the same rules as any other key of an
    // object.
    Apply(*target, Value::Map({{last, value}}));
  } else if (value.IsNull()) {
    // The plan stays in the list and is only marked; CreateTree leaves it out together with its
    // children.
    target->isDropped = true;
  } else if (const Value* parent = value.Find("extends")) {
    parent->Fail("an inherited object cannot extend another");
  } else {
    Apply(*target, value);
  }
}

void ObjectBuilder::ApplyComponent(Plan& plan, std::string_view key, const Value& fields) {
  if (key == "rect") key = "RectTransform";
  Value* inherited = plan.components.Find(key);
  // Null removes an inherited component. Without one to remove, null falls through to the next
  // check and fails as not being a map.
  if (fields.IsNull() && inherited) return plan.components.Erase(key);
  if (!fields.IsMap()) fields.Fail(fmt::format("{} takes a map of fields, or {{}} for none", key));
  PerWorld<AssetStore>().Merge(inherited ? *inherited : plan.components.Set(key, {}), fields);
}

std::unique_ptr<GameObject> ObjectBuilder::CreateTree(const Plan& plan, std::vector<Unread>& unread) {
  std::unique_ptr<GameObject> object = PerWorld<SceneGraph>().CreateInert();
  SetProperties(*object, plan.properties);
  for (const auto& [key, fields] : plan.components.Members()) {
    // Both pointers look into things owned elsewhere: the plan must outlive `unread`, and its
    // components must not change meanwhile.
    unread.push_back({&object->AddComponent(CreateComponent(key, fields)), &fields});
  }
  for (const Plan& child : plan.children) {
    if (child.isDropped || (OmitsClientData() && child.properties["clientOnly"] == Value(true))) continue;
    SceneGraph::Adopt(*object, CreateTree(child, unread));
  }
  return object;
}

// Fields are read once every object is there, since they refer to one another.
std::unique_ptr<GameObject> ObjectBuilder::Assemble(const Plan& plan, bool isTemplate) {
  std::vector<Unread> unread;
  std::unique_ptr<GameObject> root = CreateTree(plan, unread);
  if (isTemplate) SceneGraph::MarkTemplate(*root);
  for (const auto& [component, fields] : unread) {
    // Object paths in the fields are resolved from the object that holds the component.
    Reader reader{.host = &component->Host()};
    const TypeInfo& type = *TypeInfo::Of(*component);
    // `enabled` is a setting of the component itself, so it is taken out before the type reads its
    // fields. The plan is const and may be shared, hence the copy, made only in this case.
    if (const Value* enabled = fields->Find("enabled")) {
      component->SetEnabled(enabled->AsBool());
      Value others = *fields;
      others.Erase("enabled");
      type.Read(TypeInfo::InstanceOf(*component), others, reader);
    } else {
      type.Read(TypeInfo::InstanceOf(*component), *fields, reader);
    }
  }
  return root;
}

std::unique_ptr<GameObject> ObjectBuilder::Build(const Value& description) {
  Plan plan = PlanOf(description);
  // No root built here may stay nameless, because FindRoot takes an empty name as the sign of a
  // scene under construction.
  if (plan.Name().empty()) plan.properties.Set("name", "Object");
  return Assemble(plan, false);
}

std::unique_ptr<GameObject> ObjectBuilder::BuildTemplate(const std::string& path) {
  return Assemble(PlanOfFile(path, {}), true);
}

std::unique_ptr<GameObject> ObjectBuilder::BuildScene(const std::string& name) {
  const std::string path = "scenes/" + name;
  if (!Assets::Exists(path)) throw DataError("there is no scene " + name);
  Plan plan = PlanOfFile(path, {});
  if (!plan.components.Members().empty())
    plan.components.Members()[0].value.Fail("a scene has only `children`");
  // Also clears the name that PlanOfFile derived from the path, which leaves the root nameless as
  // FindRoot expects.
  plan.properties = Value::Map();
  return Assemble(plan, false);
}

GameObject& ObjectBuilder::Prototype(const std::string& path) {
  // The null pointer stays in the map while BuildTemplate runs. A component that asks for this
  // same prototype while its fields are read then gets the error below instead of endless
  // recursion.
  const auto [entry, isNew] = prototypes.try_emplace(path);
  if (isNew) {
    try {
      entry->second = BuildTemplate(path);
    } catch (const DataError&) {
      prototypes.erase(entry);
      throw;
    }
  }
  if (!entry->second) throw DataError(path + " is needed while it is being loaded");
  return *entry->second;
}

bool ObjectBuilder::IsBuilding(const std::string& path) const {
  // False both for a path never asked for and for a finished prototype.
  const auto found = prototypes.find(path);
  return found != prototypes.end() && !found->second;
}

}  // namespace vorrak
