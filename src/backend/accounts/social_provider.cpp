/*
 * Splits a token such as "local:ann:bob,cy" into the id "ann" and the friends "bob" and "cy",
 * without asking any network.
 */
#include "backend/accounts/social_provider.h"

#include <sstream>

namespace vorrak::backend {

std::optional<SocialIdentity> LocalSocialProvider::Verify(const std::string& token) const {
  std::istringstream parts(token);
  std::string scheme;
  SocialIdentity identity;
  std::getline(parts, scheme, ':');
  std::getline(parts, identity.id, ':');
  if (scheme != "local" || identity.id.empty()) return std::nullopt;
  // For "local:ann" nothing is left to read, so the friend list stays empty.
  for (std::string id; std::getline(parts, id, ',');) identity.friendIds.push_back(id);
  return identity;
}

}  // namespace vorrak::backend
