#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/bit_stream.h"
#include "engine/object.h"
#include "net/link_client.h"

namespace vorrak {

// The client's end of a lobby link, as the connection handler drives it. Its events come at the start of
// a frame, never inside one of its methods.
class ClientNetworkAdapterBase : public Object {
 public:
  bool IsConnected() const { return Status() == ConnectionStatus::Connected; }
  bool IsDisconnected() const { return Status() == ConnectionStatus::Disconnected; }
  bool IsConnecting() const { return Status() == ConnectionStatus::Connecting; }
  bool IsDisconnecting() const { return Status() == ConnectionStatus::Disconnecting; }
  virtual ConnectionStatus Status() const = 0;

  // Empty when the attempt is under way, else why it could not start.
  virtual std::string ConnectAsClient(const std::string& ip, int port) = 0;
  // Lets what was sent leave first.
  virtual void Disconnect() = 0;
  virtual void DisconnectImmediate() = 0;

  virtual void AddListener(Object& listener) = 0;
  virtual void RemoveListener(const Object& listener) = 0;
  virtual void RPC(std::string_view name, const BitStream& arguments) = 0;

  Event<> Connected;
  Event<> Disconnected;
  // With the name of the error.
  Event<std::string> FailedToConnect;
};

// Speaks to the lobby server over a LinkClient, as the player who is logged in to the backend.
class LobbyPeerAdapter : public ClientNetworkAdapterBase {
 public:
  LobbyPeerAdapter();

  ConnectionStatus Status() const override { return client.Status(); }
  std::string ConnectAsClient(const std::string& ip, int port) override;
  void Disconnect() override;
  void DisconnectImmediate() override { client.DisconnectImmediate(); }

  void AddListener(Object& listener) override { client.AddListener(listener); }
  void RemoveListener(const Object& listener) override;
  void RPC(std::string_view name, const BitStream& arguments) override { client.Send(name, arguments); }

 private:
  LinkClient client;
};

}  // namespace vorrak
