/*
 * Lets the lobby host, look up peers and make remote calls without knowing what carries them. The
 * RPC templates pack their arguments into a BitStream and pass it to the private Send, so an
 * implementation never deals with the argument types.
 */
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/bit_stream.h"
#include "net/connection.h"

namespace vorrak {

// The lobby's host, as every part of the lobby sees it.
class IServerAdapter {
 public:
  virtual ~IServerAdapter() = default;

  virtual ConnectionError InitializeServer(const HostOptions& options) = 0;
  virtual void AddListener(Object& listener) = 0;
  virtual void RemoveListener(Object& listener) = 0;

  virtual void CloseConnection(Peer peer, Notify notify, int timeoutMs) = 0;
  virtual bool IsUserConnected(Peer peer) const = 0;
  virtual Endpoint EndpointOf(Peer peer) const = 0;
  // The account that the peer has proved to be its own.
  virtual std::optional<std::string> AccountOf(Peer peer) const = 0;

  template <class... Args>
  void RPC(Peer target, std::string_view name, const Args&... args) {
    Send(target, name, BitStream::Of(args...));
  }
  template <class... Args>
  void RPC(std::span<const Peer> targets, std::string_view name, const Args&... args) {
    // With no targets, the arguments are not even packed.
    if (!targets.empty()) Send(targets, name, BitStream::Of(args...));
  }

  Event<> Initialized;
  Event<Peer> UserConnected;
  Event<Peer> UserDisconnected;

 private:
  // A template cannot be virtual, so this is the part of RPC that implementations override.
  virtual void Send(Peer target, std::string_view name, const BitStream& arguments) = 0;
  virtual void Send(std::span<const Peer> targets, std::string_view name, const BitStream& arguments) = 0;
};

}  // namespace vorrak
