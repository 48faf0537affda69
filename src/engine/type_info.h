// What `Describe` declares, in the form that loading, cloning, animation and call dispatch use.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/bit_stream.h"
#include "engine/data/value.h"
#include "engine/event.h"
#include "engine/math.h"

namespace vorrak {

class Reader;

// Who may send a remote call: the server, any client, the client that owns the view, or either side.
enum class From { Server, Client, Owner, Anyone };

// A remote call's handler may take this as its last parameter.
struct CallInfo {
  Peer sender;
};

// How a call's name travels.
constexpr std::uint32_t CallHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char letter : name) hash = (hash ^ static_cast<std::uint8_t>(letter)) * 16777619u;
  return hash;
}

// Each original of a clone, with its copy.
using Remap = std::unordered_map<const Object*, Object*>;

// What data passes to a method: a plain value or an object.
struct Argument {
  Value value;
  Handle<Object> object;
};

struct FieldOps {
  void (*read)(void* field, const Value& value, Reader& reader);
  Value (*write)(const void* field);
  void (*copy)(void* to, const void* from);
  void (*relink)(void* field, const Remap& remap);
  // Set only for fields that a clip can animate.
  Vec4 (*getNumbers)(const void* field);
  void (*setNumbers)(void* field, Vec4 numbers);
};

struct FieldInfo {
  void* In(void* instance) const { return locate(instance, member); }

  std::string_view name;
  const FieldOps* ops;
  detail::MemberPointer member;
  void* (*locate)(void* instance, const detail::MemberPointer& member);
  // Hints for tools that show or edit the field, as a map.
  Value metadata;
};

struct MethodInfo {
  std::string_view name;
  detail::MemberPointer member;
  void (*invoke)(void* instance, const detail::MemberPointer& member, const Argument& argument);
  // Checks an authored constant. Not set for a method without a parameter.
  Argument (*readArgument)(const Value& value, Reader& reader);
};

struct RemoteCallInfo {
  std::string_view name;
  std::uint32_t hash;
  From from;
  detail::MemberPointer member;
  // Decodes all the arguments before it calls. Throws WireError when they do not fit exactly.
  void (*invoke)(void* instance, const detail::MemberPointer& member, BitStream& arguments,
                 const CallInfo& info);
};

// A declared member, with the part of an instance that it belongs to.
template <class Info>
struct Bound {
  explicit operator bool() const { return info != nullptr; }

  const Info* info = nullptr;
  void* instance = nullptr;
};

class TypeInfo {
 public:
  // Of the types named by VORRAK_TYPE. Nothing for any other.
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(const std::type_info& type);
  static const TypeInfo* Of(const Object& object) { return Find(typeid(object)); }
  static std::vector<const TypeInfo*> All();
  // Only while the program is being loaded; the table is constant from then on.
  static bool Register(std::string_view name, const std::type_info& type, const TypeInfo& (*describe)());

  // The address that the look-ups below take as `instance`.
  static void* InstanceOf(Object& object) { return dynamic_cast<void*>(&object); }

  // These search the base types too. `instance` may be null.
  Bound<FieldInfo> FindField(std::string_view fieldName, void* instance) const;
  Bound<MethodInfo> FindMethod(std::string_view methodName, void* instance) const;
  Bound<RemoteCallInfo> FindCall(std::uint32_t hash, void* instance) const;

  // Overwrites the fields that `map` names.
  void Read(void* instance, const Value& map, Reader& reader) const;
  Value Write(const void* instance) const;
  void Copy(void* to, const void* from) const;
  void Relink(void* instance, const Remap& remap) const;

  // Empty for a type that is not registered.
  std::string_view Name() const;
  // Whether this is `other` or names it as a base.
  bool Extends(const TypeInfo& other) const;

  // Set for an Object that can be made without arguments.
  std::unique_ptr<Object> (*create)() = nullptr;
  const TypeInfo* base = nullptr;
  void* (*toBase)(void* instance) = nullptr;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<RemoteCallInfo> calls;
};

// The registered name of an object's type, or else the compiler's name for it.
std::string TypeName(const Object& object);

}  // namespace vorrak
