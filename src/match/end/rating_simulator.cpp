/*
 * Plays made-up matches through RatingSaver's own formula, so that its settings can be judged by
 * the ratings they lead to. RunSimulation draws players with a hidden skill, lets them meet at
 * random for a number of generations and sorts them by rating. If the settings work well, the
 * logged order should roughly follow skill. Nothing is read from or written to the backend.
 */
#include "match/end/rating_simulator.h"

#include <algorithm>
#include <array>

#include "core/log.h"
#include "engine/engine.h"
#include "match/end/rating_saver.h"

namespace vorrak {
namespace {

constexpr int kSkillSlots = 100;
constexpr int kRollLimit = 1000;

// One roll for each point of skill.
int Score(const RatingSimulator::Player& player) {
  int score = 0;
  for (int roll = 0; roll < player.skill; ++roll) score += Random::Shared().Range(1, kRollLimit);
  return score;
}

}  // namespace

VORRAK_TYPE(RatingSimulator);

void RatingSimulator::SkillTier::Describe(Type<SkillTier>& type) {
  type.Field("range", &SkillTier::range).Field("share", &SkillTier::share);
}

void RatingSimulator::Describe(Type<RatingSimulator>& type) {
  type.Field("ratingsSaver", &RatingSimulator::ratingsSaver)
      .Field("generations", &RatingSimulator::generations)
      .Field("totalPlayers", &RatingSimulator::totalPlayers)
      .Field("skillTiers", &RatingSimulator::skillTiers)
      .Field("playerStartRating", &RatingSimulator::playerStartRating)
      .Field("opponentStartRating", &RatingSimulator::opponentStartRating)
      .Field("isPlayerVictorious", &RatingSimulator::isPlayerVictorious)
      .Method("TestCalculation", &RatingSimulator::TestCalculation)
      .Method("RunSimulation", &RatingSimulator::RunSimulation);
}

void RatingSimulator::TestCalculation() const {
  const int playerChange =
      ratingsSaver->CalculateRating(playerStartRating, opponentStartRating, isPlayerVictorious);
  // The same match from the other side, with ratings and outcome swapped. The two changes need not
  // cancel out, since wins and losses have ranges of their own.
  const int opponentChange =
      ratingsSaver->CalculateRating(opponentStartRating, playerStartRating, !isPlayerVictorious);
  Log::Message("Player Rating Result: {}", playerChange);
  Log::Message("Opponent Rating Result: {}", opponentChange);
  Log::Message("New Player Rating: {}", playerStartRating + playerChange);
  Log::Message("New Opponent Rating: {}", opponentStartRating + opponentChange);
}

std::vector<RatingSimulator::Player> RatingSimulator::RunSimulation() const {
  std::vector<Player> players = MakePlayers();
  const int count = static_cast<int>(players.size());
  for (int generation = 0; generation < generations; ++generation) {
    for (int index = 0; index < count; ++index) {
      // An offset from 1 to count - 1 never leads back to the player: of 5 players, index 3 with
      // offset 4 meets (3 + 4) % 5 = 2. Ratings change at once, so later matches in the same
      // generation already use them.
      PlayMatch(players[index], players[(index + Random::Shared().Range(1, count)) % count]);
    }
  }

  std::ranges::stable_sort(players, std::greater(), &Player::rating);
  for (const Player& player : players) {
    Log::Message("Skill: {} Wins: {} losses: {} Rating: {}", player.skill, player.wins, player.losses,
                 player.rating);
  }
  return players;
}

std::vector<RatingSimulator::Player> RatingSimulator::MakePlayers() const {
  // A table of 100 slots stands for the spread of skill. It is filled from the back, so shares of
  // 0.25 and 0.5 take 25 and 50 slots and leave the first 25 at skill 0.
  std::array<int, kSkillSlots> skills{};
  auto slot = skills.rbegin();
  for (const SkillTier& tier : skillTiers) {
    // The check for the end stops shares that add up to more than 1 from writing past the table;
    // the later tiers then get fewer slots or none.
    for (int left = Truncate(tier.share * kSkillSlots); left > 0 && slot != skills.rend(); --left) {
      *slot++ = Truncate(Random::Shared().Range(tier.range.min, tier.range.max + 1));
    }
  }

  // At least two, since a match needs an opponent.
  std::vector<Player> players(std::max(totalPlayers, 2));
  for (Player& player : players) player.skill = skills[Random::Shared().Next(kSkillSlots)];
  return players;
}

void RatingSimulator::PlayMatch(Player& player, Player& opponent) const {
  const int score = Score(player);
  // A tie goes to the player who was passed first.
  const bool isWin = score >= Score(opponent);
  // Both changes are worked out before either rating is touched, as each needs the other's old
  // value.
  const int playerChange = ratingsSaver->CalculateRating(player.rating, opponent.rating, isWin);
  const int opponentChange = ratingsSaver->CalculateRating(opponent.rating, player.rating, !isWin);
  player.rating = std::max(player.rating + playerChange, 0);
  opponent.rating = std::max(opponent.rating + opponentChange, 0);
  ++(isWin ? player : opponent).wins;
  ++(isWin ? opponent : player).losses;
}

}  // namespace vorrak
