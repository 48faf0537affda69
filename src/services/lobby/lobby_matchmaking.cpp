/*
 * Takes a player from the choice of a game type to the loading of the match scene. Each start
 * launches a coroutine that gathers the loadout, asks the lobby for a match where needed and then
 * waits on two flags: isMatchmaking, which ConnectToGameServer clears once it has stored the
 * match's address, and isReadyToLoadMatchScene. The match's parameters travel in the shared
 * MatchSettings, so they must be written before the scene loads. The return from a match, and the
 * catching up after one that was left early, are handled here too.
 */
#include "services/lobby/lobby_matchmaking.h"

#include <algorithm>

#include "content/match_settings.h"
#include "content/player/deck.h"
#include "content/player/loadout_selector.h"
#include "core/log.h"
#include "core/waits.h"
#include "engine/engine.h"
#include "match/protocol/match_server_config.h"
#include "services/account/account.h"
#include "services/data/cloud_data_store.h"
#include "services/loading/loading_screen.h"
#include "services/player/career.h"
#include "services/service.h"
#include "skills/cards/deck_system_utility.h"

namespace vorrak {
namespace {

// A developer's own match server listens here.
constexpr int kLocalMatchPort = 9999;
constexpr auto kMatchLoaderScene = "Match_ClientLoader";
constexpr auto kRatingStatistic = "Rating";

// The tutorial's fixed loadout. Its cards are placeholders, one for each slot of a deck.
constexpr auto kTutorialHero = "guardian_delta_watch";
const std::vector<std::string> kTutorialGuardians{"g1", "g2", "g3"};

// A local match has its one player too.
int PlayersOf(MatchType type) {
  return type == MatchType::Local ? 1 : GetTotalPlayersForGameType(type);
}

const char* TrueOrFalse(bool value) {
  return value ? "True" : "False";
}

MatchSettings& Settings() {
  return *Service::MatchSettings();
}

void LoadMatchScene() {
  LoadingScreen& loadingScreen = *Service::LoadingScreen();
  loadingScreen.Show();
  // With no fade-out asked for, it is up to the match loader scene to hide the screen.
  loadingScreen.LoadNextScene(kMatchLoaderScene, true, false);
}

}  // namespace

VORRAK_TYPE(LobbyMatchmaking);

void LobbyMatchmaking::Describe(Type<LobbyMatchmaking>& type) {
  using Self = LobbyMatchmaking;
  type.Field("serverConfig", &Self::serverConfig)
      .Method("SignalTransitionToScene", &Self::SignalTransitionToScene)
      .Method("CancelMatchmaking", &Self::CancelMatchmaking)
      .Call("RegisterLobbyRoom", &Self::RegisterLobbyRoom, From::Server)
      .Call("UpdateRoom", &Self::UpdateRoom, From::Server)
      .Call("ConnectToGameServer", &Self::ConnectToGameServer, From::Server)
      .Call("PartyExitedMatchmaking", &Self::PartyExitedMatchmaking, From::Server)
      .Call("SetPlayerReady", &Self::SetPlayerReady, From::Server)
      .Call("Clear", &Self::Clear, From::Server)
      .Call("LeftMatchEnded", &Self::LeftMatchEnded, From::Server);
}

void LobbyMatchmaking::Init() {
  // Runs at each Connected event, so a new link to the lobby introduces the player again.
  Lobby().Connected.Add(
      *this, [] { Lobby().RPC("UserConnectedToLobby", AccountID(), Service::Account()->DisplayName()); });
  Lobby().AddListener(*this);
}

void LobbyMatchmaking::ChooseGameType(vorrak::MatchType gameType) {
  Settings().MatchType = gameType;
  chosenGameType = gameType;
  GameTypeChosen.Raise(gameType);
}

void LobbyMatchmaking::StartMatchmaking(vorrak::MatchType gameType, bool onboarding) {
  isOnboarding = onboarding;
  // None keeps the type chosen earlier. If there is no earlier choice either, no matchmaking
  // starts.
  if (gameType != vorrak::MatchType::None) ChooseGameType(gameType);
  if (chosenGameType == vorrak::MatchType::None) return;
  Log::Message("Starting Matchmaking for {}", EnumName(chosenGameType));
  Begin(Asker::Player);
}

void LobbyMatchmaking::StartPartyMatchmaking() {
  isOnboarding = false;
  Log::Message("Starting matchmaking for party.");
  Begin(Asker::Party);
}

void LobbyMatchmaking::Begin(Asker asker) {
  // One request at a time: a new start replaces the one still waiting.
  routine.Stop();
  // Must be true before the routine reaches its wait for !isMatchmaking, or it would run on as if
  // a match had been found.
  isMatchmaking = true;
  routine = StartRoutine(MatchmakingRoutine(asker));
}

Task LobbyMatchmaking::MatchmakingRoutine(Asker asker) {
  const PlayerLoadoutData packet = GetLoadoutPacket();
  const int players = PlayersOf(chosenGameType);
  // At least two lanes: one player gives max(1, 2) = 2, four players give 4. For a local match,
  // PrepareLocalMatch then replaces the number with the server configuration's.
  Settings().LanesToCreate = std::max(players, 2);
  Settings().IsTutorialMatch = asker == Asker::Player && isOnboarding;

  if (asker == Asker::Player && chosenGameType == vorrak::MatchType::Local) {
    PrepareLocalMatch();
  } else if (asker == Asker::Player) {
    // A start made without a link waits here, because a call sent now would be dropped. A party's
    // start skips both the wait and the request.
    co_await Until([] { return Lobby().IsConnected(); });
    const bool isPractice = chosenGameType == vorrak::MatchType::Practice;
    Lobby().RPC("FindMatchForUser", packet, players, isPractice, isOnboarding);
    Log::Message("Request for {} players sent. Is Practice? {}", players, TrueOrFalse(isPractice));
  }

  MatchmakingStarted.Raise(packet);
  // Cleared before the waits, so that a signal left over from an earlier match cannot load the
  // scene at once.
  isReadyToLoadMatchScene = false;
  co_await Until([this] { return !isMatchmaking; });

  Lobby().RPC("UserStartingMatch", packet.AccountID);
  Log::Message("Waiting for match scene load...");
  co_await Until([this] { return isReadyToLoadMatchScene; });
  LoadMatchScene();
}

void LobbyMatchmaking::PrepareLocalMatch() const {
  MatchSettings& settings = Settings();
  settings.MatchServerIP = LocalServerIP;
  settings.MatchServerPort = kLocalMatchPort;
  settings.PlayerLaneID = 0;
  settings.IsLocalMatch = true;
  settings.LanesToCreate = serverConfig->numTotalParticipants;
  Log::Message("Connecting to local server...");
  LoadMatchScene();
}

void LobbyMatchmaking::CancelMatchmaking() {
  // Stopped first: the routine takes a false isMatchmaking for a match found and would go on to
  // send UserStartingMatch.
  routine.Stop();
  isMatchmaking = false;
  Lobby().RPC("UserExitedMatchmaking", AccountID());
  MatchmakingCancelled.Raise();
}

void LobbyMatchmaking::HandleReturnToLobby(bool didFinishMatch) {
  ILobbyConnecter& lobby = Lobby();
  const std::string room = lobby.CurrentRoom;
  LogInfo("handling return to lobby with room {}", room);
  // Sent before CurrentParty is cleared below, since the call names the party. Without a room
  // nothing is sent.
  if (!room.empty())
    lobby.RPC("PlayerReturnedToLobby", room, AccountID(), lobby.CurrentParty, didFinishMatch);
  // The lobby takes a player who left a match early out of the party.
  if (!didFinishMatch) lobby.CurrentParty.clear();
}

void LobbyMatchmaking::LeftMatchEnded() {
  LogInfo("A match that this player left has ended");
  // Held apart from `routine`, so starting or cancelling matchmaking does not stop it.
  catchUp = StartRoutine(CatchUpWithLeftMatch());
}

Task LobbyMatchmaking::CatchUpWithLeftMatch() {
  const Handle<CloudDataStore>& cloud = Service::CloudData();
  if (!cloud) co_return;
  const auto level = [] {
    const Handle<Career>& career = Service::Career();
    return career ? career->Level() : 0;
  };
  // 0 while nothing of the player's data has been read, as for a guest who came to the tutorial straight
  // from the title screen: no level was gained against a level never known.
  const int levelBefore = level();
  co_await UntilRaised(cloud->CombinedDataUpdated, [&cloud] { cloud->UpdateCombinedData(); });
  // The level is read anew after the update. Going from 4 to 5 raises the event; from 5 to 5, or
  // from 0 to 5, does not.
  if (levelBefore > 0 && level() > levelBefore) LeftMatchLevelledUp.Raise();
}

PlayerLoadoutData LobbyMatchmaking::GetLoadoutPacket() const {
  PlayerLoadoutData packet;
  if (isOnboarding) {
    packet.SelectedHero = kTutorialHero;
    packet.SelectedGuardians = kTutorialGuardians;
    // With a deck size of 3 the cards would be c0, c1 and c2.
    std::vector<std::string> cards;
    for (int slot = 0; slot < DeckSystemUtility::DeckSize(); ++slot)
      cards.push_back(fmt::format("c{}", slot));
    packet.SelectedCards = std::move(cards);
  } else {
    packet.SelectedHero = LoadoutSelector::GetHeroId();
    packet.SelectedGuardians = LoadoutSelector::GetGuardianIds();
    if (LoadoutSelector::SelectedDeck()) packet.SelectedCards = LoadoutSelector::GetCardIds();
  }
  // Skins come from the player's own selection, in the tutorial too.
  packet.SelectedSkins = LoadoutSelector::GetSkinIds();

  const IAccount& account = *Service::Account();
  packet.DisplayName = account.DisplayName();
  packet.AccountID = account.ID();
  // Before the player's data has arrived, the packet says so with zeros.
  if (const CloudDataStore* cloud = Service::CloudData().Get()) {
    const auto rating = cloud->UserStats.find(kRatingStatistic);
    if (rating != cloud->UserStats.end()) packet.Rating = rating->second;
  }
  // The career's level follows the same experience by the same curve as the profile's.
  if (const Career* career = Service::Career().Get()) {
    packet.Level = career->Level();
    packet.PortraitID = career->CurrentPortrait();
  }
  return packet;
}

void LobbyMatchmaking::RegisterLobbyRoom(const std::string& roomId) {
  LogInfo("The lobby seated this player in room {}", roomId);
  Lobby().CurrentRoom = roomId;
}

void LobbyMatchmaking::UpdateRoom(int /*ignored*/, const Loadouts& loadouts) {
  Log::Message("Updated Room! Is matchmaking? {}", TrueOrFalse(isMatchmaking));
  // An update that arrives after a cancel is logged but not passed on.
  if (isMatchmaking) RoomUpdated.Raise(loadouts);
}

void LobbyMatchmaking::ConnectToGameServer(const std::string& ip, int port, const Loadouts& loadouts) {
  if (loadouts.empty()) {
    LogInfo("Loadouts null.");
  } else {
    if (isMatchmaking) RoomUpdated.Raise(loadouts);
    LogInfo("Loadouts received.");
  }
  // An empty list, or one without this account, ends here with the settings untouched and
  // isMatchmaking unchanged, so a waiting routine goes on waiting.
  const auto own = std::ranges::find(loadouts, AccountID(), &PlayerLoadoutData::AccountID);
  if (own == loadouts.end()) {
    Log::Warning("The match at {}:{} has no place for this player", ip, port);
    return;
  }
  MatchSettings& settings = Settings();
  settings.MatchServerIP = ip;
  settings.MatchServerPort = port;
  // The lane comes from the entry's Slot and not from its place in the list: an entry with Slot 1
  // gives lane 1 even if it stands first.
  settings.PlayerLaneID = static_cast<std::int8_t>(own->Slot);
  settings.PlayersInMatch = loadouts;
  Log::Message("Match server parameters stored.");
  ReceivedMatchAddress.Raise();
  // Cleared last, because this lets the routine go on towards the match scene, which needs the
  // settings above. Handlers of ReceivedMatchAddress still run with the flag as it was.
  isMatchmaking = false;
}

void LobbyMatchmaking::PartyExitedMatchmaking(const std::string& username) {
  if (username.empty()) return;
  // Stopped before the flag falls, for the same reason as in CancelMatchmaking. The event needs a
  // search still running, so a repeated call raises nothing.
  routine.Stop();
  if (isMatchmaking) PartyLeftMatchmaking.Raise(username);
  isMatchmaking = false;
}

}  // namespace vorrak
