#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "net/call_listeners.h"
#include "net/connection.h"

namespace vorrak {

class ClientLink;

// The calling end of a LinkServer's link. It belongs to the world that is current when it connects, and
// lasts through scene changes. Its events are raised at the start of a frame, never inside a method.
class LinkClient : public Object {
 public:
  LinkClient();
  ~LinkClient() override;

  // After `NoError`, exactly one of Connected and FailedToConnect follows, unless it is given up first.
  ConnectionError Connect(const std::string& address, int port, const TokenSource& token = {});
  // Sends what is queued, then tells the server. Disconnected follows if the link stood.
  void Disconnect(int timeoutMs = kCloseTimeoutMs);
  void DisconnectImmediate();

  ConnectionStatus Status() const;
  bool IsConnected() const { return Status() == ConnectionStatus::Connected; }
  // The number that the server gave this client.
  Peer Self() const;

  void AddListener(Object& listener) { listeners.Add(listener); }
  void RemoveListener(const Object& listener) { listeners.Remove(listener); }

  // To the server. Dropped unless connected.
  template <class... Args>
  void Call(std::string_view name, const Args&... args) {
    Send(name, BitStream::Of(args...));
  }
  void Send(std::string_view name, const BitStream& arguments);

  Event<> Connected;
  Event<ConnectionError> FailedToConnect;
  Event<ConnectionError> Disconnected;

 private:
  CallListeners listeners;
  std::unique_ptr<ClientLink> link;
};

}  // namespace vorrak
