// Codecs for integer lists and text-keyed maps, on the bit stream and as JSON objects. No record is sent in
// these forms yet; they are here for the ones that will be.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/bit_stream.h"

namespace vorrak {

using IntList = std::vector<std::int32_t>;
// Entries in the order in which they were added. A std::map of the same pairs is the sorted kind.
template <class Value>
using OrderedMap = std::vector<std::pair<std::string, Value>>;

// The count as a 32-bit integer, then each element.
void WriteIntList(BitStream& stream, const IntList& list);
// Throws WireError for a count that the stream cannot hold.
IntList ReadIntList(BitStream& stream);

// The count, then each key as a text and its value as a 32-bit integer, in the map's order.
void WriteIntMap(BitStream& stream, const OrderedMap<std::int32_t>& map);
void WriteIntMap(BitStream& stream, const std::map<std::string, std::int32_t>& map);
OrderedMap<std::int32_t> ReadIntMap(BitStream& stream);

// One JSON object, a property for each entry in the map's order, whose value is a string or a number.
std::string ToJsonObject(const OrderedMap<std::string>& map);
std::string ToJsonObject(const std::map<std::string, std::string>& map);
std::string ToJsonObject(const OrderedMap<std::int32_t>& map);
std::string ToJsonObject(const std::map<std::string, std::int32_t>& map);

// These throw DataError for anything but an object of such values, and for a key that comes twice. A number
// is truncated toward zero, and then to what 32 bits hold.
OrderedMap<std::string> TextMapFromJson(std::string_view json);
OrderedMap<std::int32_t> IntMapFromJson(std::string_view json);

// A copy without the element at `index`. Throws std::out_of_range outside the list.
template <class T>
std::vector<T> RemoveAt(const std::vector<T>& source, std::size_t index) {
  if (index >= source.size()) throw std::out_of_range("RemoveAt: the index lies outside the list");
  std::vector<T> rest;
  rest.reserve(source.size() - 1);
  rest.insert(rest.end(), source.begin(), source.begin() + static_cast<std::ptrdiff_t>(index));
  rest.insert(rest.end(), source.begin() + static_cast<std::ptrdiff_t>(index) + 1, source.end());
  return rest;
}

}  // namespace vorrak
