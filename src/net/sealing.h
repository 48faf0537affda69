// The few cryptographic steps that tokens and links are made of.
#pragma once

#include <optional>

#include "net/connect_token.h"
#include "net/wire.h"

namespace vorrak {

KeyBytes RandomKeyBytes();
// A keyed hash, so that one secret gives independent keys for different purposes.
KeyBytes DeriveKey(const KeyBytes& secret, ByteSpan purpose);

// Encrypts and authenticates. A key must never be used with the same number twice.
Bytes Seal(const KeyBytes& key, std::uint64_t number, ByteSpan plain);
// Nothing unless it was sealed with that key and number and has not been changed.
std::optional<Bytes> Unseal(const KeyBytes& key, std::uint64_t number, ByteSpan sealed);

}  // namespace vorrak
