/*
 * Searches an enum's entry table for a name or a value, for the templates of the header; the first
 * match wins.
 */
#include "engine/enum_names.h"

#include "engine/text.h"

namespace vorrak::detail {

std::string EnumName(std::span<const EnumEntry> entries, std::int64_t value) {
  for (const EnumEntry& entry : entries) {
    if (entry.value == value) return std::string(entry.name);
  }
  // Flags 1 and 2 combined give "3" unless 3 has a name; ParseEnum does not read that back.
  return std::to_string(value);
}

std::optional<std::int64_t> ParseEnum(std::span<const EnumEntry> entries, std::string_view name,
                                      bool ignoreCase) {
  for (const EnumEntry& entry : entries) {
    if (ignoreCase ? EqualsIgnoreCase(entry.name, name) : entry.name == name) return entry.value;
  }
  return std::nullopt;
}

}  // namespace vorrak::detail
