#pragma once

#include <memory>
#include <optional>

#include "engine/component.h"
#include "services/lobby/lobby_connecter.h"

namespace vorrak {

class ClientNetworkAdapterBase;

// Chooses the lobby's address and keeps the link to it, through every scene.
class LobbyConnectionHandler : public Component, public ILobbyConnecter {
 public:
  // The reason given to FailedToConnect when the account is in the lobby from somewhere else.
  static constexpr auto kAlreadyConnected = "User already connected";

  static void Describe(Type<LobbyConnectionHandler>& type);
  LobbyConnectionHandler();
  ~LobbyConnectionHandler() override;

  ConnectionStatus Status() const override;
  bool Connect() override;
  void Disconnect(bool dontRaiseDisconnectEvent) override;
  void ReconnectToLobby();
  void ForceDisconnect() { Disconnect(false); }
  const std::string& StatusMessages() const { return statusMessages; }

  Region GetRegion() const override { return currentRegion; }
  void SetRegion(Region chosen) override;
  void ChangeRegion(Region chosen) override;
  int TimeZoneOffset() const override { return serverInfo ? serverInfo->timeZoneOffset : 0; }

  void AddListener(Object& listener) override;
  void RemoveListener(const Object& listener) override;
  void Send(std::string_view name, const BitStream& arguments) override;

 private:
  void Awake() override;
  Region StartingRegion() const;
  void OnConnected();
  void OnDisconnected();
  void OnFailedToConnect(const std::string& reason);
  void LobbyPing();
  void DenyConnection();
  // Whoever goes from the party while no lobby scene listens, as during a match, is awaited no longer.
  void ForgetFromBeforeTheMatch(const std::string& userID);
  void OnPartyClosed() { PartyBeforeTheMatch.clear(); }

  bool forceRegion = false;
  Region region = Region::Local;
  std::shared_ptr<LobbyServers> lobbies;

  std::unique_ptr<ClientNetworkAdapterBase> adapter;
  Region currentRegion = Region::Local;
  std::optional<LobbyServerInfo> serverInfo;
  bool willNotRaiseDisconnectEvent = false;
  std::string statusMessages;
};

}  // namespace vorrak
