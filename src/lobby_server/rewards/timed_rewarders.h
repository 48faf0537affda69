// The three rewards that can be had again after a while. Each is started as a routine and answers through
// its callback, or not at all where the client expects no refusal.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "lobby_server/rewards/backend_steps.h"

namespace vorrak {

class RewardsSettings;

// Pays for inviting friends to the game, once a week.
class InviteRewarder : public Component {
 public:
  static void Describe(Type<InviteRewarder>& type);

  // The amount is 0 when nothing is due.
  Task UpdateInviteCount(int count, std::string accountId, Callback<int> rewardGiven);

 private:
  float baseAmount = 100;
  float multiplierAmmount = 1;

  AccountGate gate;
};

// Gives the free booster pack.
class FreeDailyRewarder : public Component {
 public:
  static void Describe(Type<FreeDailyRewarder>& type);

  // Answers with the granted ids, or with nothing when it refuses or fails.
  Task Grant(std::string accountId, Callback<std::optional<std::vector<std::string>>> answer);

 private:
  std::shared_ptr<RewardsSettings> settings;

  AccountGate gate;
};

// Gives the next of the login rewards on each new day, until all are taken.
class DailyLoginRewarder : public Component {
 public:
  static void Describe(Type<DailyLoginRewarder>& type);

  // The day is that of the lobby's time zone. Answers with the reward's index and item id.
  Task Grant(std::string accountId, int timeZoneOffset, Callback<int, std::string> granted);

 private:
  std::shared_ptr<RewardsSettings> settings;

  AccountGate gate;
};

}  // namespace vorrak
