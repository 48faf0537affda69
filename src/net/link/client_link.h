#pragma once

#include <memory>
#include <optional>

#include "net/link/channel.h"
#include "net/link/server_clock.h"

namespace vorrak {

// The connecting end of any link. Its events are raised only at the start of a frame, and their handlers
// may disconnect, connect anew or destroy it.
class ClientLink : public Object {
 public:
  explicit ClientLink(LinkProfile profile) : profile(profile) {}
  ~ClientLink() override;

  ConnectionError Connect(const Endpoint& server, const TokenSource& tokenSource);
  // An attempt that is given up raises nothing.
  void Disconnect(Notify notify, int timeoutMs);
  ConnectionStatus Status() const;

  // Leaves at the end of the frame. Dropped unless connected.
  void Send(ByteSpan payload);

  Peer Self() const { return session ? session->self : Peer{}; }
  const ServerClock& Clock() const { return clock; }

  Event<Endpoint> Connected;
  Event<ConnectionError> FailedToConnect;
  Event<ConnectionError> Disconnected;
  Event<ByteSpan> Received;

 private:
  // From Connect to the end of that link.
  struct Session : Object {
    Endpoint server;
    std::optional<ConnectToken> token;
    KeyBytes random{};
    // None while the token is awaited.
    std::unique_ptr<Transport> transport;
    std::optional<Channel> channel;
    // When the proof left, in real time.
    std::optional<double> provedAt;
    // Unassigned until the welcome.
    Peer self;
    // These two are by the patience clock.
    double deadline = 0;
    double nextPing = 0;
    PatienceClock patience;
  };

  struct Ending {
    bool wasConnected;
    ConnectionError error;
  };

  // The transport of an ended link, kept until its last packets have left.
  struct Lingering {
    std::unique_ptr<Transport> transport;
    double until;
  };

  ConnectionError Dial();
  void Receive();
  void Flush();
  void Take(const TransportEvent& event);
  void TakePacket(ByteSpan packet);
  void TakeChallenge(WireReader& challenge);
  void TakeMessage(const Channel::Message& message);
  void KeepAlive();
  void End(ConnectionError error);
  void CloseSession(Notify notify, int timeoutMs);
  void ReportEndings();

  LinkProfile profile;
  bool isInFrameLoop = false;
  std::unique_ptr<Session> session;
  ServerClock clock;
  std::vector<Ending> endings;
  std::vector<Lingering> lingering;
  bool isDisconnecting = false;
};

}  // namespace vorrak
