#pragma once

#include <string>

#include "engine/component.h"
#include "engine/type_info.h"

namespace vorrak {

class BotGenerator;
class IServerAdapter;
class Parties;
class Party;
class Room;
class Rooms;
class Users;
struct PlayerLoadoutData;
struct User;

// Seats players and parties, fills a room that waits too long with bots, and says when one is ready.
// A new request takes a player out of any other room, so no one is sent to two matches.
class Matchmaker : public Component {
 public:
  static void Describe(Type<Matchmaker>& type);

  void Init(IServerAdapter& lobby, Rooms& rooms, Parties& parties, Users& users);

  void FindMatchForUser(const PlayerLoadoutData& loadout, int numPlayers, bool isPractice, bool isOnboarding,
                        CallInfo call);
  void UserExitedMatchmaking(const std::string& playerId, CallInfo call);

  // Whether the party is for a real kind of match and every member has a loadout.
  static bool CanMatch(const Party& party);
  void FindMatchForParty(Party& party);
  void PartyClosed(Party& party);

  // At most once for a room, and only while it holds a human.
  Event<Room&> RoomReadyForMatch;

 private:
  void SetReady(const std::string& roomId, const std::string& playerId, CallInfo call);
  void SetUnready(const std::string& roomId, const std::string& playerId, CallInfo call);
  void SetReadyStatus(bool isReady, const std::string& roomId, const std::string& playerId, Peer sender);

  void StartPractice(User& user, bool isOnboarding);
  void SeatAlone(User& user, int roomSize);
  void StartBotTimer(Room& room, float seconds);
  void AddBot(Room& room);
  static int BotRating(const Room& room);
  void Launch(Room& room);
  void ReturnToLobby(Party& party);

  void OnUserAdded(User& user, Room& room);
  void OnRoomIsFull(Room& room);
  void OnPartyRemoved(Room& room, Party& party, const User* cause);
  void SendRoomUpdate(Room& room);

  Handle<BotGenerator> botGenerator;
  // Seconds before bots fill a room that a lone player opened, unless it is for six.
  float botTimer1v1 = 0;
  // The same for rooms of six and for all that a party opened.
  float botTimer3v3 = 0;

  Handle<IServerAdapter> lobby;
  Handle<Rooms> rooms;
  Handle<Parties> parties;
  Handle<Users> users;
};

}  // namespace vorrak
