/*
 * Shortens and searches text by way of decoded characters and lower-cased copies.
 */
#include "core/text_helpers.h"

#include "engine/text.h"

namespace vorrak {

std::string Truncate(std::string_view text, std::size_t maxLength) {
  const std::u32string characters = DecodeUtf8(text);
  // Text that already fits comes back byte for byte, without being encoded again.
  return characters.size() <= maxLength ? std::string(text) : EncodeUtf8(characters.substr(0, maxLength));
}

bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
  return Contains(ToLower(text), ToLower(part));
}

}  // namespace vorrak
