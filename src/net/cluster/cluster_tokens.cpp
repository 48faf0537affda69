#include "net/cluster/cluster_tokens.h"

namespace vorrak {

TokenSource ClusterTokens(std::string key, std::string name) {
  return [key = std::move(key), name = std::move(name)](const Callback<std::optional<ConnectToken>>& answer) {
    constexpr std::chrono::minutes kLifetime(1);
    if (key.empty()) return answer(std::nullopt);
    answer(
        ConnectToken::Issue(TokenKey::FromSecret(key), name, Audience::Cluster, Time::UtcNow() + kLifetime));
  };
}

}  // namespace vorrak
