#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"

namespace vorrak {

class BattleStatsSettings;
class Player;

// Rates every participant against the other team's average, and saves the humans' new ratings.
class RatingSaver : public Component {
 public:
  using Players = std::vector<std::shared_ptr<Player>>;

  struct UpdatedRating {
    std::string accountID;
    int OldPlayerRating = 0;
    int NewPlayerRating = 0;
  };

  static void Describe(Type<RatingSaver>& type);

  // The signed change.
  int CalculateRating(int playerRating, int opponentRating, bool isWin) const;
  // Ends once RatingsUpdated has been raised; the saves may still be on their way. A human whose rating
  // cannot be read keeps it, is in no average and is left out of the results.
  Task Save(Players players);

  // With the bots, who are given a rating near the humans' for the occasion.
  Event<std::vector<UpdatedRating>> RatingsUpdated;

 private:
  struct Rating {
    std::shared_ptr<Player> player;
    int rating = 0;
  };

  std::vector<UpdatedRating> GenerateRatings(std::vector<Rating> ratings, const Players& players) const;
  void SaveRatingWithRepeat(const std::string& playerId, int rating, int attempt);

  std::shared_ptr<BattleStatsSettings> statsSettings;
};

}  // namespace vorrak
