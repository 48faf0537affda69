#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/type_info.h"
#include "lobby_server/rewards/backend_steps.h"

namespace vorrak {

class DailyLoginRewarder;
class FreeDailyRewarder;
class IServerAdapter;
class InviteRewarder;
class RewardsSettings;
class Users;

// Decides the rewards that a client must not decide for itself. It keeps nothing about players: each rule
// reads the backend afresh, and answers the connection that asked.
class Rewarder : public Component {
 public:
  static void Describe(Type<Rewarder>& type);

  // The offset is the lobby's, in hours.
  void Init(IServerAdapter& lobby, int timeZoneOffset, Users& users);

 private:
  void OnDestroy() override;

  void UserInvited(int count, const std::string& accountId, CallInfo call);
  void UnlockBooster(const std::string& playerId, CallInfo call);
  void GrantDailyLoginReward(const std::string& playerId, CallInfo call);
  Task GrantNoobieItems(std::string playerId, CallInfo call);
  Task GrantAdReward(std::string playerId, CallInfo call);

  Handle<InviteRewarder> rewardLogic;
  Handle<FreeDailyRewarder> freeDailyRewarder;
  Handle<DailyLoginRewarder> dailyLoginRewarder;
  std::shared_ptr<RewardsSettings> settings;

  Handle<IServerAdapter> lobby;
  Handle<Users> users;
  int timeZoneOffset = 0;
  AccountGate noobieGate;
  AccountGate adGate;
};

}  // namespace vorrak
