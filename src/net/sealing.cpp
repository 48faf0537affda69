/*
 * Makes random keys, derives keys from a secret, and seals and unseals bytes with libsodium's
 * ChaCha20-Poly1305. The message number becomes the nonce, so both sides must agree on it, as it
 * is not part of the sealed bytes.
 */
#include "net/sealing.h"

#include <sodium.h>

#include <stdexcept>

namespace vorrak {
namespace {

constexpr std::size_t kSealSize = crypto_aead_chacha20poly1305_ietf_ABYTES;

using Nonce = std::array<std::uint8_t, crypto_aead_chacha20poly1305_ietf_NPUBBYTES>;

void RequireSodium() {
  // Runs once, on first use. sodium_init returns 1 when the library was already started, which
  // also counts as ready.
  static const bool kIsReady = sodium_init() >= 0;
  if (!kIsReady) throw std::runtime_error("libsodium could not start");
}

Nonce NonceOf(std::uint64_t number) {
  Nonce nonce{};
  // Lowest byte first whatever the machine's byte order, so 0x0102 gives 02 01. The last four of
  // the twelve bytes stay zero.
  for (std::size_t i = 0; i < sizeof number; ++i) nonce[i] = static_cast<std::uint8_t>(number >> 8 * i);
  return nonce;
}

}  // namespace

KeyBytes RandomKeyBytes() {
  RequireSodium();
  KeyBytes bytes;
  randombytes_buf(bytes.data(), bytes.size());
  return bytes;
}

KeyBytes DeriveKey(const KeyBytes& secret, ByteSpan purpose) {
  RequireSodium();
  KeyBytes key;
  crypto_generichash(key.data(), key.size(), purpose.data(), purpose.size(), secret.data(), secret.size());
  return key;
}

Bytes Seal(const KeyBytes& key, std::uint64_t number, ByteSpan plain) {
  Bytes sealed(plain.size() + kSealSize);
  crypto_aead_chacha20poly1305_ietf_encrypt(sealed.data(), nullptr, plain.data(), plain.size(), nullptr, 0,
                                            nullptr, NonceOf(number).data(), key.data());
  return sealed;
}

std::optional<Bytes> Unseal(const KeyBytes& key, std::uint64_t number, ByteSpan sealed) {
  // Without this check the subtraction below would wrap around and ask for a huge buffer.
  if (sealed.size() < kSealSize) return std::nullopt;
  Bytes plain(sealed.size() - kSealSize);
  if (crypto_aead_chacha20poly1305_ietf_decrypt(plain.data(), nullptr, nullptr, sealed.data(), sealed.size(),
                                                nullptr, 0, NonceOf(number).data(), key.data()) != 0) {
    return std::nullopt;
  }
  return plain;
}

}  // namespace vorrak
