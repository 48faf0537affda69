// Checks on what a client says about itself. Each refuses what fails it.
#pragma once

#include "backend/accounts/accounts.h"

namespace vorrak::backend {

void RequireTitle(const Context& context, const std::string& titleId);
void RequirePlayerName(const std::string& field, const std::string& name);
Device VetDevice(const std::string& id, const std::string& model, const std::string& operatingSystem);

// These three are slow: call them outside any transaction.
std::string VetAndHashPassword(const Context& context, const std::string& password);
Credentials VetCredentials(const Context& context, const std::string& email, const std::string& username,
                           const std::string& password);
SocialIdentity VetSocialToken(const Context& context, const std::string& token);

}  // namespace vorrak::backend
