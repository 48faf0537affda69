#pragma once

#include "backend/accounts/social_provider.h"
#include "backend/call.h"

namespace vorrak::backend {

struct Account {
  // As that player may see it.
  AccountInfo InfoFor(const std::string& viewerId) const;

  AccountInfo info;
  std::string createdByRequest;
  std::string passwordHash;
};

struct Credentials {
  std::string email;
  std::string username;
  std::string passwordHash;
};

struct Device {
  std::string id;
  std::string model;
  std::string operatingSystem;
};

// Accounts, their ways of logging in and their sessions, within one transaction. Names and addresses are
// compared without regard to letter case.
class Accounts {
 public:
  explicit Accounts(const Call& call) : call(call), database(call.database) {}

  std::optional<Account> Find(const std::string& id);
  std::optional<Account> FindByEmail(const std::string& email);
  std::optional<Account> FindByDevice(const std::string& deviceId);
  std::optional<Account> FindBySocialId(const std::string& socialId);

  // These two refuse when there is no such account. Lookup goes by the first text that is not empty.
  Account Get(const std::string& id);
  Account Lookup(const std::string& displayName, const std::string& email);

  Account Create();

  // Each of these refuses what another account has.
  void SetCredentials(const std::string& id, const Credentials& credentials);
  void SetDisplayName(const std::string& id, const std::string& name);
  void LinkDevice(const std::string& id, const Device& device);
  void LinkSocial(const std::string& id, const SocialIdentity& identity);

  void UnlinkDevice(const std::string& id, const std::string& deviceId);
  void UnlinkSocial(const std::string& id);

  Login OpenSession(const Account& account);

  // The id of the account whose live session the request's ticket names. Refuses any other request.
  std::string Authenticate();

  // Also ends the account's recovery and every session but that of the present request.
  void ReplacePassword(const std::string& id, const std::string& passwordHash);

  // Returns the token that FinishRecovery takes, once. It replaces any earlier one.
  std::string StartRecovery(const std::string& id);
  void FinishRecovery(const std::string& token, const std::string& passwordHash);

 private:
  std::optional<Account> FindWhere(Sql selectId, const std::string& value);
  bool IsAnothers(const std::string& id, Sql selectId, const std::string& value);

  const Call& call;
  Database& database;
};

}  // namespace vorrak::backend
