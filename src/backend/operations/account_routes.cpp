/*
 * Serves the requests with which players look up accounts and change their own. Most handlers
 * receive a Call, already inside a transaction and with the player known, and leave the work to
 * Accounts. The two slow ones receive a Context instead: they authenticate in one short
 * transaction, vet the input outside any, and write in a second one.
 */
#include "backend/accounts/vetting.h"
#include "backend/routes.h"
#include "net/backend/client_operations.h"

namespace vorrak::backend {
namespace {

// For the slow operations, which should not start on their work for a stranger.
std::string Authenticate(const Context& context) {
  return context.Transact([](const Call& call) { return Accounts(call).Authenticate(); });
}

AccountInfo ServeAddCredentials(const Context& context, const AddCredentials& request) {
  Authenticate(context);
  const Credentials credentials = VetCredentials(context, request.email, request.username, request.password);
  return context.Transact([&](const Call& call) {
    Accounts accounts(call);
    // The session may have ended while the password was being hashed, so it is checked again in
    // the same transaction as the write. The id from this check is the one to use.
    const std::string id = accounts.Authenticate();
    accounts.SetCredentials(id, credentials);
    // Read back before the transaction ends, so the answer includes the change just made.
    return accounts.Get(id).info;
  });
}

AccountInfo ServeSetDisplayName(const Call& call, const SetDisplayName& request) {
  RequirePlayerName("displayName", request.displayName);
  Accounts accounts(call);
  accounts.SetDisplayName(call.playerId, request.displayName);
  return accounts.Get(call.playerId).info;
}

AccountInfo ServeAccountInfo(const Call& call, const GetAccountInfo& request) {
  Accounts accounts(call);
  // The player id wins over a name or an address, and a request with none of them means the
  // caller's own account. Only that last case returns the info unfiltered; the others go through
  // InfoFor, even if the account found is the caller's.
  if (!request.playerId.empty()) return accounts.Get(request.playerId).InfoFor(call.playerId);
  if (request.displayName.empty() && request.email.empty()) return accounts.Get(call.playerId).info;
  return accounts.Lookup(request.displayName, request.email).InfoFor(call.playerId);
}

Done ServeLinkSocial(const Context& context, const LinkSocial& request) {
  Authenticate(context);
  const SocialIdentity identity = VetSocialToken(context, request.token);
  context.Transact([&](const Call& call) {
    Accounts accounts(call);
    // Authenticates again for the same reason as ServeAddCredentials: asking the provider may have
    // taken a while.
    accounts.LinkSocial(accounts.Authenticate(), identity);
  });
  return {};
}

Done ServeUnlinkSocial(const Call& call, const UnlinkSocial&) {
  Accounts(call).UnlinkSocial(call.playerId);
  return {};
}

Done ServeLinkDevice(const Call& call, const LinkDevice& request) {
  Accounts(call).LinkDevice(call.playerId,
                            VetDevice(request.deviceId, request.deviceModel, request.operatingSystem));
  return {};
}

Done ServeUnlinkDevice(const Call& call, const UnlinkDevice& request) {
  Accounts(call).UnlinkDevice(call.playerId, request.deviceId);
  return {};
}

}  // namespace

void AddAccountRoutes(Routes& routes) {
  // These two are open to anyone because they authenticate themselves. A ForPlayers handler gets a
  // Call, and so would do its slow work while holding a transaction.
  routes.ForAnyone(ServeAddCredentials, Pace::Slow);
  routes.ForAnyone(ServeLinkSocial, Pace::Slow);
  routes.ForPlayers(ServeSetDisplayName, Effect::Write);
  routes.ForPlayers(ServeAccountInfo, Effect::Read);
  routes.ForPlayers(ServeUnlinkSocial, Effect::Write);
  routes.ForPlayers(ServeLinkDevice, Effect::Write);
  routes.ForPlayers(ServeUnlinkDevice, Effect::Write);
}

}  // namespace vorrak::backend
