#pragma once

#include <optional>
#include <string>

#include "net/connect_token.h"

namespace vorrak {

// The value of an environment variable, or `fallback` when it is unset or empty.
std::string EnvironmentSetting(const char* name, std::string fallback = "");

// Where this program finds the backend, and the secrets it holds. They start out as the environment has
// them (docs/running-servers.md). A player's client holds no secret.
struct ServiceAccess {
  static ServiceAccess& Current();

  // The key to host a lobby or a match with. Nothing when no secret is set.
  std::optional<TokenKey> KeyForTokens() const;

  std::string backendUrl = EnvironmentSetting("VORRAK_BACKEND_URL", "http://127.0.0.1:7000");
  // A PEM file to check HTTPS servers against, in place of the system's authorities.
  std::string trustedCertificates = EnvironmentSetting("VORRAK_TRUSTED_CERTIFICATES");
  std::string serverKey = EnvironmentSetting("VORRAK_SERVER_KEY");
  std::string tokenKey = EnvironmentSetting("VORRAK_TOKEN_KEY");
  std::string clusterKey = EnvironmentSetting("VORRAK_CLUSTER_KEY");
};

}  // namespace vorrak
