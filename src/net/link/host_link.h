#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>

#include "net/link/channel.h"

namespace vorrak {

// The serving end of any link: admits clients, keeps their time, and carries opaque messages. Handlers of
// its events may close peers, stop it or destroy it.
class HostLink : public Object {
 public:
  HostLink(LinkProfile profile, Audience audience) : profile(profile), audience(audience) {}
  ~HostLink() override;

  ConnectionError Open(const HostOptions& hostOptions);
  // Tells every peer, and raises nothing.
  void Stop();
  bool IsOpen() const { return transport != nullptr; }
  int Port() const { return transport ? transport->Port() : 0; }
  int MaxConnections() const { return transport ? options.maxConnections : 0; }
  // Real seconds since it opened.
  double Clock() const;

  // Leaves at the end of the frame.
  void Send(Peer peer, ByteSpan payload);
  void Close(Peer peer, Notify notify, int timeoutMs);

  bool IsConnected(Peer peer) const { return connectionOf.contains(peer); }
  // Sends what is waiting for the peer now, and tells how much has been sent to it, to await by
  // `HasDelivered`. Zero for a peer that is not connected.
  std::uint64_t MarkSent(Peer peer);
  // Whether a connected peer has taken all that had been sent to it when `mark` was taken.
  bool HasDelivered(Peer peer, std::uint64_t mark) const;
  std::vector<Peer> Peers() const;
  Endpoint EndpointOf(Peer peer) const;
  std::optional<std::string> AccountOf(Peer peer) const;

  Event<Peer> PeerConnected;
  Event<Peer> PeerDisconnected;
  Event<Peer, ByteSpan> Received;

 private:
  struct Session {
    Channel channel;
    Endpoint remote;
    // By the patience clock.
    double deadline = 0;
    bool isChallenged = false;
    std::optional<TokenClaims> claims;
    // Unassigned until it is admitted.
    Peer peer;
  };

  void Receive();
  void Flush();
  void Take(const TransportEvent& event);
  void TakePacket(Session& session, ByteSpan packet);
  void TakeHello(Session& session, WireReader& hello);
  void TakeMessage(Session& session, const Channel::Message& message);
  void Admit(Session& session);
  ConnectionError CheckClaims(const std::optional<TokenClaims>& claims) const;
  void Refuse(Session& session, ConnectionError reason);
  void Queue(Session& session, MessageKind kind, ByteSpan body);
  void End(Session& session, Notify notify, int timeoutMs);
  void LimitUnproven(const std::string& address);
  void ForgetUnproven(const Session& session);
  void DropUnproven(ConnectionId connection);
  void DropOverdue();
  void ReportDepartures();
  Session* Find(ConnectionId connection);
  const Session* Find(Peer peer) const;

  LinkProfile profile;
  Audience audience;
  HostOptions options;
  std::unique_ptr<Transport> transport;
  bool isInFrameLoop = false;
  double openedAt = 0;
  PatienceClock patience;
  double nextSweep = 0;

  std::map<ConnectionId, Session> sessions;
  std::map<Peer, ConnectionId> connectionOf;
  // Those that have ended and are still to be reported.
  std::map<Peer, Session> departed;
  std::vector<ConnectionId> toFlush;
  // Sessions that have not been admitted, oldest first: a transport numbers its connections in order.
  std::set<ConnectionId> unproven;
  std::map<std::string, std::set<ConnectionId>> unprovenFrom;
  // Unproven sessions closed since the last report of them, which is one line for all.
  int unprovenDropped = 0;
  double nextDropReport = 0;
  // The secrets of the tokens that have opened a link, until they expire.
  std::map<KeyBytes, DateTime> spentTokens;
  Peer lastPeer = Peer::Server();
};

}  // namespace vorrak
