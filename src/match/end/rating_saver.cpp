/*
 * Reads the humans' stored ratings, works out everyone's new rating and writes the humans' back.
 * Save waits for all reads together, passes what arrived to GenerateRatings, starts the writes and
 * then raises RatingsUpdated for its listeners. The lists are matched by index, so the humans have
 * to stay at the front and in the same order throughout.
 */
#include "match/end/rating_saver.h"

#include <algorithm>

#include "content/bots/bot_generator.h"
#include "content/cloud/server_cloud_data.h"
#include "content/player/player.h"
#include "content/settings/battle_stats_settings.h"
#include "core/log.h"
#include "engine/engine.h"
#include "match/end/awaited_answer.h"

namespace vorrak {
namespace {

constexpr int kSaveAttempts = 3;

// Gives nothing when no entry counts, which also avoids a division by zero. The division drops the
// fraction: 1000 and 1001 average 1000.
template <class Ratings, class Condition>
std::optional<int> Average(const Ratings& ratings, Condition counts) {
  std::int64_t sum = 0;
  int count = 0;
  for (const auto& entry : ratings) {
    if (!counts(*entry.player)) continue;
    sum += entry.rating;
    ++count;
  }
  return count == 0 ? std::nullopt : std::optional(static_cast<int>(sum / count));
}

}  // namespace

VORRAK_TYPE(RatingSaver);

void RatingSaver::Describe(Type<RatingSaver>& type) {
  type.Field("statsSettings", &RatingSaver::statsSettings);
}

// An even match lands in the middle of the range, and an advantage of the whole threshold at its
// max. With a range of 10 to 30 and a threshold of 400, an opponent 200 higher gives 0.5 + 0.25 =
// 0.75, so a change of 25. The fraction rises with the opponent's rating for a loss too, so the
// max of lossRange is the cost of losing to a far stronger side.
int RatingSaver::CalculateRating(int playerRating, int opponentRating, bool isWin) const {
  const float advantage = static_cast<float>(opponentRating) - static_cast<float>(playerRating);
  const Range& range = isWin ? statsSettings->victoryRange : statsSettings->lossRange;
  const int change =
      Truncate(Lerp(range.min, range.max,
                    0.5f + 0.5f * advantage / static_cast<float>(statsSettings->differenceTreshhold)));
  return isWin ? change : -change;
}

Task RatingSaver::Save(Players players) {
  const std::string key = statsSettings->ratingKey;
  // Each element is constructed on its own and so has its own shared state. Filling the vector
  // with copies of one answer would make all players share it.
  std::vector<AwaitedAnswer<ServerCloudData::Statistics>> reads(players.size());
  std::vector<Routine> waits;
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (players[i]->IsBot()) continue;
    ServerCloudData::GetUserStatistic(players[i]->playerAccountID, {key}, reads[i].Receiver(*this));
    waits.push_back(StartRoutine(reads[i].Arrival()));
  }
  for (const Routine& wait : waits) co_await wait;
  Log::Message("Saving.");

  std::vector<Rating> humans;
  for (std::size_t i = 0; i < players.size(); ++i) {
    // Bots were never asked about, so theirs stay empty and pass both branches without an error.
    if (auto statistics = reads[i].Result()) {
      humans.push_back({players[i], (*statistics)[key]});
    } else if (!players[i]->IsBot()) {
      Log::Error("The rating of {} could not be read, and stays as it is", players[i]->playerAccountID);
    }
  }
  const std::vector<UpdatedRating> updated = GenerateRatings(humans, players);
  // Covers only the humans at the front of the list; the bots' ratings behind them are not saved.
  for (std::size_t i = 0; i < humans.size(); ++i) {
    SaveRatingWithRepeat(updated[i].accountID, updated[i].NewPlayerRating, 1);
  }
  RatingsUpdated.Raise(updated);
}

// The humans come first, in their order.
std::vector<RatingSaver::UpdatedRating> RatingSaver::GenerateRatings(std::vector<Rating> ratings,
                                                                     const Players& players) const {
  // Taken before the bots join, so that it rests on stored ratings alone. With none to go by,
  // nobody is rated, bots included.
  const std::optional<int> humanAverage = Average(ratings, [](const Player&) { return true; });
  if (!humanAverage) return {};
  for (const auto& player : players) {
    if (!player->IsBot()) continue;
    // The rating the lobby drew for the bot and showed the players, held near the humans' ratings as read
    // here, whatever a client said its own was. No rating is below 0: a bot that won below it would show no
    // gain, as if it had not.
    const int shown = std::clamp(player->LoadoutData.Rating, *humanAverage - kBotRatingSpread,
                                 *humanAverage + kBotRatingSpread - 1);
    ratings.push_back({player, std::max(shown, 0)});
  }

  // New ratings go to a separate list, so each change is worked out from the ratings before the
  // match, whatever the order of players.
  std::vector<UpdatedRating> updated;
  for (const Rating& entry : ratings) {
    const Player& player = *entry.player;
    const auto isOpponent = [&](const Player& other) { return other.TeamID() != player.TeamID(); };
    // Against a team of whom nothing could be read, the match counts as an even one.
    const int opponents = Average(ratings, isOpponent).value_or(entry.rating);
    const int change = CalculateRating(entry.rating, opponents, player.matchWon);
    updated.push_back({player.playerAccountID, entry.rating, std::max(entry.rating + change, 0)});
  }
  return updated;
}

// Each error starts the next attempt from the callback, up to three in all. The callback keeps
// copies of its values because it runs after this call has returned.
void RatingSaver::SaveRatingWithRepeat(const std::string& playerId, int rating, int attempt) {
  const auto onSaved = [this, playerId, rating, attempt](const std::string& error) {
    if (error.empty()) {
      Log::Message("Saved {} rating: {}", playerId, rating);
    } else if (attempt < kSaveAttempts) {
      SaveRatingWithRepeat(playerId, rating, attempt + 1);
    }
  };
  ServerCloudData::UpdateUserStatistic(playerId, {{statsSettings->ratingKey, rating}}, {*this, onSaved});
}

}  // namespace vorrak
