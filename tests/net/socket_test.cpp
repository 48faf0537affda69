// The two real transports, on loopback.
#include <enet/enet.h>

#include <cstring>
#include <thread>

#include "net/link/client_link.h"
#include "net/link/host_link.h"
#include "support/net/lossy_relay.h"
#include "support/net/world_group.h"

namespace vorrak {
namespace {

using namespace std::chrono_literals;

class Sockets : public testing::TestWithParam<LinkProfile>, public Object {
 protected:
  // Real sockets need real time, so this steps the world about once a millisecond for up to 60
  // seconds of wall clock. The condition runs before each step and once more at the end, so one
  // with side effects, such as a send, repeats them.
  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      world.StepFrames();
      std::this_thread::sleep_for(1ms);
    }
    return done();
  }

  // All clients carry the same account, so many connections of one account stand side by side. The
  // reference stays valid as more are added, since a deque does not move its elements when it
  // grows at the end.
  ClientLink& Connect() {
    ClientLink& client = clients.emplace_back(GetParam());
    const auto token = ConnectToken::Issue(key, "ann", Audience::Match, Time::UtcNow() + 24h);
    EXPECT_EQ(client.Connect({"127.0.0.1", host.Port()}, WithToken(token)), ConnectionError::NoError);
    return client;
  }

  void SetUp() override {
    ASSERT_EQ(host.Open({.maxConnections = 200, .key = key}), ConnectionError::NoError);
  }

  TestWorld world;
  TokenKey key = TokenKey::FromSecret("the key of these tests");
  HostLink host{GetParam(), Audience::Match};
  std::deque<ClientLink> clients;
};

INSTANTIATE_TEST_SUITE_P(Both, Sockets, testing::Values(kMatchLink, kCallLink),
                         [](const auto& info) { return info.param.medium == Medium::Udp ? "Udp" : "Tcp"; });

