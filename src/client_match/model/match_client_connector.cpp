/*
 * Drives one connection attempt from opening the link to the start of the match, with the loading
 * screen's text as its visible state. A connected link leads to registration, after which the
 * server's calls change the text or are passed on as events. A refused link, a link lost while the
 * status is shown, and a time-out all meet in GiveUp, which acts once. The calls that would
 * overwrite its message then return early.
 */
#include "client_match/model/match_client_connector.h"

#include "client_match/model/prototype_logic.h"
#include "content/match_settings.h"
#include "content/player/loadout_selector.h"
#include "core/loc.h"
#include "core/log.h"
#include "engine/engine.h"
#include "match/protocol/match_network_operations_fascade.h"
#include "net/network.h"
#include "services/loading/loading_screen.h"
#include "services/match/match_token.h"
#include "services/onboarding_progress.h"
#include "services/service.h"

namespace vorrak {
namespace {

constexpr auto kLobbyLoaderScene = "UI_LobbyLoader";

void ShowStatus(std::string_view term) {
  Service::LoadingScreen()->SetMessageText(Loc::Get(term));
}

}  // namespace

std::string SceneAfterLeavingMatch() {
  return Progress::IsOnboardingRunning() ? "UI_Login" : kLobbyLoaderScene;
}

VORRAK_TYPE(MatchClientConnector);

void MatchClientConnector::Describe(Type<MatchClientConnector>& type) {
  using Self = MatchClientConnector;
  type.Field("disconnectionTimerTime", &Self::disconnectionTimerTime)
      .Call("SetPlayerStatus", &Self::SetPlayerStatus, From::Server)
      .Call("AllPlayersReady", &Self::AllPlayersReady, From::Server)
      .Call("LoadoutRefused", &Self::LoadoutRefused, From::Server)
      .Call("FastMatchGetLoadouts", &Self::FastMatchGetLoadouts, From::Server)
      .Call("StartMatch", &Self::StartMatch, From::Server)
      .Call("AllPlayersLoadedTheScene", &Self::AllPlayersLoadedTheScene, From::Server)
      .Call("StartBuildPhase", &Self::StartBuildPhase, From::Server);
}

bool MatchClientConnector::ConnectToGameServer(const std::string& ip, int port) {
  // The two flags rise together but fall apart: AllPlayersReady stops the clock while the status
  // stays up, so a link lost after that still leads to GiveUp.
  isShowingStatus = isTimerActive = true;
  ShowStatus("StatusMessages/connecting_to_server");
  NetworkEvents& link = Network::Events();
  // The handlers are added before Connect, so no event of this attempt can come too early for
  // them.
  link.ConnectedToServer.Add(*this, &MatchClientConnector::OnConnected);
  link.FailedToConnect.Add(*this, &MatchClientConnector::OnFailedToConnect);
  link.DisconnectedFromServer.Add(*this, &MatchClientConnector::OnDisconnected);

  const ConnectionError error = Network::Connect(ip, port, MatchTokenSource());
  Log::Message("Attempting connection to {}:{} with status: {}", ip, port, error);
  return error == ConnectionError::NoError;
}

void MatchClientConnector::SceneLoaded() {
  MatchNetworkOperationsFascade::BaseInstance().FinishedLoadingScene();
}

void MatchClientConnector::HideConnectionStatusScreen() {
  isShowingStatus = false;
  Service::LoadingScreen()->DisableMessageText();
  Service::LoadingScreen()->Hide();
}

void MatchClientConnector::Update() {
  if (!isTimerActive) return;
  timerElapsed += Time::Delta();
  // HideConnectionStatusScreen leaves the clock running, so a hidden status must also rule out the
  // time-out. Otherwise a match in progress could be left once the elapsed time reached the limit,
  // 60 seconds by default.
  if (timerElapsed < disconnectionTimerTime || !isShowingStatus) return;
  FailedToConnect.Raise(ConnectionError::NoError);
  GiveUp(kLobbyLoaderScene);
}

void MatchClientConnector::OnDestroy() {
  // These handlers go before the link is closed, so that closing it here can't come back as a
  // failure and load another scene.
  Network::Events().FailedToConnect.Remove(*this);
  Network::Events().DisconnectedFromServer.Remove(*this);
  Network::DisconnectImmediate();
}

void MatchClientConnector::OnConnected(const Endpoint& server) {
  Log::Message("Connected to server : {} - Registering...", server.ToString());
  ConnectedToServer.Raise(server);
  MatchNetworkOperationsFascade::BaseInstance().RegisterWithMatchServer(
      LoadoutSelector::GetPlayerLoadoutData());
}

void MatchClientConnector::OnFailedToConnect(ConnectionError error) {
  Log::Message("Failed to connect to server : {}", error);
  FailedToConnect.Raise(error);
  GiveUp(SceneAfterLeavingMatch());
}

void MatchClientConnector::OnDisconnected(ConnectionError error) {
  Log::Message("Disconnected from server : {}", error);
  DisconnectedFromServer.Raise(error);
  const Handle<PrototypeLogic> logic = PrototypeLogic::Instance();
  if (!logic) return;
  // With the status still up the player is not in the match yet, so the scene is left. Later the
  // model passes the loss on, unless the match has already ended.
  if (isShowingStatus) {
    GiveUp(SceneAfterLeavingMatch());
  } else if (!logic->HasMatchEnded()) {
    logic->PlayerDisconnected.Raise();
  }
}

void MatchClientConnector::GiveUp(const std::string& nextScene) {
  // The exchange returns the old value: the first failure reads false and goes on, and a second,
  // such as a disconnect after the time-out, stops here.
  if (std::exchange(failedToConnect, true)) return;
  isTimerActive = false;
  // A reason stored earlier by LoadoutRefused takes the place of the general message.
  ShowStatus(refusalTerm.empty() ? "StatusMessages/error_connecting" : refusalTerm);
  Service::LoadingScreen()->LoadNextScene(nextScene, false, false);
}

void MatchClientConnector::SetPlayerStatus(const std::vector<bool>& isLaneFilled) {
  if (failedToConnect) return;
  // The text is known only at run time, hence fmt::runtime; a translation with a malformed
  // placeholder throws here. With lanes {true, false, true} and 4 to create, it receives 2 and 4.
  Service::LoadingScreen()->SetMessageText(
      fmt::format(fmt::runtime(Loc::Get("StatusMessages/players_connecting")),
                  std::ranges::count(isLaneFilled, true), Service::MatchSettings()->LanesToCreate));
}

void MatchClientConnector::AllPlayersReady() {
  if (failedToConnect) return;
  ShowStatus("StatusMessages/starting_match");
  isTimerActive = false;
}

void MatchClientConnector::LoadoutRefused(LoadoutRefusal reason) {
  Log::Warning("The match server turned the loadout away: {}", reason);
  // The reason is only stored here. It reaches the screen when a later failure calls GiveUp.
  refusalTerm = reason == LoadoutRefusal::NoHeroOwned ? "StatusMessages/refused_no_hero"
                                                      : "StatusMessages/refused_inventory_unread";
}

void MatchClientConnector::FastMatchGetLoadouts(const std::vector<PlayerLoadoutData>& loadouts) {
  Service::MatchSettings()->PlayersInMatch = loadouts;
}

void MatchClientConnector::StartMatch(const std::vector<std::string>& uniqueUnits, int numOfPlayers) {
  if (failedToConnect) return;
  MatchStarted.Raise(uniqueUnits, numOfPlayers);
  ShowStatus("StatusMessages/starting_match");
}

}  // namespace vorrak
