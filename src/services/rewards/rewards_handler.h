#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/cloud/backend_records.h"
#include "services/lobby/lobby_listener.h"

namespace vorrak {

class RewardsSettings;

// Asks for the lobby's rewards and turns its answers into events. A refusal is mostly not answered.
class RewardsHandler : public LobbyListener {
 public:
  static void Describe(Type<RewardsHandler>& type);

  void UnlockFreeBooster();
  // The starter bundle. When it has arrived, the starter decks are made from it.
  void GrantNoobieItems();
  // The cache and the wallet are the caller's to update.
  void OpenResupplyCrate();

  std::shared_ptr<RewardsSettings> rewardSettings;

  Event<> BoosterPackUnlocked;
  // The lobby would not give the free booster.
  Event<> BoosterPackRefused;
  Event<> AdRewardGranted;
  // With nothing when the crate could not be opened.
  Event<std::optional<std::vector<InventoryItem>>> ResupplyCrateOpened;
  // With the day, counted from 0.
  Event<int> DailyLoginRewardGranted;

 private:
  void ShowUnlockedBooster();
  void ShowBoosterError();
  void ShowAdReward();
  void ShowDailyLoginReward(int day, const std::string& itemId);
  void GrantedNoobieItems();
  void MakeStarterDecks();
  void OnCrateOpened(const std::vector<InventoryItem>& items);
};

// Claims the bonus for inviting friends.
class InviteRewards : public LobbyListener {
 public:
  static void Describe(Type<InviteRewards>& type);

  void SendInviteCountToServer(int count, const std::string& backendId);

  // Only for a bonus above 0.
  Event<int> OnBonusGiven;

 private:
  void GrantedVP(int amount);
};

}  // namespace vorrak
