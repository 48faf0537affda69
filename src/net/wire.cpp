/*
 * Packs integers, durations and raw bytes into a growing buffer and takes them back off the front
 * of a shrinking view. The stream does not record a value's kind, so a reader has to ask for
 * values in the order they were written. Every read goes through WireReader::Raw, whose single
 * length check covers them all.
 */
#include "net/wire.h"

#include <algorithm>
#include <cmath>

namespace vorrak {
namespace {

constexpr std::uint8_t kMoreFollows = 0x80;
constexpr double kMicroseconds = 1e6;

}  // namespace

WireWriter& WireWriter::Number(std::uint64_t number) {
  // Low seven bits go first, with the top bit set while more follow: 300 becomes 0xAC 0x02.
  for (; number >= kMoreFollows; number >>= 7)
    bytes.push_back(static_cast<std::uint8_t>(number) | kMoreFollows);
  bytes.push_back(static_cast<std::uint8_t>(number));
  return *this;
}

WireWriter& WireWriter::Word(std::uint32_t word) {
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(word >> shift));
  return *this;
}

WireWriter& WireWriter::Duration(double seconds) {
  return Number(static_cast<std::uint64_t>(std::llround(seconds * kMicroseconds)));
}

WireWriter& WireWriter::Raw(ByteSpan raw) {
  bytes.insert(bytes.end(), raw.begin(), raw.end());
  return *this;
}

std::uint64_t WireReader::Number() {
  std::uint64_t number = 0;
  // Shifts run from 0 to 63, so ten bytes at most; a tenth with its top bit set ends in the throw.
  for (int shift = 0; shift < 64; shift += 7) {
    const std::uint8_t byte = Raw(1)[0];
    number |= static_cast<std::uint64_t>(byte & ~kMoreFollows) << shift;
    if (!(byte & kMoreFollows)) return number;
  }
  throw WireError("a number is too long");
}

std::uint32_t WireReader::Word() {
  std::uint32_t word = 0;
  for (int shift = 0; shift < 32; shift += 8) word |= static_cast<std::uint32_t>(Raw(1)[0]) << shift;
  return word;
}

double WireReader::Duration() {
  return static_cast<double>(Number()) / kMicroseconds;
}

ByteSpan WireReader::Raw(std::size_t count) {
  if (count > rest.size()) throw WireError("the message is truncated");
  // A view into the caller's bytes, not a copy, so it lives no longer than they do.
  const ByteSpan taken = rest.first(count);
  rest = rest.subspan(count);
  return taken;
}

void WireReader::RawInto(std::span<std::uint8_t> into) {
  std::ranges::copy(Raw(into.size()), into.begin());
}

}  // namespace vorrak
