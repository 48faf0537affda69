// Reads authored values into fields, and writes them back.
//
// Understood: flags, numbers, text, named enums, Vec2/3/4 (a list, or one number for all), Quat (Euler
// degrees), Color ("#RRGGBB", "#RRGGBBAA", "gold", "gold 0.5" or a list), Bounds, Value, Sprite, Sound, Term,
// handles (an object path), shared assets (an asset path, or an inline map), vectors, arrays, optionals,
// maps, vectors of pairs (an ordered map), types with `Describe`, and types with
// `void ReadFrom(const Value&, Reader&)`. The last may add `void Relink(const Remap&)` and `Value ToValue()
// const`.
#pragma once

#include <array>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/data/names.h"
#include "engine/enum_names.h"
#include "engine/type_info.h"

namespace vorrak {

class Asset;
class GameObject;

// Where a value is being read, and how strictly.
class Reader {
 public:
  using Accepts = bool (*)(const Object& candidate);

  // An empty path gives nothing.
  Object* ResolveObject(const Value& path, Accepts accepts) const;
  // `fallback` is the type to make when the data names none.
  std::shared_ptr<Asset> ResolveAsset(const Value& value, const TypeInfo* fallback, Accepts accepts);
  void CheckName(NameKind kind, const Value& name) const;

