/*
 * Answers clients' requests for rewards, after checking that the sender acts for the account
 * named. Invites, boosters and daily logins are passed to their own components, whose routines
 * report through a callback. The starter items and the ad reward are decided here, in the order
 * gate, read, check, conditional change, answer. A request refused here ends in silence.
 */
#include "lobby_server/rewards/rewarder.h"

#include "content/settings/rewards_settings.h"
#include "core/log.h"
#include "engine/engine.h"
#include "lobby_server/host/server_adapter.h"
#include "lobby_server/rewards/timed_rewarders.h"
#include "lobby_server/users/users.h"

namespace vorrak {
namespace {

// The stored time is early, so that a client whose countdown ends a little too soon is not refused.
constexpr std::chrono::minutes kAdGrace{1};

// Each reward moves the window's start, so the count begins anew only after a whole window without one.
std::optional<int> AdsInWindow(const StoredValues& stored, const RewardsSettings& settings) {
  // A player with no earlier ad gets the earliest date, so the window is long over and the count
  // is 0. An unreadable date gives nothing, which refuses the reward.
  const std::optional<DateTime> last = stored.Date(settings.lastAdRewardKey);
  if (!last) return std::nullopt;
  // With a cooldown of 4 hours and a stored time of 10:00, the old count holds up to and including
  // 14:00.
  const bool isOpen = *last + std::chrono::hours(settings.adRewardCooldownTimeInHours) >= Time::UtcNow();
  return isOpen ? stored.Count(settings.adsWatchedCountKey) : 0;
}

}  // namespace

VORRAK_TYPE(Rewarder);

void Rewarder::Describe(Type<Rewarder>& type) {
  type.Field("rewardLogic", &Rewarder::rewardLogic)
      .Field("freeDailyRewarder", &Rewarder::freeDailyRewarder)
      .Field("dailyLoginRewarder", &Rewarder::dailyLoginRewarder)
      .Field("settings", &Rewarder::settings)
      .Call("UserInvited", &Rewarder::UserInvited, From::Client)
      .Call("UnlockBooster", &Rewarder::UnlockBooster, From::Client)
      .Call("GrantDailyLoginReward", &Rewarder::GrantDailyLoginReward, From::Client)
      .Call("GrantNoobieItems", &Rewarder::GrantNoobieItems, From::Client)
      .Call("GrantAdReward", &Rewarder::GrantAdReward, From::Client);
}

void Rewarder::Init(IServerAdapter& newLobby, int newTimeZoneOffset, Users& newUsers) {
  lobby = newLobby;
  timeZoneOffset = newTimeZoneOffset;
  users = newUsers;
  // Comes last, so the offset and users are set before a client's call can arrive.
  lobby->AddListener(*this);
}

void Rewarder::OnDestroy() {
  // The lobby is empty if Init never ran.
  if (lobby) lobby->RemoveListener(*this);
}

void Rewarder::UserInvited(int count, const std::string& accountId, CallInfo call) {
  if (!users->GetActing(call.sender, accountId)) return;
  // The callback keeps its own copy of the call, as it can run after this method has returned.
  const auto answer = [this, call](int amount) { lobby->RPC(call.sender, "GrantedVP", amount); };
  rewardLogic->StartRoutine(rewardLogic->UpdateInviteCount(count, accountId, {*this, answer}));
}

void Rewarder::UnlockBooster(const std::string& playerId, CallInfo call) {
  if (!users->GetActing(call.sender, playerId)) return;
  const auto answer = [this, call](const std::optional<std::vector<std::string>>& granted) {
    lobby->RPC(call.sender, granted ? "ShowUnlockedBooster" : "ShowBoosterError");
  };
  freeDailyRewarder->StartRoutine(freeDailyRewarder->Grant(playerId, {*this, answer}));
}

void Rewarder::GrantDailyLoginReward(const std::string& playerId, CallInfo call) {
  if (!users->GetActing(call.sender, playerId)) return;
  const auto answer = [this, call](int index, const std::string& itemId) {
    lobby->RPC(call.sender, "ShowDailyLoginReward", index, itemId);
  };
  dailyLoginRewarder->StartRoutine(dailyLoginRewarder->Grant(playerId, timeZoneOffset, {*this, answer}));
}

Task Rewarder::GrantNoobieItems(std::string playerId, CallInfo call) {
  if (!users->GetActing(call.sender, playerId)) co_return;
  // Held until the routine ends, so a second request cannot read the inventory before the first
  // has changed it.
  const AccountGate::Pass pass(noobieGate, playerId);
  if (!pass) co_return;
  Log::Message("{} asks for the starter items; reading their inventory", playerId);
  std::optional<backend::Inventory> inventory;
  co_await ReadInventory(playerId, inventory);
  if (!inventory) co_return;

  // Settles it for what was read; notOwned below makes the backend hold to it at the moment of the
  // grant, even against another lobby.
  if (std::ranges::count(inventory->items, settings->noobieBundleId, &backend::ItemInstance::itemId) > 0) {
    co_return Log::Message("{} has the starter items already, so none were granted", playerId);
  }
  ChangeOutcome outcome;
  co_await ChangePlayer(
      {.playerId = playerId, .grants = {settings->noobieBundleId}, .notOwned = {settings->noobieBundleId}},
      outcome);
  if (!outcome.Succeeded()) co_return;
  Log::Message("Granted the starter items to {}", playerId);
  lobby->RPC(call.sender, "GrantedNoobieItems");
}

Task Rewarder::GrantAdReward(std::string playerId, CallInfo call) {
  if (!users->GetActing(call.sender, playerId)) co_return;
  const AccountGate::Pass pass(adGate, playerId);
  if (!pass) co_return;
  Log::Message("Getting Data for Ad");
  std::optional<StoredValues> stored;
  // Both keys come back even before a first ad, as empty texts, so the first grants of two lobbies
  // also collide on the expected data.
  co_await ReadStoredValues(playerId, {settings->lastAdRewardKey, settings->adsWatchedCountKey}, stored);
  const std::optional<int> watched = stored ? AdsInWindow(*stored, *settings) : std::nullopt;
  // A failed read, an unreadable value and a full count all end here. With a maximum of 3, a count
  // of 2 passes and is stored as 3, so the next request in the window is refused.
  if (!watched || *watched >= settings->maxAdsBeforeCooldown) co_return;

  Log::Message("Granting ad reward");
  ChangeOutcome outcome;
  // Item, time and count change together. A grant at 12:00 stores 11:59, so a window of 4 hours
  // ends at 15:59.
  co_await ChangePlayer({.playerId = playerId,
                         .grants = {settings->adRewardId},
                         .data = {{settings->lastAdRewardKey, DateText(Time::UtcNow() - kAdGrace)},
                                  {settings->adsWatchedCountKey, std::to_string(*watched + 1)}},
                         .expectedData = stored->AsRead()},
                        outcome);
  if (!outcome.Succeeded()) co_return;
  Log::Message("Granted ad reward to player: {}", playerId);
  lobby->RPC(call.sender, "ShowAdReward");
}

}  // namespace vorrak
