/*
 * Serves the ways a player logs in or registers, and issues the short-lived tokens that a
 * logged-in player shows to other servers. The login handlers check the request first, do the
 * vetting of devices, tokens and passwords outside any transaction, and then find or create the
 * account and open the session inside one. Logging in by email and repeating a registration share
 * CheckPassword and OpenCheckedSession, which must run in that order because the second confirms
 * what the first found. Connect tokens are different: they need a player who is already logged in.
 */
#include "backend/accounts/vetting.h"
#include "backend/refusal.h"
#include "backend/routes.h"
#include "backend/storage/database.h"
#include "net/backend/client_operations.h"

namespace vorrak::backend {
namespace {

// Counted from the time of the call, so a token issued at 12:00:00 expires at 12:01:00.
constexpr std::chrono::seconds kConnectTokenLifetime(60);

void RequireLoginRequest(const Context& context, const std::string& titleId) {
  RequireName("Request-Id", context.request.requestId);
  RequireTitle(context, titleId);
}

// Reached only after a look-up found no account. A client that did not ask for creation gets a
// refusal instead of a new, empty account.
Account CreateOrRefuse(Accounts& accounts, bool mayCreate) {
  if (!mayCreate) throw Refusal(ErrorCode::AccountNotFound, "User not found");
  return accounts.Create();
}

Login ServeDeviceLogin(const Context& context, const LoginWithDevice& request) {
  RequireLoginRequest(context, request.titleId);
  const Device device = VetDevice(request.deviceId, request.deviceModel, request.operatingSystem);
  // The transaction can run more than once, so everything that it decides on is looked up afresh
  // inside the lambda. The device is vetted before it, once.
  return context.Transact([&](const Call& call) {
    Accounts accounts(call);
    std::optional<Account> account = accounts.FindByDevice(device.id);
    if (!account) {
      account = CreateOrRefuse(accounts, request.createAccount);
      // A login of the same device that raced this one may have given it an account since the look-up, even
      // after a second look: then this one starts again, and finds that account.
      bool raced = accounts.FindByDevice(device.id).has_value();
      if (!raced) {
        try {
          accounts.LinkDevice(account->info.playerId, device);
        } catch (const Refusal& refusal) {
          // Only a link made by someone else in the meantime counts as a race. Any other refusal
          // goes to the client unchanged.
          if (!refusal.error.Is(ErrorCode::AlreadyLinked)) throw;
          raced = true;
        }
      }
      // Thrown as a database conflict, not as a refusal, since it is the conflict that makes the
      // transaction start again. The account created above must not be kept, or it would be left
      // without a device.
      if (raced) throw DatabaseError(DatabaseError::Kind::Conflict, "the device got an account meanwhile");
    }
    return accounts.OpenSession(*account);
  });
}

// Nothing unless the account is there and the password is its own. An address that no account has costs
// the same hashing, so that the time of the answer does not tell which addresses are known.
std::optional<Account> CheckPassword(const Context& context, const std::string& email,
                                     const std::string& password) {
  // The transaction ends with the look-up, so that none is held open during the slow hashing. The
  // account returned is therefore a copy that may be out of date, which OpenCheckedSession allows
  // for.
  auto account = context.Transact([&](const Call& call) { return Accounts(call).FindByEmail(email); });
  if (!account || account->passwordHash.empty()) {
    // The result is dropped on purpose; only the time it takes matters. An account without a
    // password takes this path too.
    HashPassword(password, context.options.passwordCost);
    return std::nullopt;
  }
  if (!VerifyPassword(password, account->passwordHash)) return std::nullopt;
  return account;
}

// Takes the result of CheckPassword. An unknown address, an account without a password and a wrong
// password all arrive as nothing and get the same refusal, so the answer does not tell them apart.
Login OpenCheckedSession(const Context& context, const std::optional<Account>& checked) {
  return context.Transact([&](const Call& call) {
    Accounts accounts(call);
    // The password may have been replaced while it was being checked.
    if (!checked || accounts.Get(checked->info.playerId).passwordHash != checked->passwordHash) {
      throw Refusal(ErrorCode::InvalidEmailOrPassword, "Invalid email address or password");
    }
    return accounts.OpenSession(*checked);
  });
}

Login ServeEmailLogin(const Context& context, const LoginWithEmail& request) {
  RequireLoginRequest(context, request.titleId);
  return OpenCheckedSession(context, CheckPassword(context, request.email, request.password));
}

Login ServeSocialLogin(const Context& context, const LoginWithSocial& request) {
  RequireLoginRequest(context, request.titleId);
  const SocialIdentity identity = VetSocialToken(context, request.token);
  return context.Transact([&](const Call& call) {
    Accounts accounts(call);
    std::optional<Account> account = accounts.FindBySocialId(identity.id);
    if (!account) account = CreateOrRefuse(accounts, request.createAccount);
    // Runs for an account found by this identity as well as for a new one, so it has to accept a
    // link that exists already.
    accounts.LinkSocial(account->info.playerId, identity);
    return accounts.OpenSession(*account);
  });
}

Login ServeRegistration(const Context& context, const Register& request) {
  RequireLoginRequest(context, request.titleId);
  const std::optional<Account> earlier = CheckPassword(context, request.email, request.password);
  // A client that lost the answer may send the same registration again. With the same request id
  // and the right password it gets a session for the account made the first time, where a second
  // attempt to create it would find the address in use.
  const bool isRepeat = earlier && earlier->createdByRequest == context.request.requestId;
  if (isRepeat) return OpenCheckedSession(context, earlier);

  const Credentials credentials = VetCredentials(context, request.email, request.username, request.password);
  return context.Transact([&](const Call& call) {
    Accounts accounts(call);
    const Account account = accounts.Create();
    // Creation and credentials share one transaction, so no account remains without credentials if
    // setting them is refused.
    accounts.SetCredentials(account.info.playerId, credentials);
    return accounts.OpenSession(account);
  });
}

IssuedToken ServeConnectToken(const Call& call, const GetConnectToken& request) {
  if (request.audience == Audience::Cluster)
    throw Refusal::InvalidField("audience", "Not a server for players");
  const TokenKey key = TokenKey::FromSecret(call.options.tokenKey);
  return {
      ConnectToken::Issue(key, call.playerId, request.audience, call.now + kConnectTokenLifetime).ToText()};
}

}  // namespace

// The handlers for anyone take a Context and open their own transactions; the one for players
// receives a Call that already names the player. The slow ones are those that hash a password or
// vet a social token.
void AddLoginRoutes(Routes& routes) {
  routes.ForAnyone(ServeDeviceLogin);
  routes.ForAnyone(ServeEmailLogin, Pace::Slow);
  routes.ForAnyone(ServeSocialLogin, Pace::Slow);
  routes.ForAnyone(ServeRegistration, Pace::Slow);
  routes.ForPlayers(ServeConnectToken, Effect::Read);
}

}  // namespace vorrak::backend
