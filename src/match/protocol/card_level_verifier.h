#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"

namespace vorrak {

// Keeps, on the match server, the level at which each participant owns the cards of its deck. The levels
// come from the backend's inventory, never from what a client says.
class CardLevelVerifier : public Component {
 public:
  // Card group ids with their levels, which count from 0.
  using Levels = std::map<std::string, int>;

  // Bots and fast-match accounts, whose levels are drawn.
  static bool DrawsLevels(const std::string& accountID);
  // Gives 0 and logs an error for an account or a card that has no entry.
  static int GetCardLevelForUser(const std::string& accountID, const std::string& cardID);

  // Bots and fast-match accounts draw their levels, and a tutorial plays at level 0. `finished` gets
  // nothing when the inventory could not be read.
  void FetchCardLevelsForUser(const std::string& accountID, std::vector<std::string> cardIds,
                              Callback<std::optional<Levels>> finished, bool isOnboarding);
  // Calls `finished` once every fetch has reported.
  void FetchCardLevelsForUsers(const std::map<std::string, std::vector<std::string>>& cardsPerUser,
                               Callback<> finished);

  const std::map<std::string, Levels>& UserCardLevels() const { return userCardLevels; }

 private:
  void Awake() override;

  std::map<std::string, Levels> userCardLevels;
};

}  // namespace vorrak
