/*
 * Runs the connecting end of a link, with all that belongs to one attempt held in a Session.
 * Connect makes it, Dial gives it a transport, the Opened event sends the hello, the challenge is
 * answered with a proof, and the welcome brings the peer number that counts as being connected.
 * Receive drives these steps and Flush sends what they queued. Failures and endings are collected
 * in `endings` and raised by ReportEndings at either end of Receive, because a handler may replace
 * the session or destroy the link.
 */
#include "net/link/client_link.h"

#include "engine/world.h"
#include "net/sealing.h"

namespace vorrak {

ClientLink::~ClientLink() {
  if (session) CloseSession(Notify::Yes, kCloseTimeoutMs);
}

ConnectionError ClientLink::Connect(const Endpoint& server, const TokenSource& tokenSource) {
  if (session) return ConnectionError::AlreadyInUse;
  if (server.address.empty() || server.port <= 0 || server.port > kHighestPort) {
    return ConnectionError::InvalidAddress;
  }
  // The handlers are added once and stay, so connecting again does not make Receive run twice a
  // frame.
  if (!std::exchange(isInFrameLoop, true)) {
    World& world = World::Current();
    world.On(FramePhase::Receive).Add(*this, &ClientLink::Receive);
    world.On(FramePhase::Send).Add(*this, &ClientLink::Flush);
    world.Quitting.Add(*this, [this] { Disconnect(Notify::Yes, kCloseTimeoutMs); });
  }
  session = std::make_unique<Session>();
  session->server = server;
  clock = {};
  // Without a token source a failure to dial is returned and raises no event. With one, Connect
  // returns NoError, and a missing token or a failed dial comes through FailedToConnect.
  if (!tokenSource) {
    const ConnectionError error = Dial();
    if (error != ConnectionError::NoError) session.reset();
    return error;
  }
  // Bound to this session, not to the link, so a token that arrives after the attempt was given up
  // cannot reach a later attempt.
  tokenSource({*session, [this](const std::optional<ConnectToken>& token) {
                 session->token = token;
                 const ConnectionError error = token ? Dial() : ConnectionError::TokenMissing;
                 if (error != ConnectionError::NoError) End(error);
               }});
  return ConnectionError::NoError;
}

void ClientLink::Disconnect(Notify notify, int timeoutMs) {
  if (!session) return;
  if (session->self.IsAssigned()) {
    endings.push_back({true, ConnectionError::NoError});
    // Status then says Disconnecting until the next ReportEndings clears this.
    isDisconnecting = timeoutMs > 0;
  }
  CloseSession(notify, timeoutMs);
}

ConnectionStatus ClientLink::Status() const {
  if (session) return session->self.IsAssigned() ? ConnectionStatus::Connected : ConnectionStatus::Connecting;
  return isDisconnecting ? ConnectionStatus::Disconnecting : ConnectionStatus::Disconnected;
}

void ClientLink::Send(ByteSpan payload) {
  // An assigned peer number implies a channel, since the welcome that assigns it comes through
  // one.
  if (Self().IsAssigned()) session->channel->Queue(MessageKind::Payload, payload);
}

ConnectionError ClientLink::Dial() {
  std::unique_ptr<Transport> transport = Transport::Create(profile.medium);
  const ConnectionError error = transport->Connect(session->server);
  if (error != ConnectionError::NoError) return error;
  session->transport = std::move(transport);
  // Receive advances the patience clock only when there is a transport, so waiting for a token
  // uses up none of this time.
  session->deadline = kHandshakeSeconds;
  return error;
}

void ClientLink::Receive() {
  // The transport of an ended link must still be polled for its last packets to leave. Each goes
  // by its own clock.
  std::erase_if(lingering, [](const Lingering& old) {
    old.transport->Poll();
    return old.transport->Now() >= old.until;
  });
  const Handle<ClientLink> self = this;
  ReportEndings();
  if (!self || !session || !session->transport) return;

  // Watches this very session. When an event ends it, the remaining events are skipped, even if a
  // handler has connected anew and `session` holds another one.
  const Handle<Session> current = session.get();
  const std::vector<TransportEvent> events = session->transport->Poll();
  session->patience.Advance(*session->transport);
  for (auto event = events.begin(); current && event != events.end(); ++event) Take(*event);
  if (current) KeepAlive();
  if (self) ReportEndings();
}

void ClientLink::Flush() {
  if (!session || !session->transport) return;
  // The batch has to reach the transport before the transport is flushed, or it would miss this
  // flush.
  if (session->channel) session->channel->Flush();
  session->transport->Flush();
}

void ClientLink::Take(const TransportEvent& event) {
  if (event.kind == TransportEvent::Kind::Closed) {
    End(Self().IsAssigned() ? ConnectionError::ConnectionLost : ConnectionError::ConnectionFailed);
  } else if (event.kind == TransportEvent::Kind::Opened) {
    session->channel.emplace(*session->transport, event.connection);
    session->random = RandomKeyBytes();
    WireWriter hello;
    hello.Tag(PacketKind::Hello).Word(kProtocolVersion).Raw(session->random);
    // The token goes last and without a length, as the host takes the whole rest of the packet for
    // it.
    if (session->token) hello.Raw(session->token->sealed);
    session->transport->Send(event.connection, hello.bytes);
  } else {
    try {
      TakePacket(event.packet);
    } catch (const WireError& error) {
      LogWarning("Dropped the server {}: {}", session->server.ToString(), error.what());
      End(ConnectionError::ProtocolViolation);
    }
  }
}

void ClientLink::TakePacket(ByteSpan packet) {
  WireReader reader(packet);
  const auto kind = reader.Tag<PacketKind>();
  // A refusal may come before or after the proof, for example when the host fills up in between,
  // but not after the welcome. A challenge counts only before the proof, and a batch only after
  // it.
  if (kind == PacketKind::Refusal && !Self().IsAssigned()) return End(reader.Tag<ConnectionError>());
  if (kind == PacketKind::Challenge && !session->provedAt) return TakeChallenge(reader);
  if (kind != PacketKind::Batch || !session->provedAt) throw WireError("a packet is out of turn");

  const Handle<Session> current = session.get();
  for (const Channel::Message& message : session->channel->Open(reader.Rest())) {
    TakeMessage(message);
    // The message may have ended the session, and its channel with it. The list of messages
    // belongs to the loop and is still valid here.
    if (!current) return;
  }
}

void ClientLink::TakeChallenge(WireReader& challenge) {
  KeyBytes serverRandom;
  challenge.RawInto(serverRandom);
  // The keys must be in place before the proof is flushed, because the host opens the first batch
  // with them. Without a token both ends leave batches unsealed.
  if (session->token) {
    session->channel->UseKeys(Channel::Side::Client, session->token->linkSecret, session->random,
                              serverRandom);
  }
  session->channel->Queue(MessageKind::Proof);
  session->provedAt = Time::Real();
}

void ClientLink::TakeMessage(const Channel::Message& message) {
  // True in two cases: a second welcome once connected, and anything but a welcome before that.
  if ((message.kind == MessageKind::Welcome) == Self().IsAssigned())
    throw WireError("a message is out of turn");
  session->deadline = session->patience.Now() + profile.silenceSeconds;
  WireReader body(message.body);
  switch (message.kind) {
    case MessageKind::Payload:
      return Received.Raise(message.body);
    case MessageKind::Welcome: {
      const Peer self{static_cast<std::int32_t>(body.Number())};
      // The welcome answers the proof as a pong answers a ping, which gives the clock its first
      // sample.
      clock.Sample(*session->provedAt, body.Duration(), Time::Real());
      session->self = self;
      session->nextPing = session->patience.Now() + profile.pingSeconds;
      // Raised last, with the session complete, since the handler may already send or may end the
      // session.
      return Connected.Raise(session->server);
    }
    case MessageKind::Pong: {
      const double sentAt = body.Duration();
      return clock.Sample(sentAt, body.Duration(), Time::Real());
    }
    case MessageKind::Goodbye:
      return End(ConnectionError::NoError);
    default:
      throw WireError("a message is of no known kind");
  }
}

void ClientLink::KeepAlive() {
  const double now = session->patience.Now();
  // Every accepted message moves the deadline. On the match link, one heard at 100 sets it to 130,
  // so about 30 pings in a row go unanswered before the link is given up.
  if (now >= session->deadline) return End(ConnectionError::TimedOut);
  if (!Self().IsAssigned() || now < session->nextPing) return;
  session->nextPing = now + profile.pingSeconds;
  // The send time travels to the host and back in the pong, so none has to be remembered here.
  session->channel->Queue(MessageKind::Ping, WireWriter().Duration(Time::Real()).bytes);
}

void ClientLink::End(ConnectionError error) {
  // Self is read before CloseSession empties `session`, or every ending would look like a failed
  // attempt.
  endings.push_back({Self().IsAssigned(), error});
  CloseSession(Notify::No, 0);
}

void ClientLink::CloseSession(Notify notify, int timeoutMs) {
  const std::unique_ptr<Session> ended = std::move(session);
  if (!ended->channel) return;
  // Before the proof the host would take a goodbye as out of turn, so none is sent.
  ended->channel->Close(ended->provedAt ? notify : Notify::No, timeoutMs);
  const double until = ended->transport->Now() + timeoutMs / 1000.0;
  if (timeoutMs > 0) lingering.push_back({std::move(ended->transport), until});
}

void ClientLink::ReportEndings() {
  isDisconnecting = false;
  // What a handler ends in its turn waits, so that one which retries at once cannot hold up the frame.
  const Handle<ClientLink> self = this;
  // The loop owns the list it took, so it can go on after a handler has destroyed the link, and
  // then raises nothing more.
  for (const Ending& ending : std::exchange(endings, {})) {
    if (self) (ending.wasConnected ? Disconnected : FailedToConnect).Raise(ending.error);
  }
}

}  // namespace vorrak
