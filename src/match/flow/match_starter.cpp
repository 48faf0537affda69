/*
 * Brings a match up to its first build phase. Start registers the lanes, and if there are no
 * humans it seats the bots after a delay. Otherwise the connection tracker's event seats bots in
 * the empty slots, sets up the lane syncer and plasma, and runs StartMatch, which waits for the
 * clients to load before it hands over to ServerGameLogic. Each later change to combat comes back
 * here to fill in cards or a bastion that a player still lacks.
 */
#include "match/flow/match_starter.h"

#include <algorithm>

#include "content/bots/bot_generator.h"
#include "content/stores/unit_data_store.h"
#include "content/stores/unit_prefab_store.h"
#include "core/log.h"
#include "core/waits.h"
#include "engine/engine.h"
#include "match/bot/bot_player.h"
#include "match/flow/guardian_economy.h"
#include "match/flow/lane_life_reporter.h"
#include "match/flow/plasma_generator.h"
#include "match/flow/server_game_logic.h"
#include "match/lanes/player_lane_identity.h"
#include "match/protocol/card_level_verifier.h"
#include "match/protocol/server_debug_logging.h"
#include "match/server/connection_tracker.h"
#include "match/server/network_game_server.h"
#include "match/server/server_match_network_operations_fascade.h"
#include "net/network.h"
#include "skills/cards/card_skills_server_handler.h"
#include "units/lanes/lane_utility.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr float kSecondsBeforeStart = 4;
constexpr float kSecondsBeforeBotsAlone = 5;
constexpr float kIntroCamAnimTime = 10;
// Added to the first build phase, for placing the hero.
constexpr float kHeroPlacementTime = 10;

}  // namespace

VORRAK_TYPE(MatchStarter);

void MatchStarter::Describe(Type<MatchStarter>& type) {
  type.Field("playerLaneRefs", &MatchStarter::playerLaneRefs)
      .Field("matchStartBuildPhaseTime", &MatchStarter::matchStartBuildPhaseTime);
}

void MatchStarter::Awake() {
  auto& connections = Sibling<MatchServerConnectionTracker>();
  connections.AllPlayersConnected.Add(*this, &MatchStarter::OnAllPlayersConnected);
  connections.PlayerLeft.Add(*this, &MatchStarter::StopWaitingForCardsOf);
  MatchContext::Current().MatchPhaseChanged.Add(*this, &MatchStarter::OnMatchPhaseChanged);
}

void MatchStarter::Start() {
  if (World::Current().HasQuit()) return;
  // Lanes have to be registered before players are seated, since seating looks up a lane's team.
  // The checked at() throws if the scene has fewer lanes than participants.
  for (LaneId id = 0; id < Server().NumTotalParticipants(); ++id) playerLaneRefs.at(id)->RegisterAs(id);
  if (Server().NumPlayers() == 0) StartRoutine(SeatBotsAlone());
}

// Shared by humans and bots. The loadout's laneID must already be final, because team and lane are
// fixed from it here.
void MatchStarter::InitializePlayer(Player& player, const PlayerLoadoutData& loadout) {
  Sibling<CardLevelVerifier>().FetchCardLevelsForUser(loadout.AccountID, loadout.Cards(), {},
                                                      Server().IsOnboarding());
  player.AssignTeamAndLaneID(loadout.laneID, LaneUtility::GetTeamForLane(loadout.laneID));
  player.accountName = loadout.DisplayName;
  player.playerAccountID = loadout.AccountID;
  player.LoadoutData = loadout;
  player.GrantGold(Logic().startingPlayerGold);
  // Subscribed before the upgrade below, so that an event raised by this first upgrade also
  // reaches the clients.
  player.PlasmaProductionUpgraded.Add(
      Clients(), &ServerMatchNetworkOperationsFascade::UpgradePlayerPlasmaProductionFactory);
  player.UpgradePlasmaProduction(Catalog());
  Logic().GuardianUsage().InitializeUsage(loadout.AccountID, loadout.Guardians());
}

void MatchStarter::OnAllPlayersConnected() {
  // Has to come first: the loadouts sent below and the unit list in StartMatch are both built from
  // the seated players, bots included.
  CreateBotsInEmptySlots();
  Sibling<LaneLifeReporter>().CreateSyncer();
  if (Server().IsLocalMatch()) {
    std::vector<PlayerLoadoutData> loadouts;
    for (const auto& player : Server().PlayersInCurrentMatch()) loadouts.push_back(player->LoadoutData);
    std::ranges::stable_sort(loadouts, {}, &PlayerLoadoutData::laneID);
    View().Call("FastMatchGetLoadouts", To::Others, loadouts);
  }
  Sibling<PlasmaGenerator>().SetEnabled(true);
  StartRoutine(StartMatch());
}

