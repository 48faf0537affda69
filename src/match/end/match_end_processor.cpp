/*
 * Turns a finished match into rewards, stored statistics and a results message. Process either
 * sends the results at once or starts a routine that works in three stages: rewards and counters
 * for each human side by side, then the ratings, then the results. The first two stages fill the
 * maps of rewards and ratings by account id, and the last one reads them, so the order matters. A
 * player with no entry in a map is still sent a result, with those fields left at their defaults.
 */
#include "match/end/match_end_processor.h"

#include "content/player/player.h"
#include "content/records/match_results.h"
#include "content/settings/battle_stats_settings.h"
#include "content/settings/rewards_settings.h"
#include "content/settings/xp_level_progress.h"
#include "content/stores/unit_data_store.h"
#include "core/log.h"
#include "engine/engine.h"
#include "match/end/awaited_answer.h"
#include "match/end/reward_rules.h"
#include "match/end/unit_usage_saver.h"
#include "net/network.h"
#include "units/unit_data.h"

namespace vorrak {
namespace {

// The store holds numbers as text, and a missing key counts as 0, so adding 1 writes "1" for a new
// player and turns "7" into "8". The sum is made in 64 bits so that it cannot overflow an int.
void AddTo(ServerCloudData::TextMap& data, const std::string& key, int amount) {
  data[key] = std::to_string(std::int64_t{StoredNumber(data, key)} + amount);
}

// The values fill the placeholders by position, so a new field must go to the same place in both
// lists.
std::string Listing(const MatchResultsParams& result) {
  return fmt::format(
      "currencyAward {}\nwaveReached {}\noldPlayerRating {}\nplayerRating {}\nrecievedFirstWinBonus {}\n"
      "gotDailyWinReward {}\nleveledUp {}\nmatchWon {}\nxpGained {}\naccountID {}\nuserName {}\nteam {}\n"
      "totalAurumAcquired {}\ntotalGoldSpent {}\nlanesLost {}\nplasmaLevel {}\nheroLevel {}\nheroDeaths {}\n"
      "heroKills {}\nheroUsed {}\nxpReward {}\n",
      result.currencyAward, result.waveReached, result.oldPlayerRating, result.playerRating,
      BoolText(result.recievedFirstWinBonus), BoolText(result.gotDailyWinReward), BoolText(result.leveledUp),
      BoolText(result.matchWon), result.xpGained, result.accountID, result.userName, result.team,
      result.totalAurumAcquired, result.totalGoldSpent, result.lanesLost, result.plasmaLevel,
      result.heroLevel, result.heroDeaths, result.heroKills, result.heroUsed, result.xpReward);
}

}  // namespace

VORRAK_TYPE(MatchEndProcessor);

void MatchEndProcessor::Describe(Type<MatchEndProcessor>& type) {
  type.Field("battleStatsSettings", &MatchEndProcessor::battleStatsSettings)
      .Field("rewardSettings", &MatchEndProcessor::rewardSettings)
      .Field("ratingSaver", &MatchEndProcessor::ratingSaver)
      .Field("unitUsageSaver", &MatchEndProcessor::unitUsageSaver)
      .Field("grantDailyRewards", &MatchEndProcessor::grantDailyRewards);
}

void MatchEndProcessor::Process(FinishedMatch finished) {
  // Kept in a member, because the routine goes on reading it after this call has returned.
  match = std::move(finished);
  if (match.canGrantBonuses) {
    processing = StartRoutine(ProcessMatchEndWithBonuses());
  } else {
    SendMatchResultsToPlayers();
  }
}

// The usage saver is asked as well, because the routine hands it work without waiting for it and
// may finish first.
bool MatchEndProcessor::IsBusy() const {
  return processing.IsRunning() || unitUsageSaver->HasWritesWaiting();
}

Task MatchEndProcessor::ProcessMatchEndWithBonuses() {
  std::vector<Routine> steps;
  for (const auto& player : match.players) {
    if (!player->IsBot()) steps.push_back(StartRoutine(ProcessRewardsAndStats(player)));
  }
  // All steps have been started by now, so their waits overlap and one slow answer does not add to
  // the next.
  for (const Routine& step : steps) co_await step;

  // Must be in place before Save, which raises the event before it ends. A listener added later
  // would miss it, and the results would go out without ratings.
  ratingSaver->RatingsUpdated.Add(*this, [this](const std::vector<RatingSaver::UpdatedRating>& updated) {
    for (const RatingSaver::UpdatedRating& rating : updated) ratings.emplace(rating.accountID, rating);
  });
  co_await ratingSaver->Save(match.players);
  SendMatchResultsToPlayers();
}

// Takes the pointer by value, so that the player outlives the waits here; the reference to the
// account id below depends on it.
Task MatchEndProcessor::ProcessRewardsAndStats(std::shared_ptr<Player> player) {
  const std::string& account = player->playerAccountID;
  const AwaitedAnswer<UserData> read;
  // Each key that is counted up or compared further on has to be asked for here. One left out
  // would look missing, count as 0 and be written back as if the player were new.
  ServerCloudData::GetUserData(
      account, read.Receiver(*this),
      {battleStatsSettings->totalWinsKey, battleStatsSettings->totalPlayedKey, battleStatsSettings->ratingKey,
       rewardSettings->lastDailyWinKey, rewardSettings->dailyWinCountKey,
       rewardSettings->lastGrantedMultiWinRewardKey, rewardSettings->playerXpAmountKey});
  co_await read.Arrival();
  if (!read.Result()) {
    Log::Error("The data of {} could not be read, so nothing is written for that player", account);
    co_return;
  }

  UserData data = *read.Result();
  AddTo(data, battleStatsSettings->totalPlayedKey, 1);
  if (player->matchWon) AddTo(data, battleStatsSettings->totalWinsKey, 1);
  // Changes the data in place, so it has to come before the write at the end, which carries the
  // counters, dates and XP together.
  rewards[account] = ApplyRewardRules(data, *player);
  unitUsageSaver->SaveForPlayer(account, UnitsUsedBy(*player));
  ServerCloudData::UpdatePlayerData(account, std::move(data));
}

PlayerRewards MatchEndProcessor::ApplyRewardRules(UserData& data, const Player& player) const {
  const RewardsSettings& settings = *rewardSettings;
  // Bots are counted too, so two humans with two bots make a team match.
  const bool isTeamMatch = match.players.size() == 4 || match.players.size() == 6;
  DailyWinsRewarder::Outcome daily;
  if (grantDailyRewards && isTeamMatch) {
    daily = DailyWinsRewarder(settings).GetDailyVictoryRewards(data, player, match.timeZoneOffset);
  }

  const int plain = MatchPlayedCurrencyRewarder(settings).GetCurrencyReward(match.waveReached, player);
  // The first win of the day multiplies the currency before XP is worked out from it, so it raises
  // both. With a multiplier of 1.5, a plain 25 becomes 37.5 and is cut to 37.
  const int currency =
      Truncate(static_cast<float>(plain) * (daily.gotFirstWin ? settings.firstWinCurrencyMultiplier : 1));
  ServerCloudData::AddCurrency(player.playerAccountID, Currency::Standard, currency);

  const int xp = XpLevelProgress::ConvertCurrencyToXp(currency);
  // Needs the XP from before this match, since it adds the gain itself to compare levels. Run
  // after the AddTo below, it would count the gain twice.
  const bool leveledUp = PlayerXpRewarder(settings).AwardXp(
      player.playerAccountID, StoredNumber(data, settings.playerXpAmountKey), xp);
  AddTo(data, settings.playerXpAmountKey, xp);
  return {currency, xp, leveledUp, daily.gotFirstWin, daily.gotDailyVictory};
}

// Usage is counted for the base hero, whichever skin was worn. A skin whose base unit is not found
// adds no hero to the list.
std::vector<std::string> MatchEndProcessor::UnitsUsedBy(const Player& player) {
  std::vector<std::string> ids = player.LoadoutData.Guardians();
  if (!Contains(player.heroID, "skin")) {
    ids.push_back(player.heroID);
  } else if (const auto hero = UnitDataStore::Instance()->GetBaseUnitForSkin(player.heroID)) {
    ids.push_back(hero->assetID);
  }
  return ids;
}

MatchResultsParams MatchEndProcessor::GetMatchResultsForPlayer(const Player& player) const {
  MatchResultsParams result{
      .waveReached = match.waveReached,
      .matchWon = player.matchWon,
      .accountID = player.playerAccountID,
      .userName = player.accountName,
      .team = player.TeamID(),
      .totalAurumAcquired = player.TotalGoldAcquired(),
      .totalGoldSpent = player.TotalGoldSpent(),
      .lanesLost = player.lanesLost,
      .plasmaLevel = player.CurrentPlasmaLevel(),
      .heroLevel = player.heroLevel,
      // What happened in the match is told for a practice as well; only rewards are not.
      .heroDeaths = player.heroDeaths,
      .heroKills = player.heroKills,
      .heroUsed = player.heroID};
  if (!match.canGrantBonuses) return result;
  // Nothing is found for bots, nor for a human whose data could not be read.
  if (const auto found = rewards.find(player.playerAccountID); found != rewards.end()) {
    const PlayerRewards& reward = found->second;
    result.currencyAward = reward.currencyAmountAquired;
    result.xpGained = reward.xpAquired;
    result.leveledUp = reward.leveledUp;
    result.recievedFirstWinBonus = reward.gotFirstWin;
    result.gotDailyWinReward = reward.gotDailyVictoryReward;
  }
  if (const auto found = ratings.find(player.playerAccountID); found != ratings.end()) {
    // A stored rating below 0 is shown as 0, to match the new one, which never falls below that.
    result.oldPlayerRating = std::max(found->second.OldPlayerRating, 0);
    result.playerRating = found->second.NewPlayerRating;
  }
  return result;
}

// Every participant gets an entry in the results, bots and those who left included, but only
// players with a peer are recipients. The two lists can differ in length, so an index into one
// means nothing in the other.
void MatchEndProcessor::SendMatchResultsToPlayers() {
  std::vector<MatchResultsParams> results;
  std::vector<Peer> humans;
  for (const auto& player : match.players) {
    results.push_back(GetMatchResultsForPlayer(*player));
    if (player->networkPlayer.IsAssigned()) humans.push_back(player->networkPlayer);
  }

  if (match.canGrantBonuses) {
    for (const MatchResultsParams& result : results) {
      Log::Message(Listing(result));
      Log::Message("Got event back for player won? {}", BoolText(result.matchWon));
    }
  } else {
    LogInfo("Match results {}", results.size());
    LogInfo("Endpoints {}", humans.size());
  }
  View().Call("AcknowledgeMatchEndCallback", humans, results, match.encodedUsage);
  // Marked after the call above, so that the mark covers the results themselves.
  for (Peer peer : humans) resultsSentTo.emplace_back(peer, Network::MarkSent(peer));
  hasSentResults = true;
}

}  // namespace vorrak
