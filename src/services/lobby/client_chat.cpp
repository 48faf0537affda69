/*
 * Sends the player's chat to the lobby server by named calls and turns the calls that come back
 * into events. Sending stores nothing here; party lines alone are also kept, in the connecter's
 * PartyChat, as they arrive.
 */
#include "services/lobby/client_chat.h"

#include "engine/engine.h"
#include "services/account/account.h"
#include "services/lobby/lobby_connecter.h"
#include "services/service.h"

namespace vorrak {

VORRAK_TYPE(ClientChat);

void ClientChat::Describe(Type<ClientChat>& type) {
  type.Call("RecievePrivateMessage", &ClientChat::RecievePrivateMessage, From::Server)
      .Call("RecievePartyMessage", &ClientChat::RecievePartyMessage, From::Server)
      .Call("RecieveRoomMessage", &ClientChat::RecieveRoomMessage, From::Server);
}

void ClientChat::SendPrivateMessage(Text recipientID, Text message) {
  Lobby().RPC("BroadcastPrivateMessage", recipientID, Service::Account()->DisplayName(), message,
              AccountID());
}

void ClientChat::SendPartyMessage(Text partyID, Text message) {
  Lobby().RPC("BroadcastPartyMessage", partyID, Service::Account()->DisplayName(), message);
}

void ClientChat::RecievePartyMessage(Text id, Text name, Text message) {
  ILobbyConnecter& lobby = Lobby();
  if (lobby.PartyChatRoom != id) {
    lobby.PartyChatRoom = id;
    lobby.PartyChat.clear();
  }
  // Stored before the event, so a handler that reads PartyChat already finds this line. After a
  // switch from party A to party B it is the only line in the list.
  lobby.PartyChat.push_back({name, message});
  PartyMessageRecieved.Raise(id, name, message);
}

void ClientChat::SendRoomMessage(Text roomID, Text message) {
  Lobby().RPC("BroadcastRoomMessage", roomID, Service::Account()->DisplayName(), message);
}

}  // namespace vorrak
