/*
 * Converts integer lists and string-keyed maps to and from the bit stream and JSON. On the wire a
 * 32-bit count comes first and the elements follow, so each reader must mirror its writer exactly.
 * Reading JSON is strict: the text must be an object, its own keys must be unique and each value
 * must have the expected type.
 */
#include "core/codecs.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/data/value.h"

namespace vorrak {
namespace {

// Every element takes a byte at the least, so no honest count is larger than what is left.
std::size_t ReadCount(BitStream& stream) {
  const std::int32_t count = stream.Read<std::int32_t>();
  // Checked before the callers size a container by it, so a corrupt count cannot cause a huge
  // allocation. With 8 bytes left, a count of 9 is refused. The sign is tested first, because the
  // cast would turn a negative count into a very large one.
  if (count < 0 || static_cast<std::size_t>(count) > stream.BytesRemaining()) {
    throw WireError("a count of " + std::to_string(count) + " is more than the stream holds");
  }
  return static_cast<std::size_t>(count);
}

// Entries go out in the map's own order: sorted by key for std::map, as inserted for OrderedMap.
// Equal contents can therefore give different bytes.
template <class Map>
void WriteEntries(BitStream& stream, const Map& map) {
  stream.Write(static_cast<std::int32_t>(map.size()));
  for (const auto& [key, value] : map) {
    stream.Write(key);
    stream.Write(value);
  }
}

template <class Map>
std::string JsonObjectOf(const Map& map) {
  Value object = Value::Map();
  for (const auto& [key, value] : map) object.Members().push_back({key, Value(value)});
  return object.ToJson();
}

std::int32_t TruncatedToInt32(const Value& number) {
  using Limits = std::numeric_limits<std::int32_t>;
  const double truncated = std::trunc(number.AsDouble());
  // Must precede the clamp and the cast: NaN passes through std::clamp, and casting it to an
  // integer is undefined.
  if (!std::isfinite(truncated)) number.Fail("is not a finite number");
  // Rounds toward zero and then saturates: 2.9 gives 2, -2.9 gives -2, and 3000000000 gives
  // 2147483647.
  return static_cast<std::int32_t>(std::clamp<double>(truncated, Limits::min(), Limits::max()));
}

// The value tree keeps one of two equal keys, so repeats are looked for in the text itself.
void RefuseRepeatedKeys(std::string_view json) {
  std::vector<std::string> keys;
  const nlohmann::json::parser_callback_t look = [&keys](int depth, nlohmann::json::parse_event_t event,
                                                         nlohmann::json& parsed) {
    // Depth 1 is the outermost object, so nested objects may reuse its keys. Returning true tells
    // the parser to keep the element and go on.
    if (event != nlohmann::json::parse_event_t::key || depth != 1) return true;
    std::string key = parsed.get<std::string>();
    if (std::ranges::find(keys, key) != keys.end())
      throw DataError("JSON: the key \"" + key + "\" comes twice");
    keys.push_back(std::move(key));
    return true;
  };
  (void)nlohmann::json::parse(json, look, false);
}

// ParseJson runs first so that it judges malformed text; the scan for repeats parses with
// exceptions turned off and would not report it.
template <class Entry, class Take>
OrderedMap<Entry> FromObject(std::string_view json, Take take) {
  const Value object = Value::ParseJson(json);
  if (!object.IsMap()) object.Fail("is not a JSON object");
  RefuseRepeatedKeys(json);
  OrderedMap<Entry> entries;
  for (const Value::Member& member : object.Members()) entries.emplace_back(member.key, take(member.value));
  return entries;
}

}  // namespace

void WriteIntList(BitStream& stream, const IntList& list) {
  stream.Write(static_cast<std::int32_t>(list.size()));
  for (const std::int32_t element : list) stream.Write(element);
}

IntList ReadIntList(BitStream& stream) {
  IntList list(ReadCount(stream));
  for (std::int32_t& element : list) element = stream.Read<std::int32_t>();
  return list;
}

void WriteIntMap(BitStream& stream, const OrderedMap<std::int32_t>& map) {
  WriteEntries(stream, map);
}

void WriteIntMap(BitStream& stream, const std::map<std::string, std::int32_t>& map) {
  WriteEntries(stream, map);
}

OrderedMap<std::int32_t> ReadIntMap(BitStream& stream) {
  // Sized up front and filled in place, key before value as WriteEntries sends them. The order of
  // the wire is kept.
  OrderedMap<std::int32_t> map(ReadCount(stream));
  for (auto& [key, value] : map) {
    key = stream.Read<std::string>();
    value = stream.Read<std::int32_t>();
  }
  return map;
}

std::string ToJsonObject(const OrderedMap<std::string>& map) {
  return JsonObjectOf(map);
}

std::string ToJsonObject(const std::map<std::string, std::string>& map) {
  return JsonObjectOf(map);
}

std::string ToJsonObject(const OrderedMap<std::int32_t>& map) {
  return JsonObjectOf(map);
}

std::string ToJsonObject(const std::map<std::string, std::int32_t>& map) {
  return JsonObjectOf(map);
}

OrderedMap<std::string> TextMapFromJson(std::string_view json) {
  return FromObject<std::string>(json, [](const Value& value) {
    // Values are not converted: the number 5 is refused, not read as "5".
    if (!value.IsString()) value.Fail("is not a string");
    return value.AsString();
  });
}

OrderedMap<std::int32_t> IntMapFromJson(std::string_view json) {
  return FromObject<std::int32_t>(json, [](const Value& value) {
    // Numbers in quotes are refused, while fractions are accepted and cut, so 7.9 becomes 7.
    if (!value.IsNumber()) value.Fail("is not a number");
    return TruncatedToInt32(value);
  });
}

}  // namespace vorrak
