#pragma once

#include <vector>

#include "core/range.h"
#include "engine/component.h"

namespace vorrak {

class RatingSaver;

// A developer's aid for tuning the rating settings: it runs their formula over made-up players and logs the
// outcome.
class RatingSimulator : public Component {
 public:
  struct SkillTier {
    static void Describe(Type<SkillTier>& type);

    Range range;
    // Of the players, from 0 to 1. Those in no tier have no skill at all.
    float share = 0;
  };

  struct Player {
    int skill = 0;
    int wins = 0;
    int losses = 0;
    int rating = 0;
  };

  static void Describe(Type<RatingSimulator>& type);

  // One match between the two starting ratings.
  void TestCalculation() const;
  // Each generation has every player meet another. Gives them highest rating first.
  std::vector<Player> RunSimulation() const;

 private:
  std::vector<Player> MakePlayers() const;
  void PlayMatch(Player& player, Player& opponent) const;

  Handle<RatingSaver> ratingsSaver;

  int generations = 0;
  int totalPlayers = 2;
  // From the weakest up.
  std::vector<SkillTier> skillTiers;

  int playerStartRating = 0;
  int opponentStartRating = 0;
  bool isPlayerVictorious = false;
};

}  // namespace vorrak
