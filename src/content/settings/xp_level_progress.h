#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/component.h"

namespace vorrak {

class RewardsSettings;

// The experience curve of accounts, by the settings of the instance that woke last. Levels count from 1.
class XpLevelProgress : public Component {
 public:
  static void Describe(Type<XpLevelProgress>& type);

  // What it takes to pass that level.
  static float GetRequiredXp(int currentLevel);
  // Beyond the whole curve this is one above the maximum.
  static int GetLevel(int xp);
  static int GetMaxLevel();
  static bool IsMaxLevel(int level) { return level >= GetMaxLevel(); }
  // The experience gathered inside the current level.
  static float GetXpProgressAtLevel(int totalXp);
  static int ConvertCurrencyToXp(int currency);
  static std::optional<std::string> GetRewardForLevel(int level);

 private:
  void Awake() override;

  std::shared_ptr<RewardsSettings> rewardSettings;
};

}  // namespace vorrak
