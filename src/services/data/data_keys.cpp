/*
 * Looks up texts by key and parses them on request: the number and date lookups go through
 * FindText first, so a missing key yields an empty optional before any parser runs.
 */
#include "services/data/data_keys.h"

#include "engine/text.h"

namespace vorrak {

std::optional<std::string> FindText(const TextMap& data, const std::string& key) {
  const auto found = data.find(key);
  if (found == data.end()) return std::nullopt;
  return found->second;
}

std::optional<int> FindInt(const TextMap& data, const std::string& key) {
  const std::optional<std::string> text = FindText(data, key);
  return text ? ParseInt(*text) : std::nullopt;
}

std::optional<DateTime> FindDate(const TextMap& data, const std::string& key) {
  const std::optional<std::string> text = FindText(data, key);
  return text ? ParseDate(*text) : std::nullopt;
}

}  // namespace vorrak
