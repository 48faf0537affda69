// Untagged bytes, for the framing around a call's typed arguments.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/bit_stream.h"

namespace vorrak {

using Bytes = std::vector<std::uint8_t>;
using ByteSpan = std::span<const std::uint8_t>;

class WireWriter {
 public:
  template <class Kind>
  WireWriter& Tag(Kind kind) {
    bytes.push_back(static_cast<std::uint8_t>(kind));
    return *this;
  }
  // Shorter for smaller numbers.
  WireWriter& Number(std::uint64_t number);
  WireWriter& Word(std::uint32_t word);
  // To the microsecond.
  WireWriter& Duration(double seconds);
  WireWriter& Raw(ByteSpan raw);

  Bytes bytes;
};

// Throws WireError when asked for more than there is.
class WireReader {
 public:
  explicit WireReader(ByteSpan bytes) : rest(bytes) {}

  template <class Kind>
  Kind Tag() {
    return static_cast<Kind>(Raw(1)[0]);
  }
  std::uint64_t Number();
  std::uint32_t Word();
  double Duration();
  ByteSpan Raw(std::size_t count);
  void RawInto(std::span<std::uint8_t> into);
  ByteSpan Rest() { return Raw(rest.size()); }
  bool IsAtEnd() const { return rest.empty(); }

 private:
  ByteSpan rest;
};

}  // namespace vorrak
