// How scalars are read from the downloaded documents, in which every one is a JSON string. A text that
// does not convert gives the type's zero; the look-ups differ in what a missing key does.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "core/log.h"
#include "engine/data/value.h"
#include "engine/text.h"

namespace vorrak {

// These throw DataError for a value of any other kind, null included.
const std::string& StringOf(const Value& value);
const std::vector<Value>& ArrayOf(const Value& value);
const Value& ObjectAt(const Value& parent, std::string_view key);

template <class T>
T ChangeTypeOrDefault(const std::string& text) {
  if constexpr (std::is_same_v<T, std::string>) {
    return text;
  } else if constexpr (std::is_same_v<T, bool>) {
    return ParseBool(text).value_or(false);
  } else if constexpr (std::is_same_v<T, float>) {
    return ParseFloat(text).value_or(0);
  } else {
    const int number = ParseInt(text).value_or(0);
    return std::in_range<T>(number) ? static_cast<T>(number) : 0;
  }
}

// Throws DataError when the key is missing or holds no string.
template <class T>
T ParseRequired(const Value& record, std::string_view key) {
  return ChangeTypeOrDefault<T>(StringOf(record.At(key)));
}

// A missing key gives zero. Throws DataError when it holds no string.
template <class T>
T ParseUnitJson(const Value& record, std::string_view key) {
  return record.Find(key) ? ParseRequired<T>(record, key) : T{};
}

// A key that is missing or holds no string is logged as an error, and gives zero.
template <class T>
T ParseJsonAs(const Value& record, std::string_view key) {
  try {
    return ParseRequired<T>(record, key);
  } catch (const DataError& error) {
    Log::Error("ParseJsonAs Error {}: {}", key, error.what());
    return T{};
  }
}

template <class T>
T ParseEconomyJson(const Value& section, std::string_view key) {
  return ParseRequired<T>(section.At(key), "value");
}

template <class T>
T ParseWaveSetupJson(const Value& section, std::string_view key) {
  return ParseRequired<T>(section.At("values"), key);
}

}  // namespace vorrak
