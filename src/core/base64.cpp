/*
 * Converts between bytes and Base64 text with libsodium.
 */
#include "core/base64.h"

#include <sodium.h>

namespace vorrak {

std::string ToBase64(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return {};
  // The length includes a terminating zero, which pop_back removes below: 3 bytes need 5
  // characters here and leave 4.
  std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  text.pop_back();
  return text;
}

std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text) {
  // Decoded data is never longer than its text, so this is room enough; resize then cuts it to the
  // real length.
  std::vector<std::uint8_t> bytes(text.size());
  if (text.empty()) return bytes;
  std::size_t length = 0;
  if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0) {
    return std::nullopt;
  }
  bytes.resize(length);
  return bytes;
}

}  // namespace vorrak
