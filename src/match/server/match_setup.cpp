/*
 * Turns command-line arguments or local settings into slots and bots that agree with each other,
 * and throws when the numbers cannot fit. Both entry points pass through SeatBots, which checks
 * the counts against the slots and then gives the bot loadouts their lanes, so totals and slots
 * must be filled in before it runs. The command-line path alone also looks for repeated accounts.
 */
#include "match/server/match_setup.h"

#include <algorithm>

#include "content/bots/bot_generator.h"
#include "core/command_line_args_parser.h"
#include "engine/engine.h"
#include "match/protocol/match_server_config.h"
#include "units/lanes/lane_id.h"

namespace vorrak {
namespace {

template <class T>
T Required(std::optional<T> value, std::string_view key, std::string_view form) {
  if (!value) throw DataError(fmt::format("the argument {}= needs {}", key, form));
  return *value;
}

// Lanes are indexes into the slots, and loadouts take the bot slots in order: with human, bot,
// human, bot, the first loadout gets lane 1 and the second lane 3. Bot slots beyond the last
// loadout stay without one.
void SeatBots(MatchServerConfig& config) {
  const std::vector<std::string>& slots = config.slotsForPlayers;
  const auto botSlots = std::ranges::count(slots, MatchServerConfig::kBotSlot);
  if (slots.size() > kMaxLanes || std::ssize(slots) != config.numTotalParticipants ||
      std::ssize(slots) - botSlots != config.numPlayers || std::ranges::count(slots, "") > 0) {
    throw DataError(
        fmt::format("the slots \"{}\" do not seat {} humans among {} participants on at most {} lanes",
                    Join(slots, ","), config.numPlayers, config.numTotalParticipants, kMaxLanes));
  }

  auto bot = config.botData.begin();
  for (LaneId lane = 0; lane < std::ssize(slots) && bot != config.botData.end(); ++lane) {
    if (slots[lane] != MatchServerConfig::kBotSlot) continue;
    bot->Slot = bot->laneID = lane;
    ++bot;
  }
}

// Each participant is known by its account, so one account can hold only one lane.
void RefuseRepeatedAccounts(const MatchServerConfig& config) {
  std::vector<std::string> accounts;
  for (const std::string& slot : config.slotsForPlayers) {
    if (slot != MatchServerConfig::kBotSlot) accounts.push_back(slot);
  }
  // Bots count too, so a bot cannot share an account with a human or another bot. Sorting then
  // puts equal names side by side, where adjacent_find sees them.
  for (const PlayerLoadoutData& bot : config.botData) accounts.push_back(bot.AccountID);
  std::ranges::sort(accounts);
  const auto repeated = std::ranges::adjacent_find(accounts);
  if (repeated != accounts.end())
    throw DataError(fmt::format("the account \"{}\" is seated twice", *repeated));
}

}  // namespace

bool ReadMatchCommandLine(MatchServerConfig& config) {
  const std::string numPlayers = CommandLineArgsParser::Parse("numPlayers");
  const std::string botData = CommandLineArgsParser::Parse("botData");
  const std::string isPractice = CommandLineArgsParser::Parse("isPractice");
  const std::string slots = CommandLineArgsParser::Parse("PlayersSlots");
  const std::string timeZoneOffset = CommandLineArgsParser::Parse("timeZoneOffset");
  const std::string isOnboarding = CommandLineArgsParser::Parse("isOnboarding");

  config.numPlayers = Required(ParseInt(numPlayers), "numPlayers", "a whole number");
  config.botData = PlayerLoadoutData::DecodeAll(botData);
  config.isPracticeMatch = Required(ParseBool(isPractice), "isPractice", "True or False");
  config.slotsForPlayers = Split(slots, ",");
  config.timeZoneOffset = Required(ParseInt(timeZoneOffset), "timeZoneOffset", "a whole number of hours");
  // A bot slot without a loadout is a lane too: its bot is generated when the match starts.
  const auto bots = std::max(std::ssize(config.botData),
                             std::ranges::count(config.slotsForPlayers, MatchServerConfig::kBotSlot));
  // The clamp only bounds the sum; numPlayers itself stays as read, so -1 still fails the check in
  // SeatBots. Two humans, one bot slot and two loadouts give a total of 4 against 3 slots, which
  // is refused too.
  config.numTotalParticipants = std::clamp(config.numPlayers, 0, kMaxLanes) + static_cast<int>(bots);
  SeatBots(config);
  RefuseRepeatedAccounts(config);
  // Unlike isPractice, a value that does not parse counts as false here.
  return ParseBool(isOnboarding).value_or(false);
}

// Fills only what is empty, so preset slots or bots are kept. With 2 players among 4 participants
// it makes two open slots, then two bot slots and two generated loadouts.
void ApplyLocalMatchSettings(MatchServerConfig& config, const BotGenerator& botGenerator) {
  if (config.slotsForPlayers.empty()) {
    for (int lane = 0; lane < config.numTotalParticipants; ++lane) {
      config.slotsForPlayers.emplace_back(lane < config.numPlayers ? MatchServerConfig::kOpenSlot
                                                                   : MatchServerConfig::kBotSlot);
    }
  }
  if (config.botData.empty()) {
    for (int lane = config.numPlayers; lane < config.numTotalParticipants; ++lane) {
      config.botData.push_back(botGenerator.Generate());
    }
  }
  SeatBots(config);
}

}  // namespace vorrak
