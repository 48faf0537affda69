/*
 * Reads settings from the environment, keeps one set of them for each world, and makes a token key
 * when a secret is present.
 */
#include "net/service_access.h"

#include <cstdlib>

#include "engine/world.h"

namespace vorrak {

std::string EnvironmentSetting(const char* name, std::string fallback) {
  const char* value = std::getenv(name);
  // getenv gives null for an unset variable, so the pointer is tested before its first character.
  if (value && *value) return value;
  return fallback;
}

ServiceAccess& ServiceAccess::Current() {
  return PerWorld<ServiceAccess>();
}

std::optional<TokenKey> ServiceAccess::KeyForTokens() const {
  if (tokenKey.empty()) return std::nullopt;
  return TokenKey::FromSecret(tokenKey);
}

}  // namespace vorrak
