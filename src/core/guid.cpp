/*
 * Draws sixteen random bytes from libsodium and renders them as hex or base64 text.
 */
#include "core/guid.h"

#include <fmt/format.h>
#include <sodium.h>

#include <stdexcept>

#include "core/base64.h"

namespace vorrak {

Guid Guid::New() {
  // A repeated call returns 1, so only a negative result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("No source of random bytes is available");
  Guid guid;
  randombytes_buf(guid.bytes.data(), guid.bytes.size());
  // The bits that mark a random (version 4) identifier.
  guid.bytes[6] = (guid.bytes[6] & 0x0F) | 0x40;
  guid.bytes[8] = (guid.bytes[8] & 0x3F) | 0x80;
  return guid;
}

std::string Guid::ToString() const {
  std::string text = fmt::format("{:02x}", fmt::join(bytes, ""));
  // Each position counts the dashes already inserted, hence the ascending order: 13 is 8 + 1 + 4.
  for (std::size_t position : {8, 13, 18, 23}) text.insert(position, 1, '-');
  return text;
}

std::string Guid::ToBase64() const {
  return vorrak::ToBase64(bytes);
}

}  // namespace vorrak
