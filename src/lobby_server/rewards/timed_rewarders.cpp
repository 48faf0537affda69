/*
 * Pays three repeatable rewards through the backend, each as a coroutine on the same path: take a
 * pass on the account's gate, read the stored values, decide whether the wait is over, then send
 * the reward and the new values together in one ChangePlayer call. What was read goes along as
 * expectedData, so the change states what the decision rested on. A reward is reported only after
 * the outcome has succeeded. Account ids are taken by value because the routines still use them
 * after being suspended.
 */
#include "lobby_server/rewards/timed_rewarders.h"

#include <limits>

#include "content/cloud/backend_records.h"
#include "content/settings/rewards_settings.h"
#include "core/log.h"
#include "engine/engine.h"

namespace vorrak {
namespace {

using std::chrono::hours;

constexpr auto kInviteCountKey = "InviteCount";
constexpr auto kLastInvitedKey = "LastInvitedDate";
constexpr std::chrono::days kInvitePeriod{7};
// The stored time is early, so that a client whose countdown ends a little too soon is not refused.
constexpr std::chrono::minutes kBoosterGrace{2};

// Before the reset hour, the latest reset is yesterday's. With a reset at 5, 03:00 on the 10th
// shifts back to 22:00 on the 9th and gives 05:00 on the 9th, while 06:00 on the 10th gives 05:00
// on the 10th.
DateTime LatestReset(DateTime now, hours resetHour) {
  return StartOfDay(now - resetHour) + resetHour;
}

}  // namespace

VORRAK_TYPE(InviteRewarder);

void InviteRewarder::Describe(Type<InviteRewarder>& type) {
  type.Field("baseAmount", &InviteRewarder::baseAmount)
      .Field("multiplierAmmount", &InviteRewarder::multiplierAmmount);
}

Task InviteRewarder::UpdateInviteCount(int count, std::string accountId, Callback<int> rewardGiven) {
  // Held until the routine ends, so across both awaits. Without a pass nothing is read, stored
  // stays empty and the caller gets 0.
  const AccountGate::Pass pass(gate, accountId);
  std::optional<StoredValues> stored;
  if (pass) co_await ReadStoredValues(accountId, {kInviteCountKey, kLastInvitedKey}, stored);
  if (!stored) co_return rewardGiven(0);
  const std::optional<int> counted = stored->Count(kInviteCountKey);
  if (!counted) co_return;
  const DateTime today = StartOfDay(Time::LocalNow());
  // Both sides are midnights, so only whole days count: a reward paid late on the 1st can be had
  // again from 00:00 on the 8th. A missing date counts as long ago.
  if (today - stored->Date(kLastInvitedKey).value_or(kEarliestDate) < kInvitePeriod) co_return rewardGiven(0);

  // The clamp keeps the total from falling or overflowing: a count of -3 adds 0, and with
  // 2147483645 stored a count of 5 adds 2.
  const int total = *counted + std::clamp(count, 0, std::numeric_limits<int>::max() - *counted);
  const int amount = static_cast<int>(baseAmount * multiplierAmmount);
  ChangeOutcome outcome;
  co_await ChangePlayer(
      {.playerId = accountId,
       .currencyChanges = {{std::string(CurrencyCode(Currency::Standard)), amount}},
       .data = {{kInviteCountKey, std::to_string(total)}, {kLastInvitedKey, DateText(today)}},
       .expectedData = stored->AsRead()},
      outcome);
  if (outcome.Succeeded()) rewardGiven(amount);
}

VORRAK_TYPE(FreeDailyRewarder);

void FreeDailyRewarder::Describe(Type<FreeDailyRewarder>& type) {
  type.Field("settings", &FreeDailyRewarder::settings);
}

Task FreeDailyRewarder::Grant(std::string accountId,
                              Callback<std::optional<std::vector<std::string>>> answer) {
  Log::Message("Getting Data for Free Booster");
  const AccountGate::Pass pass(gate, accountId);
  std::optional<StoredValues> stored;
  if (pass) co_await ReadStoredValues(accountId, {settings->lastFreeBoosterKey}, stored);
  if (!stored) co_return answer(std::nullopt);
  const std::optional<DateTime> last = stored->Date(settings->lastFreeBoosterKey);
  if (!last) co_return;
  // With a wait of 24 hours, a grant at 12:00 is stored as 11:58, so the next is due from 11:58 on
  // the following day.
  if (Time::UtcNow() - *last < hours(settings->boosterPackResetTimeInHours)) {
    Log::Message("User {} does not have free booster", accountId);
    co_return answer(std::nullopt);
  }

  ChangeOutcome outcome;
  co_await ChangePlayer({.playerId = accountId,
                         .grants = {settings->freeBoosterPackId},
                         .data = {{settings->lastFreeBoosterKey, DateText(Time::UtcNow() - kBoosterGrace)}},
                         .expectedData = stored->AsRead()},
                        outcome);
  if (!outcome.Succeeded()) co_return answer(std::nullopt);
  answer(outcome.grantedIds);
  Log::Message("Unlocked booster for user {}:\n{}\n", accountId, Join(outcome.grantedIds, "\n"));
}

VORRAK_TYPE(DailyLoginRewarder);

void DailyLoginRewarder::Describe(Type<DailyLoginRewarder>& type) {
  type.Field("settings", &DailyLoginRewarder::settings);
}

Task DailyLoginRewarder::Grant(std::string accountId, int timeZoneOffset,
                               Callback<int, std::string> granted) {
  const AccountGate::Pass pass(gate, accountId);
  std::optional<StoredValues> stored;
  if (pass) co_await ReadStoredValues(accountId, {settings->loginCountKey, settings->lastLoginKey}, stored);
  if (!stored) co_return;
  const std::optional<DateTime> last = stored->Date(settings->lastLoginKey);
  const std::optional<int> taken = stored->Count(settings->loginCountKey);
  if (!last || !taken) co_return;

  // The shifted time is used to find the reset and is also what gets stored, so the two sides of
  // the later comparison are on the same clock.
  const DateTime now = Time::UtcNow() + hours(timeZoneOffset);
  const DateTime reset = LatestReset(now, hours(settings->dailyLoginUtcResetHour));
  Log::Message("Reset Time {} ----- Last Daily Login {}", DateText(reset), DateText(*last));
  if (*last >= reset) co_return;

  // Once all rewards are taken, the login date still moves on but the count stays. With 7 rewards,
  // a count of 6 gives the item at index 6 and stores 7; a count of 7 gives no item and stores 7
  // again.
  const bool isAnyLeft = *taken < std::ssize(settings->dailyLoginRewards);
  const std::string item = isAnyLeft ? settings->dailyLoginRewards[*taken] : "";
  backend::ChangePlayer change{.playerId = accountId,
                               .data = {{settings->lastLoginKey, DateText(now)},
                                        {settings->loginCountKey, std::to_string(*taken + isAnyLeft)}},
                               .expectedData = stored->AsRead()};
  if (!item.empty()) change.grants = {item};
  ChangeOutcome outcome;
  co_await ChangePlayer(std::move(change), outcome);
  if (!outcome.Succeeded() || item.empty()) co_return;
  Log::Message("Successfully granted login reward {}", item);
  // The index is the count before this grant, so the first reward is reported as 0.
  granted(*taken, item);
}

}  // namespace vorrak
