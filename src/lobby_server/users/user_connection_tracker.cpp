/*
 * Decides which connection speaks for a user and keeps match flags, rooms and parties in line with
 * what clients and match servers report. A sign-in for a user who is already on another peer makes
 * the tracker ping that peer; an answer, a timeout or a disconnect then settles the matter in
 * FinishPing. Separately, rooms are watched by match-server process, so that players who left a
 * match early can be told when it ends. Init comes first, as it sets the handles and subscribes to
 * the lobby's connection events.
 */
#include "lobby_server/users/user_connection_tracker.h"

#include <utility>

#include "core/log.h"
#include "engine/engine.h"
#include "lobby_server/host/server_adapter.h"
#include "lobby_server/matchmaking/room.h"
#include "lobby_server/matchmaking/rooms.h"
#include "lobby_server/parties/parties.h"

namespace vorrak {

VORRAK_TYPE(UserConnectionTracker);

void UserConnectionTracker::Describe(Type<UserConnectionTracker>& type) {
  using Self = UserConnectionTracker;
  type.Field("pingTimeoutTime", &Self::pingTimeoutTime)
      .Call("UserConnectedToLobby", &Self::UserConnectedToLobby, From::Client)
      .Call("UserStartingMatch", &Self::UserStartingMatch, From::Client)
      .Call("PlayerReturnedToLobby", &Self::PlayerReturnedToLobby, From::Client)
      .Call("UserDisconnectedFromGameServer", &Self::UserDisconnectedFromGameServer, From::Client)
      .Call("ReceivePing", &Self::ReceivePing, From::Client);
}

void UserConnectionTracker::Init(IServerAdapter& newLobby, Users& newUsers, Rooms& newRooms,
                                 Parties& newParties) {
  lobby = newLobby;
  users = newUsers;
  rooms = newRooms;
  parties = newParties;
  lobby->UserDisconnected.Add(*this, &UserConnectionTracker::OnPeerDisconnected);
  lobby->UserConnected.Add(*this, [this](Peer peer) {
    Log::Message("Peer {} connected to the lobby.", lobby->EndpointOf(peer).ToString());
  });
}

void UserConnectionTracker::UserConnectedToLobby(const std::string& playerId, const std::string& playerName,
                                                 CallInfo call) {
  // A peer with no known account compares unequal to any id, so it is refused here as well.
  if (lobby->AccountOf(call.sender) != playerId || !Room::CanSeatAccount(playerId)) {
    Log::Warning("Refused the account announced by {}", lobby->EndpointOf(call.sender).ToString());
    return;
  }
  Log::Message("User {} connected", playerId);
  const std::shared_ptr<User> existing = users->GetWithID(playerId);
  if (!existing) {
    const std::shared_ptr<User> user = User::Human(playerId, playerName, call.sender);
    // UserConnected is raised only if the user was really added.
    if (users->Add(user)) UserConnected.Raise(*user);
    return;
  }
  Log::Message("User {} already exists.", playerName);
  if (existing->peer == call.sender) {
    UpdateOldUser(*existing, call.sender);
  } else {
    // The old connection may be dead without the lobby knowing, so it is asked before its place is
    // given away.
    CheckOldEndpointConnection(existing->peer, call.sender);
  }
}

void UserConnectionTracker::UserStartingMatch(const std::string& playerId, CallInfo call) {
  const std::shared_ptr<User> user = users->GetActing(call.sender, playerId);
  if (!user) return Log::Message("Error: Could not find user {}", playerId);
  user->isReady = false;
  user->isInMatch = true;
  user->isInMatchmaking = false;
  Log::Message("User {} Connected to Game Server", playerId);
}

void UserConnectionTracker::PlayerReturnedToLobby(const std::string& roomId, const std::string& playerId,
                                                  const std::string& partyId, bool matchEnded,
                                                  CallInfo call) {
  Log::Message("User {} returned to lobby scene.", playerId);
  const std::shared_ptr<User> user = users->GetActing(call.sender, playerId);
  if (!user) return Log::Message("User {} is null.", playerId);
  // Read before the flag is cleared, because the test for an early leaver below needs the old
  // value. That test also needs the user still in the room, so RemoveUser comes later.
  const bool wasInMatch = user->isInMatch;
  user->isInMatch = false;
  user->isInMatchmaking = false;
  // Who leaves a started match early hears of its end from the match server's, never from a client.
  if (const std::shared_ptr<Room> room = rooms->GetWithID(roomId);
      room && room->IsLaunched() && room->HasUser(*user) && wasInMatch && !matchEnded) {
    room->leftBeforeTheEnd.push_back(user->id);
    // If the server has already stopped, no further stop will come to trigger the message, so it
    // is sent now.
    if (room->hasMatchServerEnded) TellOfTheMatchsEnd(*room);
  }

  const std::shared_ptr<Party> party = parties->GetWithId(partyId);
  if (party && matchEnded) {
    party->ReturnedToLobby(*user);
  } else if (party) {
    party->SetReady(*user, false);
    party->Leave(*user);
  }
  if (const std::shared_ptr<Room> room = rooms->GetWithID(roomId)) room->RemoveUser(*user);
  // Checked after the branches above, so a Leave has already taken effect on who leads.
  if (party && party->Leader() == user) party->ChangeStatus(PartyStatus::InLobby);
}

void UserConnectionTracker::WatchMatchServer(int processId, std::shared_ptr<Room> room) {
  if (room) matchServers[processId] = std::move(room);
}

void UserConnectionTracker::OnMatchServerStopped(int processId) {
  // Taking the entry out makes a second stop for the same process, or one for an unknown process,
  // do nothing.
  const auto watched = matchServers.extract(processId);
  if (!watched) return;
  // Set before anyone is told, so that a player whose return is reported after the stop is told at
  // that point instead.
  watched.mapped()->hasMatchServerEnded = true;
  TellOfTheMatchsEnd(*watched.mapped());
}

void UserConnectionTracker::TellOfTheMatchsEnd(Room& room) {
  // Emptying the list first is what limits the message to once for each departure. Users who are
  // offline now are skipped and not kept for later.
  for (const std::string& id : std::exchange(room.leftBeforeTheEnd, {})) {
    const std::shared_ptr<User> away = users->GetWithID(id);
    if (!away) continue;
    Log::Message("Telling {} that the match they left in room {} has ended", id, room.ID());
    lobby->RPC(away->peer, "LeftMatchEnded");
  }
}

void UserConnectionTracker::UserDisconnectedFromGameServer(const std::string& playerId, CallInfo call) {
  if (const std::shared_ptr<User> user = users->GetActing(call.sender, playerId)) user->isInMatch = false;
}

void UserConnectionTracker::ReceivePing(CallInfo call) {
  Log::Message("Ping from user received");
  FinishPing(call.sender, true);
}

void UserConnectionTracker::OnPeerDisconnected(Peer peer) {
  const std::string endpoint = lobby->EndpointOf(peer).ToString();
  Log::Message("Peer disconnected from lobby : {}", endpoint);
  // A claimant who has gone must not be handed a user, so it is removed from each waiting list
  // before any ping is settled.
  for (auto& [old, ping] : peersPendingPing) std::erase(ping.claimants, peer);
  // It will never answer now, so someone who waits for its place need wait no longer.
  FinishPing(peer, false);

  const std::shared_ptr<User> user = users->GetWithPeer(peer);
  if (!user) return Log::Message("User was not found {}", endpoint);
  rooms->RemoveAllWithUser(*user);
  users->Remove(*user);
  parties->LeaveCurrent(*user);
}

void UserConnectionTracker::CheckOldEndpointConnection(Peer old, Peer claimant) {
  // One ping serves all claimants to the same peer. Later ones only join the list, and the timer
  // is not restarted.
  const auto [entry, isNew] = peersPendingPing.try_emplace(old);
  PeerPing& ping = entry->second;
  if (std::ranges::count(ping.claimants, claimant) == 0) ping.claimants.push_back(claimant);
  if (!isNew) return;
  ping.timeout = After(pingTimeoutTime, [this, old] {
    Log::Message("Ping timedout");
    // The user is handed over before the old peer is closed, so that its disconnect no longer
    // concerns them.
    FinishPing(old, false);
    lobby->CloseConnection(old, Notify::Yes, kCloseTimeoutMs);
  });
  lobby->RPC(old, "LobbyPing");
}

void UserConnectionTracker::FinishPing(Peer old, bool hasAnswered) {
  // Whichever comes first, answer, timeout or disconnect, removes the entry; the others then find
  // nothing. This also covers a ping nobody asked for.
  auto entry = peersPendingPing.extract(old);
  if (!entry) return;
  entry.mapped().timeout.Stop();
  // With claimants B and C, an answer denies both. Without one, B takes over the user and only C
  // is denied. The span looks into the extracted entry, which lives until the end of this method.
  std::span<const Peer> denied = entry.mapped().claimants;
  if (hasAnswered) {
    Log::Message("Old peer still connected");
  } else if (!denied.empty()) {
    UpdateOldUser(*users->GetWithPeer(old), denied.front());
    denied = denied.subspan(1);
  }
  for (Peer claimant : denied) lobby->RPC(claimant, "DenyConnection");
}

void UserConnectionTracker::UpdateOldUser(User& user, Peer peer) {
  Log::Message("Updating old user");
  users->Reconnect(user, peer);
}

}  // namespace vorrak
