/*
 * Packs a record as its kind followed by its fields as a nested stream, all in one Base64 text,
 * and unpacks it in that order.
 */
#include "content/records/wire_forms.h"

#include "core/base64.h"

namespace vorrak {

void WritePacked(BitStream& stream, std::string_view kind, const BitStream& fields) {
  stream.Write(ToBase64(BitStream::Of(kind, fields).Bytes()));
}

BitStream ReadPacked(BitStream& stream, std::string_view kind) {
  const auto bytes = FromBase64(stream.Read<std::string>());
  if (!bytes) throw WireError(fmt::format("{} is not valid Base64", kind));
  BitStream packed(*bytes);
  // Checked before the fields are taken out, so another record's bytes are never read as this
  // one's.
  if (packed.Read<std::string>() != kind) throw WireError(fmt::format("expected {}", kind));
  BitStream fields = packed.Read<BitStream>();
  RequireEnd(packed);
  return fields;
}

void RequireEnd(const BitStream& fields) {
  if (!fields.IsAtEnd()) throw WireError("a record has more fields than expected");
}

}  // namespace vorrak