// Configured bots are used up in order of empty slots, not by lane. With bot slots in lanes 1 and
// 3 and one entry given, lane 1 takes that entry and lane 3 gets a generated bot.
void MatchStarter::CreateBotsInEmptySlots() {
  const std::vector<PlayerLoadoutData>& given = Server().Config().botData;
  std::size_t botCount = 0;
  for (LaneId lane = 0; lane < Server().NumTotalParticipants(); ++lane) {
    if (Server().SlotsForPlayers()[lane] != MatchServerConfig::kBotSlot) continue;
    PlayerLoadoutData loadout = botCount < given.size() ? given[botCount] : Server().Bots().Generate();
    ++botCount;
    // Overrides whatever lane the configured or generated loadout names.
    loadout.Slot = loadout.laneID = lane;

    Player& player = *Server().AddPlayer();
    InitializePlayer(player, loadout);
    // Added after InitializePlayer, so the bot component starts with a player that has its lane,
    // loadout and gold.
    Host().AddComponent<BotPlayer>(player);
  }
  // Opens GuardianEconomy, which refuses every placement until this is set.
  areAllSeated = true;
}

Task MatchStarter::SeatBotsAlone() {
  // InitializePlayer hands the catalog to the plasma upgrade, so no bot may be seated before there
  // is one.
  co_await Until([] { return Logic().economyCatalog.has_value(); });
  co_await Seconds(kSecondsBeforeBotsAlone);
  CreateBotsInEmptySlots();
  co_await WaitForPlayersToLoad();
}

Task MatchStarter::StartMatch() {
  co_await Seconds(kSecondsBeforeStart);
  View().Call("StartMatch", To::Others, GetUniqueUnits(), Server().NumTotalParticipants());
  ServerDebugLogging::MatchStart();
  // Lets ServerGameLogic's Update run. It finds no build deadline yet, so the countdown cannot
  // start before StartBuildPhase below.
  Logic().StartRunning();
  co_await WaitForPlayersToLoad();

  // Taken after the wait, so slow loading does not shorten the phase. At server time 100 with the
  // default 20 seconds, the phase starts at 110 and ends at 110 + 10 + 20 = 140.
  const float start = static_cast<float>(Network::ServerTime()) + kIntroCamAnimTime;
  const float end = start + kHeroPlacementTime + matchStartBuildPhaseTime;
  View().Call("StartBuildPhase", To::Others, start, end);
  Logic().StartBuildPhase(end);
}

Task MatchStarter::WaitForPlayersToLoad() {
  LogInfo("Waiting for all users to load the scene.");
  auto& connections = Sibling<MatchServerConnectionTracker>();
  // Ends when everyone has loaded or when the timeout passes, whichever is first. Those still
  // loading are then dropped, so one stuck client cannot hold up the match.
  co_await WaitUntilWithTimeout([&connections] { return connections.HaveAllPlayersLoadedScene(); },
                                Server().Config().matchStartTimeout);
  connections.DropPlayersStillLoading();
  LogInfo("All users loaded the scene.");
}

// Lists each id once, in order of first mention: skins of all players, then attackers, then each
// player's hero and guardians. Empty ids are left out, so a loadout without a hero adds nothing
// for it.
std::vector<std::string> MatchStarter::GetUniqueUnits() {
  std::vector<std::string> ids;
  const auto add = [&ids](const std::string& id) {
    if (!id.empty() && std::ranges::count(ids, id) == 0) ids.push_back(id);
  };
  const NetworkGameServer::Players& players = Server().PlayersInCurrentMatch();
  for (const auto& player : players) {
    for (const std::string& skinId : player->LoadoutData.Skins()) {
      for (const SkinData& skin : UnitDataStore::Instance()->GetAllSkinDatasForSkin(skinId))
        add(skin.prefabID);
    }
  }
  const Handle<UnitPrefabStore> templates = UnitPrefabStore::Instance();
  for (const auto& attacker : templates->GetUnitsByFaction(UnitFaction::Attacker)) add(attacker->assetID);
  for (const auto& player : players) {
    add(player->LoadoutData.SelectedHero);
    for (const std::string& guardian : player->LoadoutData.Guardians()) add(guardian);
  }
  return ids;
}

// No one learns the others' cards until every lane has a deck.
void MatchStarter::StopWaitingForCardsOf(const Player& player) {
  auto& cards = Sibling<CardSkillsServerHandler>();
  // A deck that has already arrived is left alone; otherwise an empty one stands in for it.
  if (!cards.CardHandler().CardsOf(player.LaneID())) cards.RegisterCards({}, player);
}

// Whatever a client has not brought by the first charge, the match goes on without.
void MatchStarter::OnMatchPhaseChanged(MatchPhase phase) {
  // The event comes at the start of every charge, not just the first. Repeating the work is
  // harmless, as both calls skip a player who already has what they supply.
  if (phase != MatchPhase::Combat) return;
  for (const auto& player : Server().PlayersInCurrentMatch()) {
    StopWaitingForCardsOf(*player);
    Sibling<GuardianEconomy>().PlaceBastion(*player);
  }
}

}  // namespace vorrak
