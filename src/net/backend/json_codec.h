// The JSON form of the backend's records, for both ends of the wire. A record is a struct with
// BOOST_DESCRIBE_STRUCT. A field that is left out or null keeps its default, and an absent optional is left
// out.
#pragma once

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <optional>

#include "engine/clock.h"
#include "engine/data/value.h"
#include "engine/enum_names.h"
#include "net/backend/records.h"

namespace vorrak::backend {

// A value of the wrong kind or range.
class FieldError : public DataError {
 public:
  FieldError(std::string path, const std::string& problem);

  std::string field;  // "items.3.prices"
  std::string problem;
};

// Says what Read does with a JSON member that matches no field of the record. The choice is handed
// down to nested records.
enum class UnknownFields { Ignore, Refuse };

namespace codec {

// Calls `visit` with a descriptor of each public member, holding its `name` and `pointer`. Only
// members named in BOOST_DESCRIBE_STRUCT are visited, so a field missing there is neither read nor
// written; LoginWithSocial keeps `onlyIfCreated` off the wire this way.
template <class T, class Visit>
void ForEachField(Visit visit) {
  boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_public>>(visit);
}

template <class T>
concept Optional = std::is_same_v<T, std::optional<typename T::value_type>>;
template <class T>
concept List = std::is_same_v<T, std::vector<typename T::value_type>>;
template <class T>
concept Map = requires { typename T::mapped_type; };

void ReadScalar(bool& field, const Value& value);
void ReadScalar(int& field, const Value& value);
void ReadScalar(std::string& field, const Value& value);
void ReadScalar(UtcSeconds& field, const Value& value);
void RequireKind(const Value& value, Value::Kind kind, const char* name);
// Throws the FieldError being handled again, with `step` in front of its path.
[[noreturn]] void RethrowWithin(const std::string& step, const FieldError& error);

// Declared ahead because Read and ReadWithin call each other for nested values.
template <class T>
void Read(T& field, const Value& value, UnknownFields unknown);

// Reads a value that lies one step deeper, and puts that step in front of the path of any
// FieldError.
template <class T>
void ReadWithin(const std::string& step, T& field, const Value& value, UnknownFields unknown) {
  try {
    Read(field, value, unknown);
  } catch (const FieldError& error) {
    RethrowWithin(step, error);
  }
}

template <class T>
void Read(T& field, const Value& value, UnknownFields unknown) {
  // The ReadScalar overloads take non-const references, so only their exact types match; enums,
  // containers and records fall through to the branches below.
  if constexpr (requires { ReadScalar(field, value); }) {
    ReadScalar(field, value);
  } else if constexpr (std::is_enum_v<T>) {
    RequireKind(value, Value::Kind::String, "a text");
    const std::optional<T> named = ParseEnum<T>(value.AsString());
    if (!named) throw FieldError("", "is not one of the allowed names");
    field = *named;
  } else if constexpr (Optional<T>) {
    // The record branch skips a null member, so its optional stays absent and never gets here.
    Read(field.emplace(), value, unknown);
  } else if constexpr (List<T>) {
    RequireKind(value, Value::Kind::List, "a list");
    for (const Value& item : value.Items()) {
      // Taken before emplace_back grows the list, so the first item is "0". Unlike a record's
      // member, a null item is not skipped but handed to Read.
      const std::string index = std::to_string(field.size());
      ReadWithin(index, field.emplace_back(), item, unknown);
    }
  } else if constexpr (Map<T>) {
    RequireKind(value, Value::Kind::Map, "an object");
    for (const Value::Member& member : value.Members()) {
      std::string key;
      // Keys must meet the same UTF-8 and NUL rules as texts. This runs outside ReadWithin, so the
      // error names the map and not the key.
      ReadScalar(key, Value(member.key));
      ReadWithin(key, field[key], member.value, unknown);
    }
  } else {
    RequireKind(value, Value::Kind::Map, "an object");
    for (const Value::Member& member : value.Members()) {
      bool known = false;
      ForEachField<T>([&](auto described) {
        // Ends the visit of this one field only; the loop over the fields goes on.
        if (member.key != described.name) return;
        known = true;
        // A null still counts as known, so Refuse accepts it and the field keeps its default.
        if (!member.value.IsNull()) ReadWithin(member.key, field.*described.pointer, member.value, unknown);
      });
      if (!known && unknown == UnknownFields::Refuse) throw FieldError(member.key, "is not a known field");
    }
  }
}

template <class T>
Value Write(const T& field) {
  // Dates and enums have text forms of their own, so they are picked before the general conversion
  // to Value.
  if constexpr (std::is_same_v<T, UtcSeconds>) {
    return DateText(field);
  } else if constexpr (std::is_enum_v<T>) {
    return EnumName(field);
  } else if constexpr (std::is_convertible_v<T, Value>) {
    return field;
  } else if constexpr (Optional<T>) {
    // An absent optional turns into a null, which the record branch drops; inside a list or a map
    // it would stay as a null.
    return field ? Write(*field) : Value();
  } else if constexpr (List<T>) {
    Value list = Value::List();
    for (const auto& item : field) list.Append(Write(item));
    return list;
  } else {
    std::vector<Value::Member> members;
    if constexpr (Map<T>) {
      for (const auto& [key, entry] : field) members.push_back({key, Write(entry)});
    } else {
      ForEachField<T>([&](auto described) {
        Value member = Write(field.*described.pointer);
        if (!member.IsNull()) members.push_back({described.name, std::move(member)});
      });
    }
    return Value::Map(std::move(members));
  }
}

}  // namespace codec

template <class T>
std::string EncodeJson(const T& record) {
  // A record without fields, such as GetInventory, is written as an empty object.
  return codec::Write(record).ToJson();
}

// Throws DataError for a text that is no JSON, and FieldError for one that is no `T`.
template <class T>
T DecodeJson(std::string_view json, UnknownFields unknown = UnknownFields::Ignore) {
  // Value-initialised, so whatever the JSON leaves out has the default of its struct. Error read
  // from `{}` therefore has code 0, which BackendCaller::Conclude checks for.
  T record{};
  codec::Read(record, Value::ParseJson(json), unknown);
  return record;
}

}  // namespace vorrak::backend
