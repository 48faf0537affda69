/*
 * Leads an invitation from the login through the friend picker to the bonus. The number of invited
 * friends goes to the lobby through InviteRewards, and the caller's success callback is parked
 * until that object raises OnBonusGiven. Errors from the login or an invitation that reached
 * nobody go to the error callback instead.
 */
#include "services/social/facebook_inviter.h"

#include "core/log.h"
#include "engine/engine.h"
#include "services/account/account.h"
#include "services/rewards/rewards_handler.h"
#include "services/service.h"
#include "services/social/social_service.h"

namespace vorrak {
namespace {

constexpr auto kNobodyInvited = "Error: Could not invite friends.";

}  // namespace

VORRAK_TYPE(FacebookInviter);

void FacebookInviter::Describe(Type<FacebookInviter>& type) {
  type.Field("rewards", &FacebookInviter::rewards);
}

void FacebookInviter::Invite(Callback<int> success, ErrorCallback error) {
  IFacebook& network = *Service::FacebookService();
  if (network.IsLoggedIn()) {
    InviteFriends(std::move(success), std::move(error));
    return;
  }
  // The invitation starts only from the login's success; a refused login goes straight to the
  // caller's error callback.
  network.Login({*this, [this, success, error] { InviteFriends(success, error); }}, error);
}

void FacebookInviter::InviteFriends(Callback<int> success, ErrorCallback error) {
  Service::FacebookService()->InviteFriends({*this, [this, success, error](int count) {
                                               // FBService also reports a failed request as 0, so
                                               // both cases end here and no bonus is claimed.
                                               if (count == 0) {
                                                 error(kNobodyInvited);
                                                 return;
                                               }
                                               rewards->SendInviteCountToServer(count,
                                                                                Service::Account()->ID());
                                               AwaitBonus(success);
                                             }});
}

// One invitation waits for its bonus at a time, and is told of it once: a later invitation takes over.
void FacebookInviter::AwaitBonus(Callback<int> success) {
  pendingBonus = std::move(success);
  // The listener stays registered after the first invitation. Adding another each time would pile
  // up listeners; only pendingBonus needs to change.
  if (listensForBonus) return;
  listensForBonus = true;
  rewards->OnBonusGiven.Add(*this, [this](int amount) {
    // A further grant with no invitation waiting is dropped.
    if (!pendingBonus) return;
    Log::Message("{} VP Bonus Recieved!", amount);
    const Callback<int> answer = std::move(pendingBonus);
    // Cleared before the call, so that an answer which starts a new invitation does not have its
    // callback wiped afterwards.
    pendingBonus = {};
    answer(amount);
  });
}

}  // namespace vorrak
