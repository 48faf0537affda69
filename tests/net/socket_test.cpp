// The two real transports, on loopback.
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
  bool StepUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      world.StepFrames();
      std::this_thread::sleep_for(1ms);
    }
    return done();
  }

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
    sent.emplace_back(size, static_cast<std::uint8_t>(sent.size()));
  }
  std::size_t echoes = 0;
  host.Received.Add(*this, [&](Peer peer, ByteSpan message) {
    host.Send(peer, message);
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
  clients.pop_back();
  ASSERT_TRUE(StepUntil([&] { return host.Peers().size() == 27; }));
  host.Stop();
  EXPECT_TRUE(StepUntil([&] { return countIn(ConnectionStatus::Disconnected) == 29; }));
  EXPECT_FALSE(world.HasLogged("Dropped"));
}

TEST_P(Sockets, DropAPeerThatNeverReads) {
  LoggedWorld frozen;
  ClientLink& client = In(frozen, [&]() -> ClientLink& { return Connect(); });
  ASSERT_TRUE(StepUntil([&] {
    frozen.StepFrames();
    return client.Status() == ConnectionStatus::Connected;
  }));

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

}  // namespace
}  // namespace vorrak
