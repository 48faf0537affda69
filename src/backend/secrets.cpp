/*
 * Makes random values with libsodium, reduces texts to digests of one size for storing and
 * comparing, and puts passwords through the much slower Argon2id.
 */
#include "backend/secrets.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace vorrak::backend {
namespace {

using Digest = std::array<unsigned char, crypto_generichash_BYTES>;

std::string ToHex(const Digest& bytes) {
  // Two digits per byte and a closing zero: 32 bytes need 65 characters.
  std::array<char, 2 * sizeof(Digest) + 1> hex;
  return sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
}

Digest DigestOf(std::string_view text) {
  Digest digest;
  crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(text.data()),
                     text.size(), nullptr, 0);
  return digest;
}

}  // namespace

uint64_t SecureRandom() {
  uint64_t value = 0;
  randombytes_buf(&value, sizeof value);
  return value;
}

std::string NewSecret() {
  Digest bytes;
  randombytes_buf(bytes.data(), bytes.size());
  return ToHex(bytes);
}

std::string Fingerprint(std::string_view secret) {
  return ToHex(DigestOf(secret));
}

bool SameSecret(std::string_view one, std::string_view other) {
  // sodium_memcmp needs two inputs of equal length, which the digests are, however long the texts.
  return sodium_memcmp(DigestOf(one).data(), DigestOf(other).data(), sizeof(Digest)) == 0;
}

std::string HashPassword(std::string_view password, PasswordCost cost) {
  std::array<char, crypto_pwhash_STRBYTES> hash;
  if (crypto_pwhash_str_alg(hash.data(), password.data(), password.size(), cost.passes, cost.memoryBytes,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("not enough memory to hash a password");
  }
  // The hash is zero-terminated text that holds the algorithm, the salt and the cost, so
  // VerifyPassword needs only this string and the password.
  return hash.data();
}

bool VerifyPassword(std::string_view password, const std::string& hash) {
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace vorrak::backend
