/*
 * Accepts connections on one transport and keeps a Session for each. A session starts out
 * unproven, under caps and a handshake deadline, is challenged after an acceptable hello, and gets
 * a peer number in Admit once its proof is in. `sessions` goes by connection, and connectionOf
 * leads there from a peer. End moves an admitted session into `departed`, where it stays until
 * PeerDisconnected has been raised. Receive drives all this, and Flush sends the batches of the
 * connections listed in toFlush.
 */
#include "net/link/host_link.h"

#include "engine/world.h"
#include "net/sealing.h"

namespace vorrak {
namespace {

constexpr double kSweepSeconds = 1;
// The least time between two reports of the unproven sessions closed.
constexpr double kDropReportSeconds = 10;

}  // namespace

HostLink::~HostLink() {
  Stop();
}

ConnectionError HostLink::Open(const HostOptions& hostOptions) {
  if (transport) return ConnectionError::AlreadyInUse;
  if (hostOptions.port < 0 || hostOptions.port > kHighestPort) return ConnectionError::InvalidAddress;
  // The members change only after Listen has succeeded, so a failed Open leaves the host closed
  // and able to try again.
  std::unique_ptr<Transport> listening = Transport::Create(profile.medium);
  const ConnectionError error = listening->Listen(hostOptions);
  if (error != ConnectionError::NoError) return error;

  transport = std::move(listening);
  options = hostOptions;
  openedAt = Time::Real();
  if (!std::exchange(isInFrameLoop, true)) {
    World& world = World::Current();
    world.On(FramePhase::Receive).Add(*this, &HostLink::Receive);
    world.On(FramePhase::Send).Add(*this, &HostLink::Flush);
    world.Quitting.Add(*this, &HostLink::Stop);
  }
  return ConnectionError::NoError;
}

// Channels point at the transport, so they are closed and cleared before it is reset. As
// `departed` is cleared too, stopping raises no PeerDisconnected.
void HostLink::Stop() {
  for (auto& [connection, session] : sessions) {
    if (session.peer.IsAssigned()) session.channel.Close(Notify::Yes, kCloseTimeoutMs);
  }
  sessions.clear();
  unproven.clear();
  unprovenFrom.clear();
  connectionOf.clear();
  departed.clear();
  toFlush.clear();
  transport.reset();
}

double HostLink::Clock() const {
  return Time::Real() - openedAt;
}

void HostLink::Send(Peer peer, ByteSpan payload) {
  const auto found = connectionOf.find(peer);
  if (found != connectionOf.end()) Queue(*Find(found->second), MessageKind::Payload, payload);
}

void HostLink::Close(Peer peer, Notify notify, int timeoutMs) {
  const auto found = connectionOf.find(peer);
  // Only files the departure. The event follows from ReportDepartures in Receive.
  if (found != connectionOf.end()) End(*Find(found->second), notify, timeoutMs);
}

std::vector<Peer> HostLink::Peers() const {
  std::vector<Peer> peers;
  for (const auto& [peer, connection] : connectionOf) peers.push_back(peer);
  return peers;
}

std::uint64_t HostLink::MarkSent(Peer peer) {
  const auto found = connectionOf.find(peer);
  if (found == connectionOf.end()) return 0;
  // Both flushes come before the count is read, so that the mark covers what was queued for this
  // peer. The connection may stay listed in toFlush, where flushing an empty batch does nothing.
  sessions.at(found->second).channel.Flush();
  transport->Flush();
  return transport->SentSoFar(found->second);
}

bool HostLink::HasDelivered(Peer peer, std::uint64_t mark) const {
  const auto found = connectionOf.find(peer);
  return found != connectionOf.end() && transport->HasDelivered(found->second, mark);
}

Endpoint HostLink::EndpointOf(Peer peer) const {
  // Also finds a peer in `departed`, so its endpoint and account can still be asked for while
  // PeerDisconnected is being raised.
  const Session* session = Find(peer);
  return session ? session->remote : Endpoint{};
}

std::optional<std::string> HostLink::AccountOf(Peer peer) const {
  const Session* session = Find(peer);
  return session && session->claims ? std::optional(session->claims->accountId) : std::nullopt;
}

void HostLink::Receive() {
  const Handle<HostLink> self = this;
  // Reports first what was closed since the last Receive, for example by a call to Close.
  ReportDepartures();
  if (!self || !transport) return;
  const std::vector<TransportEvent> events = transport->Poll();
  patience.Advance(*transport);
  for (const TransportEvent& event : events) {
    Take(event);
    // A departure is reported before whatever came after it, such as the same player's next connection.
    if (self) ReportDepartures();
    // A handler may have destroyed or stopped the host, and then the remaining events have nothing
    // to act on.
    if (!self || !transport) return;
  }
  // Sweeps are kSweepSeconds apart, so a session can outlive its deadline by about a second.
  if (patience.Now() >= nextSweep) DropOverdue();
}

void HostLink::Flush() {
  for (ConnectionId connection : std::exchange(toFlush, {})) {
    // Looked up again, since the session may have ended after it was listed.
    if (Session* session = Find(connection)) session->channel.Flush();
  }
  if (transport) transport->Flush();
}

void HostLink::Take(const TransportEvent& event) {
  if (event.kind == TransportEvent::Kind::Opened) {
    sessions.emplace(event.connection, Session{Channel(*transport, event.connection), event.remote,
                                               patience.Now() + kHandshakeSeconds});
    // The total and the count by address must change together, as ForgetUnproven relies on finding
    // a connection in both.
    unproven.insert(event.connection);
    unprovenFrom[event.remote.address].insert(event.connection);
    return LimitUnproven(event.remote.address);
  }
  Session* session = Find(event.connection);
  // Events of a session that ended earlier in the same poll can still follow.
  if (!session) return;
  if (event.kind == TransportEvent::Kind::Closed) return End(*session, Notify::No, 0);
  try {
    TakePacket(*session, event.packet);
  } catch (const WireError& error) {
    if (!session->peer.IsAssigned()) return DropUnproven(event.connection);
    LogWarning("Dropped {}: {}", session->remote.ToString(), error.what());
    End(*session, Notify::No, 0);
  }
}

void HostLink::TakePacket(Session& session, ByteSpan packet) {
  WireReader reader(packet);
  // Exactly one hello is taken, as isChallenged is set by it, and from then on only batches are.
  const PacketKind expected = session.isChallenged ? PacketKind::Batch : PacketKind::Hello;
  if (reader.Tag<PacketKind>() != expected) throw WireError("a packet is out of turn");
  if (expected == PacketKind::Hello) return TakeHello(session, reader);

  const Handle<HostLink> self = this;
  const ConnectionId connection = session.channel.Connection();
  for (const Channel::Message& message : session.channel.Open(reader.Rest())) {
    TakeMessage(session, message);
    // The message may have ended the session, which leaves the reference `session` dead, so it is
    // looked up by the number saved before.
    if (!self || !Find(connection)) return;
  }
}

void HostLink::TakeHello(Session& session, WireReader& hello) {
  if (hello.Word() != kProtocolVersion) return Refuse(session, ConnectionError::IncompatibleVersion);
  KeyBytes clientRandom;
  hello.RawInto(clientRandom);
  const ByteSpan token = hello.Rest();
  // Token and key go together: a host with a key turns away a hello without a token, and a host
  // without one turns away a hello that has it.
  if (token.empty() && options.key) return Refuse(session, ConnectionError::TokenMissing);
  if (!token.empty() && !options.key) return Refuse(session, ConnectionError::TokenForOtherServer);

  const KeyBytes serverRandom = RandomKeyBytes();
  if (options.key) {
    session.claims = TokenClaims::Open(*options.key, {token.begin(), token.end()});
    const ConnectionError error = CheckClaims(session.claims);
    if (error != ConnectionError::NoError) return Refuse(session, error);
    session.channel.UseKeys(Channel::Side::Server, session.claims->linkSecret, clientRandom, serverRandom);
  }
  session.isChallenged = true;
  // Sent past the channel and so unsealed, because the client cannot derive the keys until it has
  // serverRandom.
  transport->Send(session.channel.Connection(),
                  WireWriter().Tag(PacketKind::Challenge).Raw(serverRandom).bytes);
}

void HostLink::TakeMessage(Session& session, const Channel::Message& message) {
  if (!session.peer.IsAssigned()) {
    // With a key, Open has already checked the seal by now, so the kind alone is enough and the
    // proof's body is not read.
    if (message.kind != MessageKind::Proof) throw WireError("a message came before the proof");
    return Admit(session);
  }
  session.deadline = patience.Now() + profile.silenceSeconds;
  switch (message.kind) {
    case MessageKind::Payload:
      return Received.Raise(session.peer, message.body);
    case MessageKind::Ping: {
      const double sentAt = WireReader(message.body).Duration();
      // The client's own time goes back first and the host's clock second, the order in which
      // ClientLink reads a pong.
      return Queue(session, MessageKind::Pong, WireWriter().Duration(sentAt).Duration(Clock()).bytes);
    }
    case MessageKind::Goodbye:
      return End(session, Notify::No, 0);
    default:
      throw WireError("a message is of no known kind");
  }
}

// A token is spent only here, so that someone who merely overheard it cannot use it up.
void HostLink::Admit(Session& session) {
  // Counts admitted peers only. With a limit of 16 and 16 admitted, the next proof is refused,
  // although its hello was answered.
  if (std::ssize(connectionOf) >= options.maxConnections) return Refuse(session, ConnectionError::ServerFull);
  if (session.claims) {
    // Checked again because time has passed since the hello. Two connections may both be
    // challenged with the same token, but the first proof spends it and the second is refused as
    // replayed.
    const ConnectionError error = CheckClaims(session.claims);
    if (error != ConnectionError::NoError) return Refuse(session, error);
    spentTokens[session.claims->linkSecret] = session.claims->expires;
  }
  ForgetUnproven(session);
  // Numbers go up and are not given back when a peer leaves, so a late Send to a departed peer
  // does not reach a newcomer.
  session.peer = {++lastPeer.id};
  session.deadline = patience.Now() + profile.silenceSeconds;
  connectionOf[session.peer] = session.channel.Connection();
  transport->Trust(session.channel.Connection());
  // Queued before the event is raised, so whatever a handler sends to the new peer comes after the
  // welcome. The event is last, since a handler may close this peer.
  Queue(session, MessageKind::Welcome, WireWriter().Number(session.peer.id).Duration(Clock()).bytes);
  PeerConnected.Raise(session.peer);
}

ConnectionError HostLink::CheckClaims(const std::optional<TokenClaims>& claims) const {
  if (!claims) return ConnectionError::TokenForged;
  if (claims->audience != audience) return ConnectionError::TokenForOtherServer;
  // The same bound as in DropOverdue: a token forgotten there as expired is turned away here at
  // that time.
  if (claims->expires <= Time::UtcNow()) return ConnectionError::TokenExpired;
  if (spentTokens.contains(claims->linkSecret)) return ConnectionError::TokenReplayed;
  return ConnectionError::NoError;
}

void HostLink::Refuse(Session& session, ConnectionError reason) {
  LogWarning("Refused {}: {}", session.remote.ToString(), reason);
  // Sent outside any batch, as the client reads a refusal by its packet kind. End then destroys
  // the session, so callers must return at once.
  transport->Send(session.channel.Connection(), WireWriter().Tag(PacketKind::Refusal).Tag(reason).bytes);
  End(session, Notify::No, kCloseTimeoutMs);
}

void HostLink::Queue(Session& session, MessageKind kind, ByteSpan body) {
  // A connection is listed when its batch is empty, which keeps the messages that follow from
  // listing it again.
  if (!session.channel.HasQueued()) toFlush.push_back(session.channel.Connection());
  session.channel.Queue(kind, body);
}

void HostLink::End(Session& session, Notify notify, int timeoutMs) {
  // Must come first, since it reads the session's address and connection before the session is
  // moved or erased.
  ForgetUnproven(session);
  session.channel.Close(notify, timeoutMs);
  const ConnectionId connection = session.channel.Connection();
  // An unproven session has no entry in connectionOf, so it is erased without a departure. An
  // admitted one is moved to `departed` with its endpoint and claims.
  if (const Peer peer = session.peer; connectionOf.erase(peer)) departed.emplace(peer, std::move(session));
  sessions.erase(connection);
}

// Past the cap in all, the address that holds the most gives up its oldest, so that a flood from many
// addresses still leaves a player who comes from an address of their own alone.
void HostLink::LimitUnproven(const std::string& address) {
  const std::set<ConnectionId>& fromThere = unprovenFrom[address];
  // With a cap of 4, the fifth connection from an address closes the one with the lowest number
  // there. Dropping the last one erases the set, so `fromThere` is not to be used after this.
  if (std::ssize(fromThere) > options.maxUnprovenPerAddress) DropUnproven(*fromThere.begin());
  if (std::ssize(unproven) <= options.maxUnproven) return;
  // If three addresses hold 6, 2 and 1, the one with 6 loses a connection, whichever address the
  // newest came from.
  const auto most =
      std::ranges::max_element(unprovenFrom, {}, [](const auto& from) { return from.second.size(); });
  DropUnproven(*most->second.begin());
}

void HostLink::ForgetUnproven(const Session& session) {
  const ConnectionId connection = session.channel.Connection();
  // Does nothing for an admitted session, so End can call this for any.
  if (!unproven.erase(connection)) return;
  const auto fromThere = unprovenFrom.find(session.remote.address);
  fromThere->second.erase(connection);
  // Empty sets are removed, so the map holds only addresses with an unproven connection.
  if (fromThere->second.empty()) unprovenFrom.erase(fromThere);
}

// Quietly: a flood of them would otherwise be a flood of lines.
void HostLink::DropUnproven(ConnectionId connection) {
  ++unprovenDropped;
  // Find's answer is used without a test, so the connection must still have a session.
  End(*Find(connection), Notify::No, 0);
}

void HostLink::DropOverdue() {
  nextSweep = patience.Now() + kSweepSeconds;
  for (auto next = sessions.begin(); next != sessions.end();) {
    // Steps on before the session can be erased, which would invalidate the iterator.
    Session& session = (next++)->second;
    if (session.deadline > patience.Now()) continue;
    if (!session.peer.IsAssigned()) {
      DropUnproven(session.channel.Connection());
      continue;
    }
    LogWarning("Dropped {}: it has gone silent", session.remote.ToString());
    End(session, Notify::No, 0);
  }
  // Closings add up between reports: 40 of them soon after a report wait for the ten seconds to
  // pass and then make one line.
  if (unprovenDropped > 0 && patience.Now() >= nextDropReport) {
    LogWarning("Closed {} connections that did not finish the handshake", std::exchange(unprovenDropped, 0));
    nextDropReport = patience.Now() + kDropReportSeconds;
  }
  // An expired token is refused for its date alone, so remembering it any longer would only take
  // up room.
  std::erase_if(spentTokens, [now = Time::UtcNow()](const auto& spent) { return spent.second <= now; });
}

void HostLink::ReportDepartures() {
  // Starts from the beginning each turn, because a handler may close more peers, or stop the host
  // and so empty the map.
  for (const Handle<HostLink> self = this; self && !departed.empty();) {
    const Peer peer = departed.begin()->first;
    PeerDisconnected.Raise(peer);
    // Erased only after the event, and by number, which does no harm if the handler has already
    // cleared the map.
    if (self) departed.erase(peer);
  }
}

HostLink::Session* HostLink::Find(ConnectionId connection) {
  const auto found = sessions.find(connection);
  return found == sessions.end() ? nullptr : &found->second;
}

const HostLink::Session* HostLink::Find(Peer peer) const {
  // A live session is looked for first, then a departed one. A peer whose departure has been
  // reported gives null.
  if (const auto live = connectionOf.find(peer); live != connectionOf.end())
    return &sessions.at(live->second);
  const auto gone = departed.find(peer);
  return gone == departed.end() ? nullptr : &gone->second;
}

}  // namespace vorrak