  // The object that paths start from.
  GameObject* host = nullptr;
  // For downloaded documents, which may be newer than this program.
  bool ignoreUnknownFields = false;
};

template <class T>
concept Described = requires(Type<T>& type) { T::Describe(type); };

template <class T>
const TypeInfo& TypeOf();

namespace detail {

template <class T, template <class...> class Family>
inline constexpr bool kIs = false;
template <template <class...> class Family, class... Args>
inline constexpr bool kIs<Family<Args...>, Family> = true;

template <class T>
inline constexpr bool kIsArray = false;
template <class T, std::size_t N>
inline constexpr bool kIsArray<std::array<T, N>> = true;

template <class T>
concept Sequence = kIs<T, std::vector> || kIsArray<T>;
template <class T>
concept Dictionary = kIs<T, std::map> || (kIs<T, std::vector> && kIs<typename T::value_type, std::pair>);

template <class T>
bool IsA(const Object& candidate) {
  return dynamic_cast<const T*>(&candidate) != nullptr;
}

void ReadPlain(bool& field, const Value& value);
void ReadPlain(float& field, const Value& value);
void ReadPlain(double& field, const Value& value);
void ReadPlain(std::string& field, const Value& value);
void ReadPlain(Vec2& field, const Value& value);
void ReadPlain(Vec3& field, const Value& value);
void ReadPlain(Vec4& field, const Value& value);
void ReadPlain(Quat& field, const Value& value);
void ReadPlain(Color& field, const Value& value);
void ReadPlain(Bounds& field, const Value& value);
void ReadPlain(Value& field, const Value& value);
std::int64_t ReadInteger(const Value& value, std::int64_t min, std::uint64_t max);
std::int64_t ReadEnum(std::span<const EnumEntry> entries, const Value& value);
// A map's key as a value, at the place of its member.
Value KeyOf(const Value::Member& member);
Value WriteNumbers(Vec4 numbers, int count);

}  // namespace detail

template <class F>
void ReadValue(F& field, const Value& value, Reader& reader) {
  if constexpr (requires { field.ReadFrom(value, reader); }) {
    field.ReadFrom(value, reader);
  } else if constexpr (requires { detail::ReadPlain(field, value); }) {
    detail::ReadPlain(field, value);
  } else if constexpr (std::is_integral_v<F>) {
    field = static_cast<F>(
        detail::ReadInteger(value, std::numeric_limits<F>::min(), std::numeric_limits<F>::max()));
  } else if constexpr (std::is_enum_v<F>) {
    static_assert(NamedEnum<F>, "Name the enum's values with VORRAK_ENUM");
    field = static_cast<F>(detail::ReadEnum(EnumEntries<F>(), value));
  } else if constexpr (requires { F::kKind; }) {
    field.name = value.IsNull() ? "" : value.AsString();
    reader.CheckName(F::kKind, value);
  } else if constexpr (detail::kIs<F, Handle>) {
    using Target = std::remove_pointer_t<decltype(field.Get())>;
    field = dynamic_cast<Target*>(reader.ResolveObject(value, &detail::IsA<Target>));
  } else if constexpr (detail::kIs<F, std::shared_ptr>) {
    using Target = typename F::element_type;
    field = std::dynamic_pointer_cast<Target>(
        reader.ResolveAsset(value, TypeInfo::Find(typeid(Target)), &detail::IsA<Target>));
  } else if constexpr (detail::kIs<F, std::optional>) {
    if (value.IsNull()) return field.reset();
    ReadValue(field ? *field : field.emplace(), value, reader);
  } else if constexpr (detail::Dictionary<F>) {
    field.clear();
    for (const Value::Member& member : value.Members()) {
      std::pair<std::remove_const_t<typename F::value_type::first_type>, typename F::value_type::second_type>
          entry{};
      ReadValue(entry.first, detail::KeyOf(member), reader);
      ReadValue(entry.second, member.value, reader);
      field.insert(field.end(), std::move(entry));
    }
  } else if constexpr (detail::Sequence<F>) {
    const std::vector<Value>& items = value.Items();
    if constexpr (!detail::kIsArray<F>) field = F(items.size());
    if (items.size() != field.size()) value.Fail("expected " + std::to_string(field.size()) + " entries");
    for (std::size_t i = 0; i < items.size(); ++i) ReadValue(field[i], items[i], reader);
  } else {
    static_assert(Described<F>, "This type cannot be authored: give it Describe or ReadFrom");
    TypeOf<F>().Read(&field, value, reader);
  }
}

// References to objects and assets, and anything else without a plain form, give null.
template <class F>
Value ToValue(const F& field) {
  if constexpr (requires { field.ToValue(); }) {
    return field.ToValue();
  } else if constexpr (NamedEnum<F>) {
    return EnumName(field);
  } else if constexpr (std::is_integral_v<F> && !std::is_same_v<F, bool>) {
    return static_cast<std::int64_t>(field);
  } else if constexpr (std::is_convertible_v<const F&, Value>) {
    return field;
  } else if constexpr (std::is_same_v<F, Vec2>) {
    return detail::WriteNumbers(Vec4(field, 0, 0), 2);
  } else if constexpr (std::is_same_v<F, Vec3>) {
    return detail::WriteNumbers(Vec4(field, 0), 3);
  } else if constexpr (std::is_same_v<F, Color>) {
    return detail::WriteNumbers(field.ToVec4(), 4);
  } else if constexpr (requires { F::kKind; }) {
    return field.name;
  } else if constexpr (detail::kIs<F, std::optional>) {
    return field ? ToValue(*field) : Value();
  } else if constexpr (detail::Dictionary<F>) {
    Value map = Value::Map();
    for (const auto& [key, entry] : field) map.Set(ToValue(key).AsString(), ToValue(entry));
    return map;
  } else if constexpr (detail::Sequence<F>) {
    Value list = Value::List();
    for (const auto& entry : field) list.Append(ToValue(entry));
    return list;
  } else if constexpr (Described<F>) {
    return TypeOf<F>().Write(&field);
  } else {
    return {};
  }
}

// Reads a plain record, ignoring keys that it does not have. Throws DataError.
template <class F>
F FromValue(const Value& value) {
  F field{};
  Reader reader{.ignoreUnknownFields = true};
  ReadValue(field, value, reader);
  return field;
}

// Points a cloned field's references into the original at their copies.
template <class F>
void RelinkValue(F& field, const Remap& remap) {
  if constexpr (requires { field.Relink(remap); }) {
    field.Relink(remap);
  } else if constexpr (detail::kIs<F, Handle>) {
    const auto copy = remap.find(field.Lifetime().Get());
    if (copy != remap.end()) field = dynamic_cast<decltype(field.Get())>(copy->second);
  } else if constexpr (detail::kIs<F, std::optional>) {
    if (field) RelinkValue(*field, remap);
  } else if constexpr (detail::Dictionary<F>) {
    for (auto& entry : field) RelinkValue(entry.second, remap);
  } else if constexpr (detail::Sequence<F>) {
    for (auto& entry : field) RelinkValue(entry, remap);
  } else if constexpr (Described<F>) {
    TypeOf<F>().Relink(&field, remap);
  }
}

}  // namespace vorrak
