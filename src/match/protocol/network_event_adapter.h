#pragma once

#include "engine/component.h"
#include "net/network.h"

namespace vorrak {

// The match link's events, each with a log line, for an object that wants them for as long as it lives.
class NetworkEventAdapter : public Component, public NetworkEvents {
 public:
  ConnectionError InitializeServer(int maximumConnections, int listenPort);
  ConnectionError ConnectToServer(const std::string& ip, int port);
  void Disconnect();
  void DisconnectImmediate();
  void CloseConnection(Peer player, bool sendNotification, int timeoutMs);

 private:
  void Awake() override;
};

}  // namespace vorrak
