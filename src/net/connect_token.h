// How a client proves who it is to a server that never talks to the backend about it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "engine/enum_names.h"

namespace vorrak {

using KeyBytes = std::array<std::uint8_t, 32>;

// The kind of server that a token opens.
enum class Audience { Lobby, Match, Cluster };
VORRAK_ENUM(Audience, Lobby, Match, Cluster)

// The key that the backend and the servers share. Clients never see it.
struct TokenKey {
  // `secret` is long random text from a setting or the environment.
  static TokenKey FromSecret(std::string_view secret);

  KeyBytes bytes{};
};

// What a client is given. It opens one link, once, and is a secret: keep it out of logs.
struct ConnectToken {
  static ConnectToken Issue(const TokenKey& key, std::string_view accountId, Audience audience,
                            DateTime expires);

  // For the backend's answer.
  std::string ToText() const;
  static std::optional<ConnectToken> FromText(std::string_view text);

  // The claims, which only a server can read.
  std::vector<std::uint8_t> sealed;
  // What the keys of the link are made from. It never travels on the link.
  KeyBytes linkSecret{};
};

// What a server finds inside a token.
struct TokenClaims {
  // Nothing for a token that was not issued with this key.
  static std::optional<TokenClaims> Open(const TokenKey& key, const std::vector<std::uint8_t>& sealed);

  std::string accountId;
  Audience audience = Audience::Lobby;
  DateTime expires;
  KeyBytes linkSecret{};
};

}  // namespace vorrak
