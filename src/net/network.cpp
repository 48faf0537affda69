/*
 * Gives static access to the match link of the current world. Each call looks that MatchLink up
 * and passes the work to its host end, its client end or the link itself, so nothing is stored
 * here. Questions that both ends could answer, such as Status, Self and ServerTime, first settle
 * which end is in use.
 */
#include "net/network.h"

#include "engine/world.h"
#include "net/replication/match_link.h"

namespace vorrak {
namespace {

MatchLink& Link() {
  return PerWorld<MatchLink>();
}

// Ends whichever side is in use. The client goes first, and ServerUninitialized is raised only if
// a server was open, after it has stopped.
void Shut(Notify notify, int timeoutMs) {
  Link().client.Disconnect(notify, timeoutMs);
  if (!Link().host.IsOpen()) return;
  Link().host.Stop();
  Link().events.ServerUninitialized.Raise();
}

}  // namespace

NetworkEvents& Network::Events() {
  return Link().events;
}

ConnectionError Network::InitializeServer(const HostOptions& options) {
  // An attempt still under way counts as a client too. MatchLink::Connect makes the opposite
  // check, so one world does not take both parts.
  if (IsClient()) return ConnectionError::AlreadyInUse;
  const ConnectionError error = Link().host.Open(options);
  if (error == ConnectionError::NoError) Events().ServerInitialized.Raise();
  return error;
}

ConnectionError Network::Connect(const std::string& address, int port, const TokenSource& token) {
  return Link().Connect({address, port}, token);
}

void Network::Disconnect(int timeoutMs) {
  Shut(Notify::Yes, timeoutMs);
}

void Network::DisconnectImmediate() {
  Shut(Notify::No, 0);
}

void Network::CloseConnection(Peer peer, Notify notify, int timeoutMs) {
  Link().host.Close(peer, notify, timeoutMs);
}

bool Network::IsServer() {
  return Link().host.IsOpen();
}

bool Network::IsClient() {
  return Link().client.Status() != ConnectionStatus::Disconnected;
}

ConnectionStatus Network::Status() {
  // An open server counts as connected even with no clients.
  return IsServer() ? ConnectionStatus::Connected : Link().client.Status();
}

Peer Network::Self() {
  return IsClient() ? Link().client.Self() : Peer::Server();
}

int Network::ListenPort() {
  return Link().host.Port();
}

int Network::MaxConnections() {
  return Link().host.MaxConnections();
}

std::vector<Peer> Network::Peers() {
  return Link().host.Peers();
}

bool Network::IsConnected(Peer peer) {
  // The server is no peer of the host end, so the client's own link answers for it.
  if (peer == Peer::Server()) return Link().client.Status() == ConnectionStatus::Connected;
  return Link().host.IsConnected(peer);
}

std::uint64_t Network::MarkSent(Peer peer) {
  return Link().host.MarkSent(peer);
}

bool Network::HasDelivered(Peer peer, std::uint64_t mark) {
  return Link().host.HasDelivered(peer, mark);
}

Endpoint Network::EndpointOf(Peer peer) {
  return Link().host.EndpointOf(peer);
}

std::optional<std::string> Network::AccountOf(Peer peer) {
  return Link().host.AccountOf(peer);
}

double Network::ServerTime() {
  return IsServer() ? Link().host.Clock() : Link().client.Clock().Read(Time::Real());
}

int Network::AveragePingMs() {
  // Seconds become whole milliseconds, to the nearest: 0.0236 gives 24. It is 0 until a first
  // answer has been sampled.
  return static_cast<int>(std::lround(Link().client.Clock().RoundTrip() * 1000));
}

float Network::SendRate() {
  return Link().sendRate;
}

void Network::SetSendRate(float perSecond) {
  // Zero or less stops the state updates altogether, since TakeSlot then never grants a slot;
  // calls still go out.
  Link().sendRate = perSecond;
}

ViewId Network::AllocateViewId() {
  return Link().AllocateViewId();
}

GameObject& Network::Instantiate(const Template& original, Vec3 position, Quat rotation) {
  return Link().Instantiate(original, position, rotation);
}

void Network::Destroy(NetworkView& view) {
  Link().Destroy(view);
}

}  // namespace vorrak
