#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/match_type.h"
#include "content/records/lobby_party_member.h"
#include "content/settings/lobby_servers.h"
#include "engine/bit_stream.h"
#include "engine/event.h"
#include "net/connection.h"

namespace vorrak {

// The client's one link to the lobby server of its region. It does not reconnect by itself.
class ILobbyConnecter {
 public:
  virtual ~ILobbyConnecter() = default;

  virtual ConnectionStatus Status() const = 0;
  bool IsConnected() const { return Status() == ConnectionStatus::Connected; }
  bool IsConnecting() const { return Status() == ConnectionStatus::Connecting; }
  bool IsDisconnecting() const { return Status() == ConnectionStatus::Disconnecting; }
  bool IsDisconnected() const { return Status() == ConnectionStatus::Disconnected; }

  // As whoever is logged in. False after an immediate FailedToConnect.
  virtual bool Connect() = 0;
  // Does nothing unless connected.
  virtual void Disconnect(bool dontRaiseDisconnectEvent) = 0;

  virtual Region GetRegion() const = 0;
  // Both take effect at the next Connect, and only the first is remembered for the next run.
  virtual void SetRegion(Region region) = 0;
  virtual void ChangeRegion(Region region) = 0;
  // Hours from UTC to the lobby's day.
  virtual int TimeZoneOffset() const = 0;

  // A listener declares its calls in `Describe`, `From::Server`. See also LobbyListener.
  virtual void AddListener(Object& listener) = 0;
  virtual void RemoveListener(const Object& listener) = 0;
  // To the lobby server; dropped unless connected.
  template <class... Args>
  void RPC(std::string_view name, const Args&... args) {
    Send(name, BitStream::Of(args...));
  }
  virtual void Send(std::string_view name, const BitStream& arguments) = 0;

  // Empty when there is none. Both outlive a connection.
  std::string CurrentRoom;
  std::string CurrentParty;
  // The mode the current party was made for; it only plays that mode.
  MatchType CurrentPartyMode = MatchType::None;

  // The lines of a party's chat, oldest first, kept here so that they outlive the lobby scene: the party's
  // chat still holds them when the party comes back from a match. Only the last party that spoke is kept.
  struct ChatLine {
    std::string name;
    std::string text;
  };
  std::string PartyChatRoom;
  std::vector<ChatLine> PartyChat;

  // The party's members as the lobby scene last listed them, kept for a match that the scene makes way for:
  // back from it, the lobby lists only those back, and this says who is still to come.
  std::vector<LobbyPartyMember> PartyBeforeTheMatch;

  Event<> Disconnected;
  // With the reason.
  Event<std::string> FailedToConnect;
  Event<> Connected;
};

}  // namespace vorrak
