#include "tools/scripted_player/match_lineup.h"

#include "content/bots/bot_loadouts.h"
#include "engine/engine.h"
#include "match/protocol/match_server_config.h"

namespace vorrak {

std::vector<std::string> MatchLineup::Arguments() const {
  return {fmt::format("isOnboarding={}", BoolText(isOnboarding)),
          fmt::format("numPlayers={}",
                      std::ssize(slots) - std::ranges::count(slots, MatchServerConfig::kBotSlot)),
          fmt::format("botData={}", PlayerLoadoutData::EncodeAll(bots)),
          fmt::format("isPractice={}", BoolText(isPractice)),
          fmt::format("PlayersSlots={}", Join(slots, ",")),
          fmt::format("timeZoneOffset={}", timeZoneOffset)};
}

PlayerLoadoutData StockLoadout(const std::string& accountID, const std::string& displayName, int index) {
  const std::vector<BotLoadout>& table = Assets::Load<BotLoadouts>("settings/bot_loadouts")->loadouts;
  const BotLoadout& stock = table.at(index % table.size());
  return {.AccountID = accountID,
          .SelectedHero = stock.hero,
          .Level = 1,
          .SelectedCards = PlayerLoadoutData::Ids(stock.cards.begin(), stock.cards.end()),
          .SelectedGuardians = PlayerLoadoutData::Ids(stock.guardians.begin(), stock.guardians.end()),
          .SelectedSkins = stock.skins,
          .DisplayName = displayName};
}

}  // namespace vorrak
