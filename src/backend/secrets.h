#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorrak::backend {

// From the system's secure source.
uint64_t SecureRandom();

// 256 random bits in hexadecimal: a login ticket or a recovery token.
std::string NewSecret();

// The form in which a secret that cannot be guessed is stored. Passwords need HashPassword.
std::string Fingerprint(std::string_view secret);

// Takes the same time wherever the two differ.
bool SameSecret(std::string_view one, std::string_view other);

// What one Argon2id hash costs. A stored hash records its own cost, so this may be raised at any time.
struct PasswordCost {
  uint64_t passes = 2;
  size_t memoryBytes = 64 << 20;
};

std::string HashPassword(std::string_view password, PasswordCost cost);
bool VerifyPassword(std::string_view password, const std::string& hash);

}  // namespace vorrak::backend
