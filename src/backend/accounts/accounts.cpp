/*
 * Keeps player accounts in the SQL database, with the ways to log in to them: password, device,
 * social identity, session and recovery link. Lookups by anything but the id go through FindWhere,
 * which finds the id and lets Find load the row. Emails and names are stored as typed and also in
 * lower case, and it is the lower-case key that is compared. Device ids, session tickets and
 * recovery tokens are stored only as fingerprints, so callers pass the plain value and the methods
 * hash it. A conflict or a failed check is thrown as a Refusal.
 */
#include "backend/accounts/accounts.h"

#include <fmt/format.h>

#include "backend/refusal.h"
#include "backend/secrets.h"
#include "engine/text.h"

namespace vorrak::backend {
namespace {

// Counted from the login; Authenticate does not extend it, so even a busy player has to log in
// again after a week.
constexpr std::chrono::days kSessionLifetime(7);
constexpr std::chrono::hours kRecoveryLifetime(1);

// These statements share one shape, a single parameter in and an account id out, so that FindWhere
// and IsAnothers can take any of them.
constexpr Sql kIdByEmail = "SELECT id FROM accounts WHERE email_key = ?";
constexpr Sql kIdByUsername = "SELECT id FROM accounts WHERE username_key = ?";
constexpr Sql kIdByDisplayName = "SELECT id FROM accounts WHERE display_name_key = ?";
constexpr Sql kIdBySocialId = "SELECT id FROM accounts WHERE social_id = ?";
constexpr Sql kIdByDevice = "SELECT account_id FROM devices WHERE id_hash = ?";

Account OrRefuse(std::optional<Account> account) {
  if (!account) throw Refusal(ErrorCode::AccountNotFound, "User not found");
  return *std::move(account);
}

}  // namespace

// Works on a copy and blanks the email for everyone but the account's owner.
AccountInfo Account::InfoFor(const std::string& viewerId) const {
  AccountInfo shown = info;
  if (viewerId != info.playerId) shown.email.clear();
  return shown;
}

// The type list, the selected columns and the names bound below have to keep the same order. The
// id is not selected, since the caller already has it.
std::optional<Account> Accounts::Find(const std::string& id) {
  using Text = std::string;
  const auto rows = database.Query<Text, Text, int64_t, Text, Text, Text, Text>(
      "SELECT username, display_name, created_at, social_id, email, created_by_request, password_hash "
      "FROM accounts WHERE id = ?",
      id);
  if (rows.empty()) return std::nullopt;
  const auto& [username, displayName, created, socialId, email, request, passwordHash] = rows.front();
  return Account{{id, username, displayName, FromStored(created), socialId, email}, request, passwordHash};
}

std::optional<Account> Accounts::FindByEmail(const std::string& email) {
  return FindWhere(kIdByEmail, ToLower(email));
}

std::optional<Account> Accounts::FindByDevice(const std::string& deviceId) {
  return FindWhere(kIdByDevice, Fingerprint(deviceId));
}

// Compared exactly as given, unlike emails and names, which are lowered first.
std::optional<Account> Accounts::FindBySocialId(const std::string& socialId) {
  return FindWhere(kIdBySocialId, socialId);
}

Account Accounts::Get(const std::string& id) {
  return OrRefuse(Find(id));
}

// The display name wins when both are given; the email counts only if the name is empty.
Account Accounts::Lookup(const std::string& displayName, const std::string& email) {
  return OrRefuse(displayName.empty() ? FindByEmail(email)
                                      : FindWhere(kIdByDisplayName, ToLower(displayName)));
}

// Makes an account with no name, email or password; the other methods add those. The id is the
// random number as hexadecimal, padded to 16 digits, so 255 would give 00000000000000FF. The
// request's id is stored so that OpenSession can tell a new account.
Account Accounts::Create() {
  Account account{.info = {.playerId = fmt::format("{:016X}", call.options.random()), .created = call.now},
                  .createdByRequest = call.request.requestId};
  const std::string& id = account.info.playerId;
  database.Execute("INSERT INTO accounts (id, created_at, created_by_request) VALUES (?, ?, ?)", id,
                   ToStored(call.now), account.createdByRequest);
  for (const auto& [currency, amount] : call.title.catalog.StartingBalances()) {
    // A currency that starts at zero gets no row, so code that reads balances has to take a
    // missing row as zero.
    if (amount == 0) continue;
    database.Execute("INSERT INTO balances (account_id, currency, amount) VALUES (?, ?, ?)", id, currency,
                     amount);
  }
  return account;
}

// Every check comes before the first write, so a refusal leaves the account as it was. An
// account's own present email and name do not count as taken, which allows changing just one of
// them.
void Accounts::SetCredentials(const std::string& id, const Credentials& credentials) {
  const std::string emailKey = ToLower(credentials.email);
  const std::string usernameKey = ToLower(credentials.username);
  if (IsAnothers(id, kIdByEmail, emailKey)) {
    throw Refusal(ErrorCode::EmailNotAvailable, "Email address not available");
  }
  // Players go on to use their user name as display name, so it has to be free as that too.
  if (IsAnothers(id, kIdByUsername, usernameKey) || IsAnothers(id, kIdByDisplayName, usernameKey)) {
    throw Refusal(ErrorCode::UsernameNotAvailable, "Username not available");
  }
  database.Execute(
      "UPDATE accounts SET email = ?, email_key = ?, username = ?, username_key = ? WHERE id = ?",
      credentials.email, emailKey, credentials.username, usernameKey, id);
  // Also ends the account's other sessions and voids an open recovery link.
  ReplacePassword(id, credentials.passwordHash);
}

void Accounts::SetDisplayName(const std::string& id, const std::string& name) {
  // The player's own name passes, so "Ana" can become "ANA" although both have the key "ana".
  if (IsAnothers(id, kIdByDisplayName, ToLower(name))) {
    throw Refusal(ErrorCode::DisplayNameNotAvailable, "Name not available");
  }
  database.Execute("UPDATE accounts SET display_name = ?, display_name_key = ? WHERE id = ?", name,
                   ToLower(name), id);
}

// Linking a device again to the same account does nothing, which makes a repeated request
// harmless. A device belongs to one account at a time and has to be unlinked before it can move.
void Accounts::LinkDevice(const std::string& id, const Device& device) {
  const std::string hash = Fingerprint(device.id);
  const std::optional<std::string> owner = database.QueryValue<std::string>(kIdByDevice, hash);
  if (owner == id) return;
  if (owner) throw Refusal(ErrorCode::AlreadyLinked, "This device is linked to another account");
  database.Execute("INSERT INTO devices (id_hash, account_id, model, operating_system) VALUES (?, ?, ?, ?)",
                   hash, id, device.model, device.operatingSystem);
}

void Accounts::LinkSocial(const std::string& id, const SocialIdentity& identity) {
  if (IsAnothers(id, kIdBySocialId, identity.id)) {
    throw Refusal(ErrorCode::AlreadyLinked, "This social account is linked to another account");
  }
  // The condition matches if nothing is linked yet or if it is this same identity, so a repeat
  // goes through and refreshes the friends below. No changed row means that another identity is in
  // place, which is not overwritten.
  if (database.Execute(
          "UPDATE accounts SET social_id = ? WHERE id = ? AND (social_id IS NULL OR social_id = ?)",
          identity.id, id, identity.id) == 0) {
    throw Refusal(ErrorCode::AlreadyLinked, "This account is linked to another social account");
  }
  // The list is replaced as a whole, so friends who are gone from the identity disappear here too.
  database.Execute("DELETE FROM social_friends WHERE account_id = ?", id);
  for (const std::string& friendId : identity.friendIds) {
    // Skips an id that the identity lists twice, which would otherwise fail on the existing row.
    database.Execute(
        "INSERT INTO social_friends (account_id, social_id) VALUES (?, ?) ON CONFLICT DO NOTHING", id,
        friendId);
  }
}

void Accounts::UnlinkDevice(const std::string& id, const std::string& deviceId) {
  // The account is part of the condition, so a device of someone else's deletes nothing and is
  // refused just like an unknown one.
  if (database.Execute("DELETE FROM devices WHERE id_hash = ? AND account_id = ?", Fingerprint(deviceId),
                       id) == 0) {
    throw Refusal(ErrorCode::NotLinked, "This device is not linked to the account");
  }
}

void Accounts::UnlinkSocial(const std::string& id) {
  // Without the test for NULL, the update would count a row even when nothing was linked, and the
  // refusal would not come.
  if (database.Execute("UPDATE accounts SET social_id = NULL WHERE id = ? AND social_id IS NOT NULL", id) ==
      0) {
    throw Refusal(ErrorCode::NotLinked, "No social account is linked");
  }
  database.Execute("DELETE FROM social_friends WHERE account_id = ?", id);
}

// The plain ticket exists only in the answer, as the table gets its fingerprint. Sessions opened
// earlier stay valid, so a player can be logged in on several devices.
Login Accounts::OpenSession(const Account& account) {
  const std::string ticket = NewSecret();
  database.Execute("INSERT INTO sessions (ticket_hash, account_id, expires_at) VALUES (?, ?, ?)",
                   Fingerprint(ticket), account.info.playerId, ToStored(call.now + kSessionLifetime));
  return {.playerId = account.info.playerId,
          // Also true when the request that made the account is repeated because its answer was lost.
          .newlyCreated = account.createdByRequest == call.request.requestId,
          .created = account.info.created,
          .displayName = account.info.displayName,
          .ticket = ticket};
}

// A ticket is refused from the very moment it expires. Unknown and expired tickets get the same
// answer.
std::string Accounts::Authenticate() {
  auto id = database.QueryValue<std::string>(
      "SELECT account_id FROM sessions WHERE ticket_hash = ? AND expires_at > ?",
      Fingerprint(call.request.Credential()), ToStored(call.now));
  if (!id) throw Refusal(ErrorCode::NotAuthenticated, "Not logged in");
  return *std::move(id);
}

// Whoever knew the old password is logged out, while the session that made this request stays
// open. If the request's credential belongs to no session of this account, as can happen after a
// recovery, all of them are closed.
void Accounts::ReplacePassword(const std::string& id, const std::string& passwordHash) {
  database.Execute("UPDATE accounts SET password_hash = ? WHERE id = ?", passwordHash, id);
  database.Execute("DELETE FROM recoveries WHERE account_id = ?", id);
  database.Execute("DELETE FROM sessions WHERE account_id = ? AND ticket_hash <> ?", id,
                   Fingerprint(call.request.Credential()));
}

// An account has one recovery at a time: a second request overwrites the first, whose link stops
// working, and starts the hour afresh.
std::string Accounts::StartRecovery(const std::string& id) {
  std::string token = NewSecret();
  database.Execute(
      "INSERT INTO recoveries (account_id, token_hash, expires_at) VALUES (?, ?, ?) ON CONFLICT (account_id) "
      "DO UPDATE SET token_hash = excluded.token_hash, expires_at = excluded.expires_at",
      id, Fingerprint(token), ToStored(call.now + kRecoveryLifetime));
  return token;
}

void Accounts::FinishRecovery(const std::string& token, const std::string& passwordHash) {
  // Finding and deleting the token in a single statement makes the link work once: a second use
  // finds no row. An expired row does not match either and gets the same refusal.
  const auto id = database.QueryValue<std::string>(
      "DELETE FROM recoveries WHERE token_hash = ? AND expires_at > ? RETURNING account_id",
      Fingerprint(token), ToStored(call.now));
  if (!id) throw Refusal(ErrorCode::InvalidRecoveryLink, "This link has expired or has been used");
  ReplacePassword(*id, passwordHash);
}

std::optional<Account> Accounts::FindWhere(Sql selectId, const std::string& value) {
  const std::optional<std::string> id = database.QueryValue<std::string>(selectId, value);
  return id ? Find(*id) : std::nullopt;
}

// Tells whether a different account holds the value. If nobody does, value_or supplies the
// caller's own id, the comparison is false and the value counts as free. Held by "B", it is true
// for "A" and false for "B".
bool Accounts::IsAnothers(const std::string& id, Sql selectId, const std::string& value) {
  return database.QueryValue<std::string>(selectId, value).value_or(id) != id;
}

}  // namespace vorrak::backend