TEST_P(Sockets, EchoMessagesOfAnySizeInOrderAndEndAfterTheLast) {
  std::vector<Bytes> sent;
  for (std::size_t size : {0, 1, 1500, 200'000, 3, 70'000}) {
    // The count is taken before the message is added, so the first is filled with zeros and the
    // third is 1500 twos; a message out of place shows by its content as well as its size.
    sent.emplace_back(size, static_cast<std::uint8_t>(sent.size()));
  }
  std::size_t echoes = 0;
  host.Received.Add(*this, [&](Peer peer, ByteSpan message) {
    host.Send(peer, message);
    // Closes in the same handler that sends the sixth echo, so the close has to wait until that
    // echo is delivered, or the client would miss it.
    if (++echoes == sent.size()) host.Close(peer, Notify::Yes, 30'000);
  });
  std::vector<Bytes> received;
  std::optional<ConnectionError> ending;
  ClientLink& client = Connect();
  client.Connected.Add(*this,
                       [&] { std::ranges::for_each(sent, [&](const Bytes& next) { client.Send(next); }); });
  client.Received.Add(*this,
                      [&](ByteSpan message) { received.emplace_back(message.begin(), message.end()); });
  client.Disconnected.Add(*this, [&](ConnectionError error) { ending = error; });

  ASSERT_TRUE(StepUntil([&] { return ending.has_value(); }));
  EXPECT_EQ(ending, ConnectionError::NoError);
  EXPECT_TRUE(received == sent);
}

TEST_P(Sockets, HoldManyPeersAndNoticeBothEndsLeave) {
  for (int i = 0; i < 30; ++i) Connect();
  const auto countIn = [&](ConnectionStatus status) {
    return std::ranges::count(clients, status, &ClientLink::Status);
  };
  ASSERT_TRUE(StepUntil([&] { return countIn(ConnectionStatus::Connected) == 30; }));
  HostLink rival(GetParam(), Audience::Match);
  EXPECT_EQ(rival.Open({.port = host.Port()}), ConnectionError::CouldNotListen);

  clients[0].Disconnect(Notify::Yes, kCloseTimeoutMs);
  clients[1].Disconnect(Notify::No, 0);
  // Destroys the thirtieth link, so with the two above the host must come down from 30 peers to
  // 27, though one of them left with Notify::No.
  clients.pop_back();
  ASSERT_TRUE(StepUntil([&] { return host.Peers().size() == 27; }));
  host.Stop();
  // 29 links remain in the deque: the two that disconnected themselves and the 27 that the host's
  // stop must reach.
  EXPECT_TRUE(StepUntil([&] { return countIn(ConnectionStatus::Disconnected) == 29; }));
  EXPECT_FALSE(world.HasLogged("Dropped"));
}

TEST_P(Sockets, DropAPeerThatNeverReads) {
  LoggedWorld frozen;
  // Connected inside a world of its own, the client moves only when that world is stepped. The
  // return type is spelled out because the lambda would otherwise return by value and not by
  // reference.
  ClientLink& client = In(frozen, [&]() -> ClientLink& { return Connect(); });
  ASSERT_TRUE(StepUntil([&] {
    frozen.StepFrames();
    return client.Status() == ConnectionStatus::Connected;
  }));

  // From here the frozen world is stepped no more, while each check of the condition sends another
  // 200,000 bytes, until the host gives the peer up.
  const Bytes block(200'000);
  EXPECT_TRUE(StepUntil([&] {
    host.Send(client.Self(), block);
    return !host.IsConnected(client.Self());
  }));
  EXPECT_TRUE(world.HasLogged("it does not read"));
}

TEST(TcpSockets, DropAPeerThatSendsAnOversizedPacket) {
  TestWorld world;
  const auto server = CreateTcpTransport();
  const auto client = CreateTcpTransport();
  ASSERT_EQ(server->Listen({}), ConnectionError::NoError);
  client->Connect({"localhost", server->Port()});

  // Bounded by tries and not by a clock: 30,000 sleeps of at least 1 ms allow at least 30 seconds.
  // The transports are polled directly, and the world is there for its log.
  for (int tries = 0; tries < 30'000 && !world.HasLogged("oversized"); ++tries) {
    for (const TransportEvent& event : client->Poll())
      client->Send(event.connection, Bytes(kMaxPacketSize + 1));
    for (const TransportEvent& event : server->Poll()) EXPECT_NE(event.kind, TransportEvent::Kind::Packet);
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_TRUE(world.HasLogged("oversized"));
}

// A request that has had no answer within half a second goes out again, so over a longer round trip the
// server answers the first request twice before the player's second one arrives.
TEST(UdpSockets, LetInPlayersWhoseRoundTripIsLongerThanARetry) {
  TestWorld world;
  const TokenKey key = TokenKey::FromSecret("the key of these tests");
  HostLink host(kMatchLink, Audience::Match);
  ASSERT_EQ(host.Open({.key = key}), ConnectionError::NoError);
  // At 0.4 s each way an answer takes 0.8 s, past the half second after which the request is
  // repeated. With no loss, the delay alone causes the retry.
  const LossyRelay farAway({"127.0.0.1", host.Port()}, {.delaySeconds = 0.4, .loss = 0});

  std::deque<ClientLink> players;
  std::vector<ConnectionError> failures;
  for (const std::string account : {"ann", "bob"}) {
    ClientLink& player = players.emplace_back(kMatchLink);
    player.FailedToConnect.Add(world, [&](ConnectionError error) { failures.push_back(error); });
    const auto token = ConnectToken::Issue(key, account, Audience::Match, Time::UtcNow() + 24h);
    ASSERT_EQ(player.Connect(farAway.Address(), WithToken(token)), ConnectionError::NoError);
  }
  const auto deadline = std::chrono::steady_clock::now() + 30s;
  const auto isSettled = [&] {
    return !failures.empty() || std::ranges::all_of(players, [](const ClientLink& player) {
      return player.Status() == ConnectionStatus::Connected;
    });
  };
  while (!isSettled() && std::chrono::steady_clock::now() < deadline) {
    world.StepFrames();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_THAT(failures, testing::IsEmpty());
  EXPECT_EQ(host.Peers().size(), 2);
}

// A listening UDP transport, polled with whatever plays the other end, and all that it has reported.
struct ListeningUdp {
  // Room for one connection, so the next one can only get the slot that the last has left.
  ListeningUdp() { EXPECT_EQ(server->Listen({.maxConnections = 1}), ConnectionError::NoError); }

  // Polls the other end, and the server unless it is stalled, until `done` or for at most `seconds`.
  bool Until(double seconds, const std::function<void()>& other, const std::function<bool()>& done,
             bool isStalled = false) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      other();
      // Events pile up for the life of the rig, so a wait for a second event of a kind has to ask
      // for it by number. While stalled, what arrives stays in the server's socket.
      if (!isStalled) std::ranges::move(server->Poll(), std::back_inserter(reported));
      std::this_thread::sleep_for(1ms);
    }
    return done();
  }

  std::optional<ConnectionId> Reported(TransportEvent::Kind kind, std::size_t nth = 0) const {
    for (const TransportEvent& event : reported) {
      // The count goes down only at events of this kind: for nth = 1 the first match lowers it to
      // 0 and the second is returned.
      if (event.kind == kind && nth-- == 0) return event.connection;
    }
    return std::nullopt;
  }

  TestWorld world;
  std::unique_ptr<Transport> server = CreateUdpTransport();
  std::vector<TransportEvent> reported;
};

// ENet's own client, which anyone may drive to send requests that bear a number of their choosing.
class HandMadeClient {
 public:
  explicit HandMadeClient(int port) : host(enet_host_create(nullptr, 1, 1, 0, 0)) {
    enet_address_set_host(&server, "127.0.0.1");
    server.port = static_cast<enet_uint16>(port);
    // ENet takes a plain function pointer here, so the lambda can capture nothing and leaves the
    // cookie in a static member. Returning 1 keeps the datagram from ENet, and 0 lets ENet handle
    // it. The comparison takes in the zero that ends the string, which makes its four bytes.
    host->intercept = [](ENetHost* self, ENetEvent*) {
      // Four bytes of the server's own, then the cookie.
      if (self->receivedDataLength != 8 || std::memcmp(self->receivedData, "vkc", 4) != 0) return 0;
      enet_uint32 given = 0;
      std::memcpy(&given, self->receivedData + 4, sizeof given);
      cookie = ENET_NET_TO_HOST_32(given);
      return 1;
    };
  }
  ~HandMadeClient() { enet_host_destroy(host); }
  HandMadeClient(const HandMadeClient&) = delete;
  HandMadeClient& operator=(const HandMadeClient&) = delete;

  // Starts a request whose number `seed` decides, with the cookie heard last.
  void Request(enet_uint32 seed) {
    // The host has a single peer, so the old one must be freed before enet_host_connect can find a
    // place. A reset sends the server no notice.
    if (peer) enet_peer_reset(peer);
    // ENet derives the connection's number from this seed, so setting it anew each time makes
    // equal seeds give equal numbers.
    host->randomSeed = seed;
    peer = enet_host_connect(host, &server, 1, cookie.value_or(0));
    isConnected = false;
  }
  // Only queues the notice, which a later Service sends; a Request must have come before.
  void Disconnect() const { enet_peer_disconnect(peer, 0); }

  void Service() {
    // The last event decides: a disconnect after a connect in the same call leaves isConnected
    // false.
    ENetEvent event;
    while (enet_host_service(host, &event, 0) > 0) isConnected = event.type == ENET_EVENT_TYPE_CONNECT;
  }

  static inline std::optional<enet_uint32> cookie;
  bool isConnected = false;

 private:
  ENetHost* host;
  ENetAddress server{};
  ENetPeer* peer = nullptr;
};

// The link trusts a connection once it has proved itself. One that a later request gets in the same slot,
// with the same number, has proved nothing, so it is dropped like any other stranger.
TEST(UdpSockets, AConnectionInTheSlotOfATrustedOneMustProveItselfAnew) {
  using Kind = TransportEvent::Kind;
  ListeningUdp rig;
  HandMadeClient client(rig.server->Port());
  const auto service = [&] { client.Service(); };
  constexpr enet_uint32 kSeed = 1234;
  client.Request(kSeed);
  ASSERT_TRUE(rig.Until(5, service, [&] { return HandMadeClient::cookie.has_value(); }));
  // The first request went out with 0 in place of a cookie and brought one back; this one carries
  // it and gets the connection.
  client.Request(kSeed);
  ASSERT_TRUE(rig.Until(5, service, [&] { return client.isConnected && rig.Reported(Kind::Opened); }));
  rig.server->Trust(*rig.Reported(Kind::Opened));
  client.Disconnect();
  ASSERT_TRUE(rig.Until(5, service, [&] { return rig.Reported(Kind::Closed).has_value(); }));

  client.Request(kSeed);
  ASSERT_TRUE(rig.Until(5, service, [&] { return rig.Reported(Kind::Opened, 1).has_value(); }));
  // Not trusted this time, though its seed, and so its number, is that of the first. The server
  // has to close it by itself, within 8 seconds.
  EXPECT_TRUE(rig.Until(8, service, [&] { return rig.Reported(Kind::Closed, 1).has_value(); }));
  EXPECT_EQ(rig.Reported(Kind::Closed, 1), rig.Reported(Kind::Opened, 1));
}

// A frame of the server's own that takes longer than a stranger may, while a player's proof is on its way,
// does not cost the player its connection.
TEST(UdpSockets, AStrangerIsNotDroppedForTheServersOwnLongFrame) {
  using Kind = TransportEvent::Kind;
  ListeningUdp rig;
  const auto client = CreateUdpTransport();
  ASSERT_EQ(client->Connect({"127.0.0.1", rig.server->Port()}), ConnectionError::NoError);
  std::vector<TransportEvent> clientEvents;
  const auto service = [&] { std::ranges::move(client->Poll(), std::back_inserter(clientEvents)); };
  ASSERT_TRUE(rig.Until(5, service, [&] { return rig.Reported(Kind::Opened) && !clientEvents.empty(); }));

  client->Send(clientEvents.front().connection, Bytes{1, 2, 3});
  client->Flush();
  // Lasts the full 6 seconds, as the condition is never true; the packet waits unread at the
  // server meanwhile.
  rig.Until(6, service, [] { return false; }, true);
  ASSERT_TRUE(rig.Until(1, service, [&] { return rig.Reported(Kind::Packet).has_value(); }));
  rig.server->Trust(*rig.Reported(Kind::Opened));
  rig.Until(1, service, [] { return false; });
  EXPECT_FALSE(rig.Reported(Kind::Closed));
}

// A server can await what it has sent so far, though the other end falls silent and leaves what follows
// unacknowledged.
TEST(UdpSockets, TellWhetherWhatWasSentByAMarkHasBeenAcknowledged) {
  using Kind = TransportEvent::Kind;
  ListeningUdp rig;
  const auto client = CreateUdpTransport();
  ASSERT_EQ(client->Connect({"127.0.0.1", rig.server->Port()}), ConnectionError::NoError);
  std::vector<TransportEvent> clientEvents;
  const auto service = [&] { std::ranges::move(client->Poll(), std::back_inserter(clientEvents)); };
  ASSERT_TRUE(rig.Until(5, service, [&] { return rig.Reported(Kind::Opened) && !clientEvents.empty(); }));
  const ConnectionId connection = *rig.Reported(Kind::Opened);

  EXPECT_EQ(rig.server->SentSoFar(connection), 0u);
  rig.server->Send(connection, Bytes{1, 2, 3});
  rig.server->Flush();
  const std::uint64_t results = rig.server->SentSoFar(connection);
  EXPECT_EQ(results, 1u);
  // Neither end has been polled since the flush, so no acknowledgement can have been seen.
  EXPECT_FALSE(rig.server->HasDelivered(connection, results));
  ASSERT_TRUE(rig.Until(5, service, [&] { return rig.server->HasDelivered(connection, results); }));

  // The client is polled no more.
  rig.server->Send(connection, Bytes{4});
  rig.server->Flush();
  rig.Until(1, [] {}, [] { return false; });
  EXPECT_TRUE(rig.server->HasDelivered(connection, results));
  EXPECT_FALSE(rig.server->HasDelivered(connection, rig.server->SentSoFar(connection)));
  // An unknown connection counts as undelivered even for mark 0, before which nothing was sent.
  EXPECT_FALSE(rig.server->HasDelivered(connection + 1, 0));
}

}  // namespace
}  // namespace vorrak
