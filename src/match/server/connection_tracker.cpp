/*
 * Takes a human from bare connection to seated player and follows them until they leave.
 * OnPeerConnected screens the peer; its RegisterWithMatchServer call then claims a slot, has the
 * loadout checked against the account's inventory where required, and ends in SetupNewPlayer,
 * which announces when the last human is in. FinishedLoadingScene empties `stillLoading` until the
 * clients can be told that all have loaded. Registration can be suspended while other events run,
 * so it repeats some tests after a wait. A start timeout, departures, delivered results or a
 * closed link can each lead to Server().Shutdown().
 */
#include "match/server/connection_tracker.h"

#include <algorithm>

#include "content/cloud/server_cloud_data.h"
#include "core/log.h"
#include "engine/engine.h"
#include "match/end/match_end_processor.h"
#include "match/flow/match_starter.h"
#include "match/flow/server_game_logic.h"
#include "match/protocol/match_network_operations_fascade.h"
#include "match/protocol/player_data_synchronizer.h"
#include "match/protocol/server_debug_logging.h"
#include "match/server/loadout_ownership.h"
#include "match/server/network_game_server.h"
#include "net/network.h"

namespace vorrak {
namespace {

bool IsRegistered(const NetworkGameServer::Players& players, std::string_view accountID) {
  return std::ranges::any_of(players,
                             [&](const auto& player) { return player->playerAccountID == accountID; });
}

void Refuse(Peer peer, const PlayerLoadoutData& loadout) {
  Log::Message("Closing connection for {}", loadout.DisplayName);
  Network::CloseConnection(peer);
}

}  // namespace

VORRAK_TYPE(MatchServerConnectionTracker);

void MatchServerConnectionTracker::Describe(Type<MatchServerConnectionTracker>& type) {
  type.Field("playerDataPrefabRef", &MatchServerConnectionTracker::playerDataPrefabRef)
      .Call("RegisterWithMatchServer", &MatchServerConnectionTracker::RegisterWithMatchServer, From::Client)
      .Call("FinishedLoadingScene", &MatchServerConnectionTracker::FinishedLoadingScene, From::Client);
}

void MatchServerConnectionTracker::Awake() {
  NetworkEvents& link = Network::Events();
  link.PeerConnected.Add(*this, &MatchServerConnectionTracker::OnPeerConnected);
  link.PeerDisconnected.Add(*this, &MatchServerConnectionTracker::OnPeerDisconnected);
  link.ServerUninitialized.Add(*this, &MatchServerConnectionTracker::OnServerUninitialized);
}

void MatchServerConnectionTracker::Update() {
  // The order of the tests matters: the flag is set only once results have been sent, and from
  // then on it keeps the routine from being started again.
  if (Sibling<MatchEndProcessor>().HasSentResults() && !std::exchange(isAwaitingHangUps, true) &&
      Server().NumPlayers() > 0 && !Server().Config().isBotOnlyMatch)
    StartRoutine(QuitOnceResultsAreTaken());
  // Registration waits for the catalog too, so the clock stands still until it is there. With a
  // timeout of 60 and a catalog that arrives after 10 seconds, the server gives up about 70
  // seconds in, unless all humans have registered.
  if (areAllPlayersConnected || !Logic().economyCatalog) return;
  matchTimeElapsed += Time::Delta();
  if (matchTimeElapsed > Server().Config().matchStartTimeout) Server().Shutdown();
}

void MatchServerConnectionTracker::OnPeerConnected(Peer peer) {
  if (Logic().IsMatchRunning()) {
    Log::Message("New player from {} attempted a new connection on a running match.",
                 Network::EndpointOf(peer).address);
    return Network::CloseConnection(peer);
  }
  // Each connection holds one of the match's few seats until it leaves, so one that can never register
  // goes at once.
  if (!Server().IsLocalMatch() && !IsListed(Network::AccountOf(peer).value_or(""))) {
    Log::Message("Closing connection from {}, whose account has no slot in this match",
                 Network::EndpointOf(peer).address);
    return Network::CloseConnection(peer);
  }
  ServerDebugLogging::PlayerConnected(peer);
}

bool MatchServerConnectionTracker::IsListed(const std::string& accountID) {
  // A peer without an account arrives here as an empty string, which is never listed.
  return !accountID.empty() && std::ranges::count(Server().SlotsForPlayers(), accountID) > 0;
}

void MatchServerConnectionTracker::OnPeerDisconnected(Peer peer) {
  ServerDebugLogging::PlayerDisconnected(peer);
  Player* player = Server().GetPlayer(peer);
  // A connection that never registered ends here, so it neither raises PlayerLeft nor counts
  // towards the shutdown below.
  if (!player) return;

  if (!areAllPlayersConnected) SendPlayerStatuses();
  // The erase runs whether or not the match does; only the announcement depends on that. The
  // leaver may have been the last one the others were waiting for.
  if (stillLoading.erase(peer) > 0 && Logic().IsMatchRunning()) AnnounceIfAllLoaded();
  PlayerLeft.Raise(*player);
  // With two humans the first departure makes the count 1 and the second makes it 2, which ends
  // the server.
  if (++playerDisconnectCount >= Server().NumPlayers() && !Server().Config().isBotOnlyMatch)
    Server().Shutdown();
}

Task MatchServerConnectionTracker::QuitOnceResultsAreTaken() {
  // Only what went up to the results is awaited: a game that has them may fall silent, and leave the
  // pings and states sent after them unanswered.
  co_await Until([this] {
    // A peer that has gone counts as served, since it can confirm nothing more; otherwise one
    // dropped link would hold the server open for good.
    return std::ranges::all_of(Sibling<MatchEndProcessor>().ResultsSentTo(), [](const auto& sent) {
      return !Network::IsConnected(sent.first) || Network::HasDelivered(sent.first, sent.second);
    });
  });
  co_await Seconds(kSecondsToHangUp);
  Log::Message("Every player has had its results.  Match Server shutting down");
  Server().Shutdown();
}

void MatchServerConnectionTracker::OnServerUninitialized() {
  Log::Message("(Network) Server Uninitialized");
  Log::Message("(Network) Disconnected gracefully.  Match Server shutting down");
  Server().Shutdown();
}

Task MatchServerConnectionTracker::RegisterWithMatchServer(PlayerLoadoutData loadout, CallInfo call) {
  co_await Until([] { return Logic().economyCatalog.has_value(); });
  // Tested after the wait, because repeated calls from one peer may all have been waiting. A peer
  // that is seated or being checked gets no second pass.
  if (Server().GetPlayer(call.sender) || checkingOwnership.contains(call.sender)) co_return;
  if (!Network::IsConnected(call.sender)) {
    Log::Warning("No Player found for this NetworkPlayer: ID {} Name {}", loadout.AccountID,
                 loadout.DisplayName);
    co_return;
  }
  const std::optional<LaneId> lane = TakeSlot(call.sender, loadout);
  if (!lane) co_return;

  if (Server().ChecksOwnership(loadout.AccountID)) {
    checkingOwnership.insert(call.sender);
    // The outer optional is empty until the answer comes, the inner one when the inventory could
    // not be read. It is shared because the callback and the wait each keep a hold on it.
    const auto inventory = std::make_shared<std::optional<std::optional<std::vector<InventoryItem>>>>();
    ServerCloudData::GetUserInventory(loadout.AccountID,
                                      {*this, [inventory](const auto& items) { *inventory = items; }});
    co_await Until([inventory] { return inventory->has_value(); });
    // Cleared before any of the exits below, so that none of them leaves the peer marked as being
    // checked.
    checkingOwnership.erase(call.sender);
    // Another connection of the same account may have registered meanwhile.
    if (!Network::IsConnected(call.sender) || !MayClaim(call.sender, loadout.AccountID)) co_return;
    if (!inventory->value()) {
      TellPlayer(call.sender,
                 "Your account's inventory could not be read, so the match cannot check your loadout.");
      View().Call("LoadoutRefused", call.sender, LoadoutRefusal::InventoryUnread);
      co_return Refuse(call.sender, loadout);
    }
    // `loadout` is moved from here, so the refusal below names the player from `owned.loadout`,
    // and an accepted loadout is moved back afterwards.
    OwnedLoadout owned = KeepOwned(std::move(loadout), *inventory->value(), Server().ItemsEveryoneOwns());
    if (!owned.changes.empty()) {
      TellPlayer(call.sender, fmt::format("Your loadout holds what your account does not own: {}.",
                                          Join(owned.changes, "; ")));
      if (!owned.isRefused) View().Call("LoadoutMended", call.sender, owned.unowned, owned.replacements);
    }
    if (owned.isRefused) {
      View().Call("LoadoutRefused", call.sender, LoadoutRefusal::NoHeroOwned);
      co_return Refuse(call.sender, owned.loadout);
    }
    loadout = std::move(owned.loadout);
  }
  // The lane comes from the slot; whatever the client sent in this field is overwritten.
  loadout.laneID = *lane;
  SetupNewPlayer(call.sender, loadout);
}

void MatchServerConnectionTracker::TellPlayer(Peer peer, const std::string& text) {
  Log::Message("To {}: {}", Network::AccountOf(peer).value_or(""), text);
  View().Call("ServerDebugLog", peer, text, std::string(), RemoteLogType::Warning);
}

bool MatchServerConnectionTracker::MayClaim(Peer peer, const std::string& accountID) const {
  // These words mark slots. An account by either name would match such an entry in TakeSlot's
  // search and take its lane.
  if (accountID == MatchServerConfig::kBotSlot || accountID == MatchServerConfig::kOpenSlot) return false;
  if (accountID.empty() || IsRegistered(Server().PlayersInCurrentMatch(), accountID)) return false;
  // A local match takes the claimed id as it stands. Elsewhere it must equal the account known for
  // the connection, and a peer with none fails, since an empty optional equals no string.
  return Server().IsLocalMatch() || Network::AccountOf(peer) == accountID;
}

std::optional<LaneId> MatchServerConnectionTracker::TakeSlot(Peer peer, const PlayerLoadoutData& loadout) {
  if (!MayClaim(peer, loadout.AccountID)) {
    Refuse(peer, loadout);
    return std::nullopt;
  }

  std::vector<std::string>& slots = Server().SlotsForPlayers();
  auto slot = std::ranges::find(slots, loadout.AccountID);
  if (slot == slots.end()) {
    Log::Message("Player is not in the list");
    if (!Server().IsLocalMatch()) {
      Refuse(peer, loadout);
      return std::nullopt;
    }
    // The open slot is overwritten with the account, which closes it to others. With slots "bot",
    // "player", "player", a new account "a7" gets index 1, so lane 1, and the list becomes "bot",
    // "a7", "player".
    slot = std::ranges::find(slots, MatchServerConfig::kOpenSlot);
    if (slot == slots.end()) {
      Log::Warning("No more slots found for player");
      return std::nullopt;
    }
    *slot = loadout.AccountID;
  }
  return static_cast<LaneId>(slot - slots.begin());
}

void MatchServerConnectionTracker::SetupNewPlayer(Peer peer, const PlayerLoadoutData& loadout) {
  // The steps build on each other: the player must exist before it is initialized, and be
  // initialized before CreateFor reads its lane and serializes it. The statuses come later still,
  // as they look for its account id.
  const std::shared_ptr<Player> player = Server().AddPlayer(peer);
  ++registeredCount;
  stillLoading.insert(peer);
  Sibling<MatchStarter>().InitializePlayer(*player, loadout);
  ServerDebugLogging::PlayerEnteredMatch(*player);
  PlayerDataSynchronizer::CreateFor(player, playerDataPrefabRef, View());
  SendPlayerStatuses();

  // The count only rises, by one for each registration, so equality is reached a single time and
  // the event is raised once.
  if (!HaveAllPlayersConnected()) return;
  areAllPlayersConnected = true;
  AllPlayersConnected.Raise();
  View().Call("AllPlayersReady", To::Others);
}

bool MatchServerConnectionTracker::HaveAllPlayersConnected() const {
  Log::Message("{} / {} have entered the match scene.", registeredCount, Server().NumPlayers());
  return registeredCount == Server().NumPlayers();
}

void MatchServerConnectionTracker::SendPlayerStatuses() {
  std::vector<bool> isFilled;
  for (const std::string& slot : Server().SlotsForPlayers()) {
    // An open slot stays unfilled because no player can register under its marker. For "bot",
    // "a7", "player" with a7 registered, the clients get true, true, false.
    isFilled.push_back(slot == MatchServerConfig::kBotSlot ||
                       IsRegistered(Server().PlayersInCurrentMatch(), slot));
  }
  View().Call("SetPlayerStatus", To::Others, isFilled);
}

void MatchServerConnectionTracker::FinishedLoadingScene(const CallInfo& call) {
  if (const Player* player = Server().GetPlayer(call.sender)) {
    stillLoading.erase(call.sender);
    LogInfo("{} Loaded the scene.", player->accountName);
  }
  AnnounceIfAllLoaded();
}

void MatchServerConnectionTracker::AnnounceIfAllLoaded() {
  if (HaveAllPlayersLoadedScene()) View().Call("AllPlayersLoadedTheScene", To::Others);
}

bool MatchServerConnectionTracker::HaveAllPlayersLoadedScene() const {
  // An empty set is not enough, since it is also empty before anyone has registered.
  return registeredCount == Server().NumPlayers() && stillLoading.empty();
}

void MatchServerConnectionTracker::DropPlayersStillLoading() {
  if (stillLoading.empty()) return;
  // The set is emptied before the first refusal, so disconnect handling finds no one left to erase
  // and the announcement is made once, below. Peers enter the set only after AddPlayer, hence the
  // lookup without a null test.
  for (const Peer peer : std::exchange(stillLoading, {})) Refuse(peer, Server().GetPlayer(peer)->LoadoutData);
  AnnounceIfAllLoaded();
}

}  // namespace vorrak
