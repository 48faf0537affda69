#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"

namespace vorrak {

class BattleStatsSettings;
class RewardsSettings;

// The logged-in player's record, kept current from the cache.
class Career : public Component {
 public:
  static void Describe(Type<Career>& type);

  int Victories() const { return victories; }
  int TotalPlayed() const { return totalPlayed; }
  int XP() const { return xp; }
  // Before its last change, so that a bar can run up from there.
  int OldXP() const { return oldXp; }
  // The experience before a match that paid xpGained: the earlier value dates from the last change, so a
  // match that paid nothing (a practice) leaves the player where it found them.
  int XpBeforeMatch(int xpGained) const { return xpGained > 0 ? oldXp : xp; }
  int Level() const { return level; }
  int Rating() const { return rating; }
  const std::string& CurrentPortrait() const { return currentPortrait; }
  // The portrait of a player who has never chosen one.
  const std::string& DefaultPortrait() const { return defaultPortraitId; }
  // Empty when none is owned.
  const std::string& MostUsedHero() const { return mostUsedHero; }
  // At most three, the favourite first.
  const std::vector<std::string>& MostUsedGuardians() const { return mostUsedGuardians; }

 private:
  void Start() override;
  void OnUserData(bool wasSuccessful);
  void OnUserStats();
  void PopulateMostUsedTeam(bool wasSuccessful);
  void Forget();

  std::shared_ptr<RewardsSettings> rewardsSettings;
  std::shared_ptr<BattleStatsSettings> statsSettings;
  std::string defaultPortraitId = "face_portrait_01";

  int victories = 0;
  int totalPlayed = 0;
  int xp = 0;
  int oldXp = 0;
  int level = 0;
  int rating = 0;
  std::string currentPortrait;
  std::string mostUsedHero;
  std::vector<std::string> mostUsedGuardians;
};

}  // namespace vorrak
