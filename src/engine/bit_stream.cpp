/*
 * Writes values as a tag byte followed by their content, and reads them back in the same order.
 * Integers, ids, lengths and counts go through PutNumber and TakeNumber, floats and vectors
 * through PutRaw and TakeRaw, and text and nested streams through blocks with a length in front.
 * Reading moves `position` along through TakeBytes, the one place that checks for the end of the
 * message. Writing appends to `bytes` and leaves `position` alone.
 */
#include "engine/bit_stream.h"

#include <bit>
#include <cstring>
#include <limits>

#include "engine/logging.h"

namespace vorrak {

// Concerns what PutRaw copies. PutNumber builds its bytes by shifting, which gives the same result
// in any byte order.
static_assert(std::endian::native == std::endian::little, "Floats are sent as they lie in memory");

// These values go into the message itself, so both ends must agree on them. A tag inserted in the
// middle would renumber those after it.
enum class BitStream::Tag : std::uint8_t {
  Bool = 1,
  Int8,
  UInt8,
  Int16,
  Int32,
  Int64,
  Float,
  Double,
  Text,
  Vector,
  Rotation,
  Peer,
  View,
  Stream,
  Count,
};

// Seven bits to a byte, with the sign in the lowest bit, so that small numbers are short.
void BitStream::PutNumber(Tag tag, std::int64_t number) {
  bytes.push_back(static_cast<std::uint8_t>(tag));
  // The shift by 63 gives all ones for a negative number and zero otherwise, so 3 becomes 6 and -3
  // becomes 5.
  std::uint64_t bits = static_cast<std::uint64_t>(number) << 1 ^ static_cast<std::uint64_t>(number >> 63);
  // A set top bit means that more bytes follow. 300 becomes 600 above and is sent as 0xD8 0x04.
  for (; bits >= 0x80; bits >>= 7) bytes.push_back(static_cast<std::uint8_t>(bits | 0x80));
  bytes.push_back(static_cast<std::uint8_t>(bits));
}

template <class Integer>
Integer BitStream::TakeNumber(Tag tag) {
  Expect(tag);
  std::uint64_t bits = 0;
  for (int shift = 0;; shift += 7) {
    // Ten groups of seven bits, at shifts 0 to 63, are enough for 64 bits. An eleventh would shift
    // by more than the width of the type.
    if (shift > 63) throw WireError("a number is too long");
    const std::uint8_t byte = TakeBytes(1)[0];
    bits |= std::uint64_t{byte & 0x7Fu} << shift;
    if (byte < 0x80) break;
  }
  // Undoes the folding of the sign: 5 is odd, so 5 >> 1 = 2 has all its bits flipped and gives -3.
  const auto number = static_cast<std::int64_t>(bits >> 1 ^ (0 - (bits & 1)));
  // The tag does not bound the number, so this does. For bool the range is 0 to 1.
  if (number < std::numeric_limits<Integer>::min() || number > std::numeric_limits<Integer>::max()) {
    throw WireError("a number is out of range");
  }
  return static_cast<Integer>(number);
}

void BitStream::PutRaw(Tag tag, const void* data, std::size_t size) {
  bytes.push_back(static_cast<std::uint8_t>(tag));
  const auto* first = static_cast<const std::uint8_t*>(data);
  bytes.insert(bytes.end(), first, first + size);
}

void BitStream::TakeRaw(Tag tag, void* data, std::size_t size) {
  Expect(tag);
  std::memcpy(data, TakeBytes(size).data(), size);
}

void BitStream::PutBlock(Tag tag, std::span<const std::uint8_t> block) {
  PutNumber(tag, static_cast<std::int64_t>(block.size()));
  bytes.insert(bytes.end(), block.begin(), block.end());
}

std::span<const std::uint8_t> BitStream::TakeBlock(Tag tag) {
  // Reading the length as 32 bits without a sign turns away a negative one before it could become
  // a huge size.
  return TakeBytes(TakeNumber<std::uint32_t>(tag));
}

std::span<const std::uint8_t> BitStream::TakeBytes(std::size_t count) {
  // Compares with what is left, since adding `count` to `position` first could overflow. On
  // failure `position` has not moved.
  if (count > BytesRemaining()) throw WireError("the message is cut short");
  position += count;
  // The span looks into `bytes`, so it must be used or copied before anything more is written to
  // this stream.
  return std::span(bytes).subspan(position - count, count);
}

void BitStream::Expect(Tag tag) {
  // The tag is used up even when it is the wrong one, so a failed read cannot simply be tried
  // again as another type.
  const int found = TakeBytes(1)[0];
  const int wanted = static_cast<int>(tag);
  if (found != wanted) throw WireError(fmt::format("a value has type {} in place of {}", found, wanted));
}

void BitStream::PutCount(std::size_t count) {
  PutNumber(Tag::Count, static_cast<std::int64_t>(count));
}

std::size_t BitStream::TakeCount() {
  const std::size_t count = TakeNumber<std::uint32_t>(Tag::Count);
  // Bounds the loop that fills a vector. It relies on each element taking at least one byte, so a
  // record that writes nothing cannot be sent in a list.
  if (count > BytesRemaining()) throw WireError("a list is longer than its message");
  return count;
}

// clang-format off
void BitStream::Put(bool value) { PutNumber(Tag::Bool, value); }
void BitStream::Put(std::int8_t value) { PutNumber(Tag::Int8, value); }
void BitStream::Put(std::uint8_t value) { PutNumber(Tag::UInt8, value); }
void BitStream::Put(std::int16_t value) { PutNumber(Tag::Int16, value); }
void BitStream::Put(std::int32_t value) { PutNumber(Tag::Int32, value); }
void BitStream::Put(std::int64_t value) { PutNumber(Tag::Int64, value); }
void BitStream::Put(float value) { PutRaw(Tag::Float, &value, sizeof value); }
void BitStream::Put(double value) { PutRaw(Tag::Double, &value, sizeof value); }
void BitStream::Put(const Vec3& value) { PutRaw(Tag::Vector, &value, sizeof value); }
void BitStream::Put(const Quat& value) { PutRaw(Tag::Rotation, &value, sizeof value); }
void BitStream::Put(Peer value) { PutNumber(Tag::Peer, value.id); }
void BitStream::Put(ViewId value) { PutNumber(Tag::View, value.id); }
// Sends the nested stream whole, however far it has been read. The copy made on the other end
// starts at its beginning.
void BitStream::Put(const BitStream& value) { PutBlock(Tag::Stream, value.bytes); }

void BitStream::Take(bool& value) { value = TakeNumber<bool>(Tag::Bool); }
void BitStream::Take(std::int8_t& value) { value = TakeNumber<std::int8_t>(Tag::Int8); }
void BitStream::Take(std::uint8_t& value) { value = TakeNumber<std::uint8_t>(Tag::UInt8); }
void BitStream::Take(std::int16_t& value) { value = TakeNumber<std::int16_t>(Tag::Int16); }
void BitStream::Take(std::int32_t& value) { value = TakeNumber<std::int32_t>(Tag::Int32); }
void BitStream::Take(std::int64_t& value) { value = TakeNumber<std::int64_t>(Tag::Int64); }
void BitStream::Take(float& value) { TakeRaw(Tag::Float, &value, sizeof value); }
void BitStream::Take(double& value) { TakeRaw(Tag::Double, &value, sizeof value); }
void BitStream::Take(Vec3& value) { TakeRaw(Tag::Vector, &value, sizeof value); }
void BitStream::Take(Quat& value) { TakeRaw(Tag::Rotation, &value, sizeof value); }
void BitStream::Take(Peer& value) { value.id = TakeNumber<std::int32_t>(Tag::Peer); }
void BitStream::Take(ViewId& value) { value.id = TakeNumber<std::int32_t>(Tag::View); }
void BitStream::Take(BitStream& value) { value = BitStream(TakeBlock(Tag::Stream)); }
// clang-format on

void BitStream::Put(std::string_view value) {
  PutBlock(Tag::Text, {reinterpret_cast<const std::uint8_t*>(value.data()), value.size()});
}

void BitStream::Take(std::string& value) {
  const std::span<const std::uint8_t> block = TakeBlock(Tag::Text);
  // Copies by length, so text may hold zero bytes and outlives the stream.
  value.assign(block.begin(), block.end());
}

}  // namespace vorrak
