/*
 * Checks what a client sends before it reaches the accounts, and refuses at the first failure.
 * What passes comes back in the types that Accounts takes: Device, Credentials and SocialIdentity.
 * Cheap checks come before password hashing and before the social provider is asked, so that bad
 * input is turned away without the slow work.
 */
#include "backend/accounts/vetting.h"

#include "backend/refusal.h"
#include "engine/text.h"

namespace vorrak::backend {
namespace {

constexpr size_t kShortestName = 3;
constexpr size_t kLongestName = 25;
constexpr size_t kShortestPassword = 6;
constexpr size_t kLongestPassword = 100;
constexpr size_t kLongestEmail = 254;
constexpr size_t kLongestDeviceText = 200;
constexpr size_t kLongestSocialToken = 4096;

// The address goes into mail headers, so nothing that could start a second one gets through.
void RequireEmail(const std::string& email) {
  RequireText("email", email, 1, kLongestEmail);
  const std::vector<std::string> parts = Split(email, "@");
  if (parts.size() != 2 || parts[0].empty() || !Contains(parts[1], ".") ||
      email.find_first_of(" \"(),:;<>[\\]") != std::string::npos) {
    throw Refusal::InvalidField("email", "Email address is not valid");
  }
}

}  // namespace

void RequireTitle(const Context& context, const std::string& titleId) {
  if (!context.title.HasId(titleId)) throw Refusal(ErrorCode::InvalidTitleId, "Unknown title id");
}

void RequirePlayerName(const std::string& field, const std::string& name) {
  RequireText(field, name, kShortestName, kLongestName);
}

Device VetDevice(const std::string& id, const std::string& model, const std::string& operatingSystem) {
  RequireText("deviceId", id, 1, kLongestDeviceText);
  // A minimum of 0 lets the model and the operating system be empty; only the id is required.
  RequireText("deviceModel", model, 0, kLongestDeviceText);
  RequireText("operatingSystem", operatingSystem, 0, kLongestDeviceText);
  return {id, model, operatingSystem};
}

std::string VetAndHashPassword(const Context& context, const std::string& password) {
  // Comes before the hash, so its cost is spent only on a password of permitted length.
  RequireText("password", password, kShortestPassword, kLongestPassword);
  return HashPassword(password, context.options.passwordCost);
}

Credentials VetCredentials(const Context& context, const std::string& email, const std::string& username,
                           const std::string& password) {
  RequireEmail(email);
  RequirePlayerName("username", username);
  // The password goes last, so a bad address or name is refused before any hashing.
  return {email, username, VetAndHashPassword(context, password)};
}

SocialIdentity VetSocialToken(const Context& context, const std::string& token) {
  const SocialProvider* provider = context.options.socialProvider.get();
  // A null provider is how the options say that social login is off.
  if (!provider) throw Refusal(ErrorCode::SocialLoginDisabled, "Social login is not available");
  RequireText("token", token, 1, kLongestSocialToken);
  std::optional<SocialIdentity> identity = provider->Verify(token);
  if (!identity) throw Refusal(ErrorCode::InvalidSocialToken, "Invalid social token");
  // The provider's answer is checked as well, and one bad friend id refuses the whole token. The
  // errors name "token" because that is the field the client sent.
  RequireName("token", identity->id);
  for (const std::string& friendId : identity->friendIds) RequireName("token", friendId);
  return *std::move(identity);
}

}  // namespace vorrak::backend
