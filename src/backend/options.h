#pragma once

#include <memory>

#include "backend/accounts/mailer.h"
#include "backend/accounts/social_provider.h"
#include "backend/secrets.h"
#include "backend/title/catalog.h"
#include "engine/logging.h"

namespace vorrak::backend {

// All that the service is given. The functions are called from several threads.
struct ServiceOptions {
  std::string database;  // see Database
  std::filesystem::path titleFolder;
  std::string serverKey;
  std::string tokenKey;
  std::string publicUrl;  // recovery links begin with it
  std::shared_ptr<Mailer> mailer;
  std::shared_ptr<SocialProvider> socialProvider;  // without one there is no social login
  PasswordCost passwordCost;
  std::function<UtcSeconds()> clock = [] {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  };
  RandomSource random = SecureRandom;  // for account ids and draws, never for secrets
  LogSink log = WriteLog;
};

}  // namespace vorrak::backend
