/*
 * Plays a social network on a single device, with the member's id and the login state kept in the
 * preferences. Requests are answered through After rather than inside the call, as the interface
 * promises. Login answers carry no result; the access token, empty unless logged in, shows how a
 * login went.
 */
#include "services/social/social_network.h"

#include <fmt/ranges.h>

#include "core/prefs.h"
#include "engine/engine.h"
#include "engine/random.h"

namespace vorrak {
namespace {

// The backend's local provider believes "local:ID" and "local:ID:FRIEND,FRIEND".
constexpr auto kTokenPrefix = "local:";
// This device's member of the network, made at its first login and kept.
constexpr auto kMemberKey = "LocalSocialMember";
constexpr auto kLoggedInKey = "LocalSocialLoggedIn";
constexpr int kMemberDigits = 16;
constexpr int kHexDigits = 16;

// Gives "member" and 16 random hex digits, 22 characters in all. The random index must stay below
// 16 to pick a digit.
std::string NewMemberId() {
  std::string id = "member";
  for (int digit = 0; digit < kMemberDigits; ++digit) {
    id += "0123456789abcdef"[Random::Shared().Next(kHexDigits)];
  }
  return id;
}

}  // namespace

VORRAK_TYPE(LocalSocialNetwork);

void LocalSocialNetwork::Describe(Type<LocalSocialNetwork>& type) {
  type.Field("refusesLogin", &LocalSocialNetwork::refusesLogin)
      .Field("friends", &LocalSocialNetwork::friends);
}

void LocalSocialNetwork::Initialize(Callback<> finished) {
  After(0, [finished] { finished(); });
}

void LocalSocialNetwork::LogIn(std::vector<std::string>, Callback<> answered) {
  After(0, [this, answered] {
    if (!refusesLogin) {
      // The id is made once and LogOut leaves it alone, so a later login is the same member again.
      if (!Prefs::Has(kMemberKey)) Prefs::SetString(kMemberKey, NewMemberId());
      Prefs::SetBool(kLoggedInKey, true);
    }
    // Also called after a refusal, so that the caller is not left waiting.
    answered();
  });
}

void LocalSocialNetwork::LogOut() {
  Prefs::SetBool(kLoggedInKey, false);
}

std::string LocalSocialNetwork::AccessToken() const {
  if (!Prefs::GetBool(kLoggedInKey)) return {};
  std::string token = kTokenPrefix + Prefs::GetString(kMemberKey);
  // For the member "m1" with friends "a" and "b" the token is "local:m1:a,b"; without friends it
  // ends after "m1".
  if (!friends.empty()) token += ":" + fmt::format("{}", fmt::join(friends, ","));
  return token;
}

void LocalSocialNetwork::Invite(std::string, std::string, Callback<InvitationAnswer> answered) {
  After(0, [this, answered] {
    InvitationAnswer answer;
    // Three outcomes: an error when logged out, an entirely empty answer when there are no
    // friends, and otherwise a request id with every friend as recipient.
    if (AccessToken().empty()) {
      answer.error = "Not logged in";
    } else if (!friends.empty()) {
      answer.requestId = fmt::format("request{}", Random::Shared().Next(1'000'000));
      answer.recipients = friends;
    }
    answered(answer);
  });
}

}  // namespace vorrak
