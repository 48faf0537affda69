#pragma once

#include <string>

#include "services/lobby/lobby_listener.h"

namespace vorrak {

// Sends and receives the lobby's chat. The player's own messages come back too.
class ClientChat : public LobbyListener {
 public:
  using Text = const std::string&;

  static void Describe(Type<ClientChat>& type);

  void SendPrivateMessage(Text recipientID, Text message);
  void SendPartyMessage(Text partyID, Text message);
  void SendRoomMessage(Text roomID, Text message);

  // Each gives the conversation (the other player's id, the party's or the room's), the sender's name and
  // the text.
  Event<std::string, std::string, std::string> PrivateMessageRecieved;
  Event<std::string, std::string, std::string> PartyMessageRecieved;
  Event<std::string, std::string, std::string> RoomMessageRecieved;

 private:
  void RecievePrivateMessage(Text id, Text name, Text message) {
    PrivateMessageRecieved.Raise(id, name, message);
  }
  void RecievePartyMessage(Text id, Text name, Text message);
  void RecieveRoomMessage(Text id, Text name, Text message) { RoomMessageRecieved.Raise(id, name, message); }
};

}  // namespace vorrak
