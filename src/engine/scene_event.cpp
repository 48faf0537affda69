/*
 * Turns authored wires into calls on objects. ReadWire checks type, method, target and argument
 * while the data is read, so mistakes show there and not when the event is raised. Invoke then
 * finds the method again on the real target and calls it with the wire's constant or the event's
 * argument. After a tree is cloned, Relink points the wires into the copy.
 */
#include "engine/scene_event.h"

#include "engine/data/object_paths.h"
#include "engine/describe.h"
#include "engine/scene_graph.h"

namespace vorrak {
namespace {

bool IsOfType(const Object& object, const TypeInfo& type) {
  const TypeInfo* own = TypeInfo::Of(object);
  return own && own->Extends(type);
}

// Every component has the methods of Component, whether or not it names it as a base.
Bound<MethodInfo> FindMethod(const TypeInfo& type, std::string_view name, Object* target) {
  // Without a target this only tells whether the method exists, which is what ReadWire needs; a
  // call needs the instance as well.
  const Bound<MethodInfo> own = type.FindMethod(name, target ? TypeInfo::InstanceOf(*target) : nullptr);
  if (own || &type == &TypeOf<GameObject>()) return own;
  return TypeOf<Component>().FindMethod(name, dynamic_cast<Component*>(target));
}

Object* FindFirstOfType(const TypeInfo& type) {
  Component* first = nullptr;
  for (const auto& [key, bucket] : PerWorld<SceneGraph>().ByType()) {
    if (bucket.empty()) continue;
    // A bucket begins with its oldest component, so comparing these first ones finds the oldest of
    // all matching types. Emptied buckets stay in the index and have no first one.
    Component* oldest = bucket.begin()->second;
    if (IsOfType(*oldest, type) && (!first || oldest->Serial() < first->Serial())) first = oldest;
  }
  return first;
}

// Spells `show` and `hide` out as the calls that they stand for.
Value Spelled(const Value& wire) {
  for (const char* verb : {"show", "hide"}) {
    const Value* target = wire.Find(verb);
    if (!target) continue;
    if (wire.Members().size() > 1) wire.Fail(fmt::format("`{}` stands alone", verb));
    return Value::Map(
        {{"target", *target}, {"call", "SetActive"}, {"with", verb == std::string_view("show")}});
  }
  // A misspelt key would otherwise be ignored without notice.
  for (const auto& [key, value] : wire.Members()) {
    if (key != "target" && key != "call" && key != "with") value.Fail("a wire has no `" + key + "`");
  }
  return wire;
}

}  // namespace

Wires::Wire Wires::ReadWire(const Value& authored, Reader& reader) {
  const Value value = Spelled(authored);
  const Value& call = value.At("call");
  // "Text.SetText" splits into "Text" and "SetText". Without a dot, `dot + 1` wraps round to 0 and
  // the whole text is the method.
  const std::size_t dot = call.AsString().rfind('.');
  const std::string typeName = dot == std::string::npos ? "GameObject" : call.AsString().substr(0, dot);

  Wire wire{.type = TypeInfo::Find(typeName), .method = call.AsString().substr(dot + 1)};
  if (!wire.type) call.Fail("unknown type " + typeName);
  const Bound<MethodInfo> method = FindMethod(*wire.type, wire.method, nullptr);
  if (!method) call.Fail(fmt::format("{} has no method {} that data may call", typeName, wire.method));

  Value target = value.Find("target") ? value["target"] : Value(".");
  // A defaulted target has no place in the data, so errors about it are given that of the wire.
  target.SetLocation(authored);
  wire.findsTarget = target.AsString() == "any";
  if (!wire.findsTarget) {
    wire.target =
        ResolveObjectPath(reader.host, target, [&](const Object& it) { return IsOfType(it, *wire.type); });
  }
  if (const Value* constant = value.Find("with")) {
    if (!method.info->readArgument) constant->Fail(wire.method + " takes no argument");
    wire.constant = method.info->readArgument(*constant, reader);
  }
  return wire;
}

void Wires::ReadFrom(const Value& value, Reader& reader) {
  wires.clear();
  for (const Value& item : value.Items()) wires.push_back(ReadWire(item, reader));
}

void Wires::Relink(const Remap& remap) {
  for (Wire& wire : wires) {
    RelinkValue(wire.target, remap);
    // A constant may itself refer to an object in the copied tree.
    if (wire.constant) RelinkValue(wire.constant->object, remap);
  }
}

void Wires::Invoke(const Argument& passed) const {
  for (const Wire& wire : wires) {
    Object* target = wire.findsTarget ? FindFirstOfType(*wire.type) : wire.target.Get();
    if (!target) continue;
    // Looked up on the target's own type, which may extend the type that the wire names, so that
    // the instance fits the method.
    const Bound<MethodInfo> method = FindMethod(*TypeInfo::Of(*target), wire.method, target);
    Guarded(wire.method, [&] {
      method.info->invoke(method.instance, method.info->member, wire.constant ? *wire.constant : passed);
    });
  }
}

}  // namespace vorrak
