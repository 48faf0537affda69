/*
 * Implements the lobby's host interface by forwarding to one owned LinkServer, which is asked
 * afresh for peers, endpoints and accounts, so no copy here can go stale.
 */
#pragma once

#include "lobby_server/host/server_adapter.h"
#include "net/link_server.h"

namespace vorrak {

// Hosts the lobby on the network.
class LobbyServerAdapter : public Object, public IServerAdapter {
 public:
  LobbyServerAdapter();

  ConnectionError InitializeServer(const HostOptions& options) override;
  void AddListener(Object& listener) override;
  void RemoveListener(Object& listener) override;

  void CloseConnection(Peer peer, Notify notify, int timeoutMs) override;
  bool IsUserConnected(Peer peer) const override { return link.IsConnected(peer); }
  Endpoint EndpointOf(Peer peer) const override { return link.EndpointOf(peer); }
  std::optional<std::string> AccountOf(Peer peer) const override { return link.AccountOf(peer); }

  // All are clients: no server connects to a lobby.
  std::vector<Peer> GetPeers() const { return link.Peers(); }
  int Port() const { return link.Port(); }

 private:
  // Private because callers go through the RPC templates, which pack the arguments first.
  void Send(Peer target, std::string_view name, const BitStream& arguments) override;
  void Send(std::span<const Peer> targets, std::string_view name, const BitStream& arguments) override;

  // Its event handlers hold this adapter's address, so the adapter must stay where it was built.
  LinkServer link{Audience::Lobby};
};

}  // namespace vorrak
