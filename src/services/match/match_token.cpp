/*
 * Hands out the match token source, or an empty one when logged out.
 */
#include "services/match/match_token.h"

#include "net/backend/backend_client.h"

namespace vorrak {

TokenSource MatchTokenSource() {
  if (!BackendClient::Current().IsLoggedIn()) return {};
  return BackendClient::Tokens(Audience::Match);
}

}  // namespace vorrak
