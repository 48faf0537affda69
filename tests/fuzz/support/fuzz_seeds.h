#pragma once

#include <vector>

#include "net/wire.h"

namespace vorrak {

// Inputs that each fuzz target makes with the program's own encoders, so that the fuzzer starts from
// what the program really reads.
std::vector<Bytes> FuzzSeeds();

// Puts a piece as FuzzInput::Piece takes it.
inline void AppendPiece(Bytes& input, ByteSpan piece) {
  input.push_back(static_cast<std::uint8_t>(piece.size() >> 8));
  input.push_back(static_cast<std::uint8_t>(piece.size()));
  input.insert(input.end(), piece.begin(), piece.end());
}

}  // namespace vorrak
