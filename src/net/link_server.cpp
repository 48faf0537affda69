/*
 * Exchanges named calls with many peers over a HostLink. Host opens the link, Send encodes calls
 * for it, and bytes that arrive go to the listeners with the peer that sent them. Questions about
 * peers go straight to the link, so no copy of their state is kept here.
 */
#include "net/link_server.h"

#include "net/link/host_link.h"

namespace vorrak {

LinkServer::LinkServer(Audience audience) : link(std::make_unique<HostLink>(kCallLink, audience)) {
  link->PeerConnected.Add(*this, [this](Peer peer) { PeerConnected.Raise(peer); });
  link->PeerDisconnected.Add(*this, [this](Peer peer) { PeerDisconnected.Raise(peer); });
  link->Received.Add(*this, [this](Peer sender, ByteSpan call) { listeners.Deliver(call, sender); });
}

LinkServer::~LinkServer() = default;

ConnectionError LinkServer::Host(const HostOptions& options) {
  const ConnectionError error = link->Open(options);
  // Raised after the link has opened but before Host returns, so handlers run before the caller
  // has its result.
  if (error == ConnectionError::NoError) Initialized.Raise();
  return error;
}

void LinkServer::Stop() {
  link->Stop();
}

int LinkServer::Port() const {
  return link->Port();
}

void LinkServer::Send(std::string_view name, std::span<const Peer> to, const BitStream& arguments) {
  // Encoded once, and the same bytes serve each peer; an empty list sends nothing.
  const Bytes call = CallListeners::Encode(name, arguments);
  for (Peer peer : to) link->Send(peer, call);
}

void LinkServer::CloseConnection(Peer peer, Notify notify, int timeoutMs) {
  link->Close(peer, notify, timeoutMs);
}

bool LinkServer::IsConnected(Peer peer) const {
  return link->IsConnected(peer);
}

std::vector<Peer> LinkServer::Peers() const {
  return link->Peers();
}

Endpoint LinkServer::EndpointOf(Peer peer) const {
  return link->EndpointOf(peer);
}

std::optional<std::string> LinkServer::AccountOf(Peer peer) const {
  return link->AccountOf(peer);
}

}  // namespace vorrak
