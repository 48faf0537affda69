// What the records' codecs share. A record lists its fields once, with std::tie, for both directions.
#pragma once

#include <string_view>
#include <tuple>

#include "engine/bit_stream.h"
#include "engine/enum_names.h"

namespace vorrak {

template <class... Fields>
void WriteFields(BitStream& stream, const std::tuple<Fields&...>& fields) {
  std::apply([&](const auto&... field) { (stream.Write(field), ...); }, fields);
}

// Also refuses a number that names no value of its enum.
template <class... Fields>
void ReadFields(BitStream& stream, const std::tuple<Fields&...>& fields) {
  const auto read = [&]<class Field>(Field& field) {
    stream.ReadInto(field);
    if constexpr (NamedEnum<Field>) {
      if (!ParseEnum<Field>(EnumName(field))) throw WireError("unknown enum value");
    }
  };
  std::apply([&](auto&... field) { (read(field), ...); }, fields);
}

// Writes `fields` as one Base64 text that also names the kind of record.
void WritePacked(BitStream& stream, std::string_view kind, const BitStream& fields);
// Throws WireError unless the next value is such a text, of that kind.
BitStream ReadPacked(BitStream& stream, std::string_view kind);
// Throws WireError when a record's fields were followed by anything.
void RequireEnd(const BitStream& fields);

}  // namespace vorrak
