/*
 * Wraps a ClientLink so that named calls travel over it. Send encodes a call into bytes for the
 * link, and bytes that arrive go to the listeners as calls from the server. The link's connection
 * events are passed on as this object's own.
 */
#include "net/link_client.h"

#include "net/link/client_link.h"

namespace vorrak {

LinkClient::LinkClient() : link(std::make_unique<ClientLink>(kCallLink)) {
  link->Connected.Add(*this, [this] { Connected.Raise(); });
  link->FailedToConnect.Add(*this, [this](ConnectionError error) { FailedToConnect.Raise(error); });
  link->Disconnected.Add(*this, [this](ConnectionError error) { Disconnected.Raise(error); });
  link->Received.Add(*this, [this](ByteSpan call) { listeners.Deliver(call, Peer::Server()); });
}

// Defined here because the header only declares ClientLink, and the unique_ptr needs the whole
// type to delete it.
LinkClient::~LinkClient() = default;

ConnectionError LinkClient::Connect(const std::string& address, int port, const TokenSource& token) {
  return link->Connect({address, port}, token);
}

void LinkClient::Disconnect(int timeoutMs) {
  link->Disconnect(Notify::Yes, timeoutMs);
}

void LinkClient::DisconnectImmediate() {
  link->Disconnect(Notify::No, 0);
}

ConnectionStatus LinkClient::Status() const {
  return link->Status();
}

Peer LinkClient::Self() const {
  return link->Self();
}

void LinkClient::Send(std::string_view name, const BitStream& arguments) {
  link->Send(CallListeners::Encode(name, arguments));
}

}  // namespace vorrak
