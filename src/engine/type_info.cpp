/*
 * Keeps the table of registered types and applies their field descriptions to raw instances. The
 * table holds functions that return descriptions, so registering a type does not yet call them.
 * Look-ups start at the most derived type and climb through the bases, converting the instance
 * address at each step. Write, Copy and Relink handle the base before the type's own fields,
 * whereas Read follows the keys of the map and looks up the owner of each.
 */
#include "engine/type_info.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/data/reader.h"

namespace vorrak {
namespace {

using Describer = const TypeInfo& (*)();

// The names are views, so their characters must outlive the table. Being sorted, `byName` also
// sets the order of TypeInfo::All.
struct Registry {
  std::map<std::string_view, Describer> byName;
  std::unordered_map<const std::type_info*, Describer> byType;
};

Registry& Types() {
  // Built on first use, so that a registration during static initialization finds it ready
  // whatever the order of the source files.
  static Registry registry;
  return registry;
}

// An error that already names its field, so that the enclosing ones leave it alone.
class FieldError : public DataError {
 public:
  using DataError::DataError;
};

// The nearest declaration wins, so a derived type hides a base member of the same name or hash.
// The result points into the type's own list and is good only while that list is unchanged.
template <class Info, class Key, class Projection>
Bound<Info> FindIn(const TypeInfo* type, std::vector<Info> TypeInfo::* list, Key key, Projection projection,
                   void* instance) {
  while (true) {
    const auto found = std::ranges::find(type->*list, key, projection);
    if (found != (type->*list).end()) return {&*found, instance};
    if (!type->base) return {};
    // `toBase` belongs to the current type, so the address must be converted before `type` moves
    // on.
    instance = type->toBase(instance);
    type = type->base;
  }
}

}  // namespace

bool TypeInfo::Register(std::string_view name, const std::type_info& type, Describer describe) {
  if (!Types().byName.emplace(name, describe).second) {
    std::fprintf(stderr, "Two types are registered as %s\n", std::string(name).c_str());
    std::abort();
  }
  Types().byType.emplace(&type, describe);
  return true;
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
  const auto found = Types().byName.find(name);
  return found == Types().byName.end() ? nullptr : &found->second();
}

const TypeInfo* TypeInfo::Find(const std::type_info& type) {
  const auto found = Types().byType.find(&type);
  return found == Types().byType.end() ? nullptr : &found->second();
}

std::vector<const TypeInfo*> TypeInfo::All() {
  std::vector<const TypeInfo*> all;
  for (const auto& [name, describe] : Types().byName) all.push_back(&describe());
  return all;
}

std::string_view TypeInfo::Name() const {
  for (const auto& [name, describe] : Types().byName) {
    // Descriptions are told apart by address, so each describer must return the same object at
    // every call.
    if (&describe() == this) return name;
  }
  return {};
}

bool TypeInfo::Extends(const TypeInfo& other) const {
  return this == &other || (base && base->Extends(other));
}

Bound<FieldInfo> TypeInfo::FindField(std::string_view fieldName, void* instance) const {
  return FindIn(this, &TypeInfo::fields, fieldName, &FieldInfo::name, instance);
}

Bound<MethodInfo> TypeInfo::FindMethod(std::string_view methodName, void* instance) const {
  return FindIn(this, &TypeInfo::methods, methodName, &MethodInfo::name, instance);
}

Bound<RemoteCallInfo> TypeInfo::FindCall(std::uint32_t hash, void* instance) const {
  return FindIn(this, &TypeInfo::calls, hash, &RemoteCallInfo::hash, instance);
}

void TypeInfo::Read(void* instance, const Value& map, Reader& reader) const {
  for (const auto& [key, value] : map.Members()) {
    try {
      // Fields are written as they are met, so those before a failing one keep their new values.
      if (const Bound<FieldInfo> field = FindField(key, instance)) {
        field.info->ops->read(field.info->In(field.instance), value, reader);
      } else if (!reader.ignoreUnknownFields) {
        value.Fail("unknown field");
      }
    } catch (const FieldError&) {
      throw;
    } catch (const DataError& error) {
      // The type named is the one being read, even for an inherited field: `sound` on a Button is
      // reported as `Button.sound`.
      throw FieldError(
          fmt::format("{} (field `{}{}{}`)", error.what(), Name(), Name().empty() ? "" : ".", key));
    }
  }
}

Value TypeInfo::Write(const void* instance) const {
  // `toBase` and `In` take a mutable address, but the field is then only handed to `write` as
  // const.
  void* self = const_cast<void*>(instance);
  Value map = base ? base->Write(toBase(self)) : Value::Map();
  for (const FieldInfo& field : fields) map.Set(field.name, field.ops->write(field.In(self)));
  return map;
}

void TypeInfo::Copy(void* to, const void* from) const {
  void* source = const_cast<void*>(from);
  if (base) base->Copy(toBase(to), toBase(source));
  for (const FieldInfo& field : fields) field.ops->copy(field.In(to), field.In(source));
}

void TypeInfo::Relink(void* instance, const Remap& remap) const {
  if (base) base->Relink(toBase(instance), remap);
  for (const FieldInfo& field : fields) field.ops->relink(field.In(instance), remap);
}

std::string TypeName(const Object& object) {
  if (const TypeInfo* type = TypeInfo::Of(object)) return std::string(type->Name());
  const char* mangled = typeid(object).name();
  // __cxa_demangle returns memory from malloc, hence std::free, or null on failure, when the raw
  // name serves instead.
  const std::unique_ptr<char, void (*)(void*)> readable(
      abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr), std::free);
  return readable ? readable.get() : mangled;
}

}  // namespace vorrak
