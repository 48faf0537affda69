#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/type_info.h"

namespace vorrak {

class IServerAdapter;
class Parties;
class Room;
class Rooms;
class Users;
struct User;

// Keeps the users in step with the connections, and with what clients report about their matches.
class UserConnectionTracker : public Component {
 public:
  static void Describe(Type<UserConnectionTracker>& type);

  void Init(IServerAdapter& lobby, Users& users, Rooms& rooms, Parties& parties);

  void UserConnectedToLobby(const std::string& playerId, const std::string& playerName, CallInfo call);
  void UserStartingMatch(const std::string& playerId, CallInfo call);
  void PlayerReturnedToLobby(const std::string& roomId, const std::string& playerId,
                             const std::string& partyId, bool matchEnded, CallInfo call);
  void UserDisconnectedFromGameServer(const std::string& playerId, CallInfo call);
  void ReceivePing(CallInfo call);

  // The room's match runs in that match-server process.
  void WatchMatchServer(int processId, std::shared_ptr<Room> room);
  // The process has ended, so whatever its match earned is in the backend.
  void OnMatchServerStopped(int processId);

  Event<User&> UserConnected;

 private:
  // A question to a user's connection, asked because others want to sign in as that user.
  struct PeerPing {
    // In the order they came.
    std::vector<Peer> claimants;
    Routine timeout;
  };

  void OnPeerDisconnected(Peer peer);
  // Tells those who left the room's match early, once, that it is over.
  void TellOfTheMatchsEnd(Room& room);
  void CheckOldEndpointConnection(Peer old, Peer claimant);
  void FinishPing(Peer old, bool hasAnswered);
  void UpdateOldUser(User& user, Peer peer);

  // Seconds.
  float pingTimeoutTime = 3;

  Handle<IServerAdapter> lobby;
  Handle<Users> users;
  Handle<Rooms> rooms;
  Handle<Parties> parties;
  std::map<Peer, PeerPing> peersPendingPing;
  // By process id, until the process ends.
  std::map<int, std::shared_ptr<Room>> matchServers;
};

}  // namespace vorrak
