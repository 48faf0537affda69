/*
 * Moves a player's result through two forms: MatchResultsParams, which is described field by field
 * and packed into one Base64 text, and MatchResults, which From fills for the screens. Write and
 * Read both go through Fields, so a single list fixes the order on the wire. Read hands back a
 * result only after the kind, the enum value and the end of the record have been checked.
 */
#include "content/records/match_results.h"

#include "content/records/wire_forms.h"
#include "engine/describe.h"

namespace vorrak {
namespace {

// Part of the wire text: ReadPacked throws when the name differs, so both ends must agree on it.
constexpr std::string_view kKind = "MatchResultsParams";
// The waves at which tiers 2, 3 and 4 begin.
constexpr std::array kTierStarts{4, 7, 10};

// The order here is the wire order, so moving, adding or dropping an entry changes the format for
// both ends. With a const result the tuple holds const references for writing; otherwise
// ReadFields assigns through it.
auto Fields(auto& result) {
  return std::tie(result.currencyAward, result.waveReached, result.oldPlayerRating, result.playerRating,
                  result.recievedFirstWinBonus, result.gotDailyWinReward, result.leveledUp, result.matchWon,
                  result.xpGained, result.accountID, result.userName, result.team, result.totalAurumAcquired,
                  result.totalGoldSpent, result.lanesLost, result.plasmaLevel, result.heroLevel,
                  result.heroDeaths, result.heroKills, result.heroUsed, result.xpReward);
}

}  // namespace

void MatchResultsParams::Describe(Type<MatchResultsParams>& type) {
  type.Field("currencyAward", &MatchResultsParams::currencyAward)
      .Field("waveReached", &MatchResultsParams::waveReached)
      .Field("oldPlayerRating", &MatchResultsParams::oldPlayerRating)
      .Field("playerRating", &MatchResultsParams::playerRating)
      .Field("recievedFirstWinBonus", &MatchResultsParams::recievedFirstWinBonus)
      .Field("gotDailyWinReward", &MatchResultsParams::gotDailyWinReward)
      .Field("leveledUp", &MatchResultsParams::leveledUp)
      .Field("matchWon", &MatchResultsParams::matchWon)
      .Field("xpGained", &MatchResultsParams::xpGained)
      .Field("accountID", &MatchResultsParams::accountID)
      .Field("userName", &MatchResultsParams::userName)
      .Field("team", &MatchResultsParams::team)
      .Field("totalAurumAcquired", &MatchResultsParams::totalAurumAcquired)
      .Field("totalGoldSpent", &MatchResultsParams::totalGoldSpent)
      .Field("lanesLost", &MatchResultsParams::lanesLost)
      .Field("plasmaLevel", &MatchResultsParams::plasmaLevel)
      .Field("heroLevel", &MatchResultsParams::heroLevel)
      .Field("heroDeaths", &MatchResultsParams::heroDeaths)
      .Field("heroKills", &MatchResultsParams::heroKills)
      .Field("heroUsed", &MatchResultsParams::heroUsed)
      .Field("xpReward", &MatchResultsParams::xpReward);
}

void MatchResultsParams::Write(BitStream& stream) const {
  BitStream fields;
  WriteFields(fields, Fields(*this));
  WritePacked(stream, kKind, fields);
}

MatchResultsParams MatchResultsParams::Read(BitStream& stream) {
  BitStream fields = ReadPacked(stream, kKind);
  MatchResultsParams result;
  // Replaces the defaults in the same order as Write, and throws if the team's number names no
  // TEAM_ID.
  ReadFields(fields, Fields(result));
  RequireEnd(fields);
  return result;
}

// Designated initializers must follow the order of the declarations in MatchResults. Several names
// change on the way, such as lanesLost to wavesLost, and xpReward is not carried over.
MatchResults MatchResults::From(const MatchResultsParams& params) {
  return {.VPAward = params.currencyAward,
          .matchWon = params.matchWon,
          .totalGoldAcquired = params.totalAurumAcquired,
          .totalGoldSpent = params.totalGoldSpent,
          .waveReached = params.waveReached,
          .wavesLost = params.lanesLost,
          .rating = params.playerRating,
          .oldRating = params.oldPlayerRating,
          .gotFirstWinReward = params.recievedFirstWinBonus,
          .gotDailyWinReward = params.gotDailyWinReward,
          .PlayerName = params.userName,
          .xpGained = params.xpGained,
          .leveledUp = params.leveledUp,
          .heroUsed = params.heroUsed,
          .heroLevel = params.heroLevel,
          .plasmaLevel = params.plasmaLevel,
          .accountID = params.accountID,
          .teamId = params.team,
          .heroKills = params.heroKills,
          .heroDeaths = params.heroDeaths};
}

int MatchResults::GetTierReached() const {
  // Counts the starts already reached: wave 3 passes none and gives 1, wave 7 passes 4 and 7 and
  // gives 3, and wave 10 or later gives 4.
  return 1 +
         static_cast<int>(std::ranges::count_if(kTierStarts, [&](int wave) { return waveReached >= wave; }));
}

}  // namespace vorrak
