#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vorrak::backend {

struct SocialIdentity {
  std::string id;
  std::vector<std::string> friendIds;
};

// A social network that vouches for its users' access tokens.
class SocialProvider {
 public:
  virtual ~SocialProvider() = default;

  // Nothing for a token that the network does not accept. May block; called from several threads.
  virtual std::optional<SocialIdentity> Verify(const std::string& token) const = 0;
};

// For development only: believes any token of the form "local:ID" or "local:ID:FRIEND,FRIEND".
class LocalSocialProvider : public SocialProvider {
 public:
  std::optional<SocialIdentity> Verify(const std::string& token) const override;
};

}  // namespace vorrak::backend
