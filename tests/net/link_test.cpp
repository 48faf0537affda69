// The link of plain calls: tokens, the handshake and what a bad peer can and cannot do.
#include "net/link/channel.h"
#include "net/link_client.h"
#include "net/link_server.h"
#include "net/sealing.h"
#include "support/net/world_group.h"

namespace vorrak {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kPort = 7100;
// Signs the tokens and is given to the server by default; a token made from another secret is
// refused as forged.
const TokenKey kKey = TokenKey::FromSecret("the key of these tests");

// Stands at both ends of a link. Both calls lead to the same method and differ only in who may
// make them, so a text that arrives shows that its sender was allowed.
class Mailbox : public Object {
 public:
  static void Describe(Type<Mailbox>& type) {
    type.Call("Say", &Mailbox::Take, From::Anyone).Call("Decree", &Mailbox::Take, From::Server);
  }

  std::vector<std::string> texts;
  Peer lastSender;

 private:
  void Take(const std::string& text, CallInfo info) {
    texts.push_back(text);
    lastSender = info.sender;
  }
};
VORRAK_TYPE(Mailbox);

// A client in a world of its own, which writes down how its link fares as short texts in the order
// they happen. The handlers hold this object's address, so it must not move once made.
struct Caller : Object {
  explicit Caller(LoggedWorld& world) : world(world) {
    link.AddListener(mailbox);
    link.Connected.Add(*this, [this] { events.push_back("connected"); });
    link.FailedToConnect.Add(*this,
                             [this](ConnectionError why) { events.push_back("failed " + EnumName(why)); });
    link.Disconnected.Add(*this, [this](ConnectionError why) { events.push_back("ended " + EnumName(why)); });
  }

  LoggedWorld& world;
  LinkClient link;
  Mailbox mailbox;
  std::vector<std::string> events;
};

// One server and any number of clients on a simulated network, moved on by stepping the group. It
// is an Object too, so that it can subscribe to the server's events.
class Link : public testing::Test, public Object {
 protected:
  // Called without options the server demands tokens made with kKey. Tests that pass empty braces
  // leave the key out, and then clients are let in without a token.
  void Host(HostOptions options = {.key = kKey}) {
    options.port = kPort;
    server.AddListener(mailbox);
    // The account can still be looked up while the handler runs, which is how tests name those who
    // left.
    server.PeerDisconnected.Add(*this, [this](Peer peer) { departed.push_back(server.AccountOf(peer)); });
    ASSERT_EQ(In(serverWorld, [&] { return server.Host(options); }), ConnectionError::NoError);
  }

  ConnectToken Token(std::string_view account, Audience audience = Audience::Lobby,
                     std::chrono::seconds life = 60s, const TokenKey& key = kKey) {
    // The expiry counts from the server's clock, so a life of -1 second gives a token that has
    // already run out.
    return ConnectToken::Issue(key, account, audience, In(serverWorld, Time::UtcNow) + life);
  }

  Caller& Connect(const TokenSource& token, int port = kPort) {
    Caller& caller = callers.emplace_back(group.Add());
    In(caller.world, [&] { caller.link.Connect("127.0.0.1", port, token); });
    // Long enough for the handshake to succeed or be refused, so callers can check the outcome at
    // once.
    group.StepSeconds(1);
    return caller;
  }

  // A connection with no link on top, to send what no client of ours would.
  struct Raw {
    // Hands over the events since the last call and forgets them, so a packet or a closing can be
    // seen only once.
    std::vector<TransportEvent> Poll() {
      return In(world, [&] { return transport->Poll(); });
    }
    bool IsClosed() {
      return std::ranges::count(Poll(), TransportEvent::Kind::Closed, &TransportEvent::kind);
    }

    World& world;
    std::unique_ptr<Transport> transport;
    ConnectionId connection = 0;
  };

  Raw ConnectRaw(std::string from = "127.0.0.1") {
    World& world = group.Add({}, std::move(from));
    Raw raw{world, In(world, [] { return Transport::Create(Medium::Tcp); })};
    raw.transport->Connect({"127.0.0.1", kPort});
    // The first event after connecting carries the connection's id, before any frame has been
    // stepped.
    raw.connection = raw.Poll().at(0).connection;
    return raw;
  }

  // Says hello with the token's public part, and keys the channel with its secret.
  Channel Greet(Raw& raw, const ConnectToken& token) {
    const KeyBytes random = RandomKeyBytes();
    raw.transport->Send(
        raw.connection,
        WireWriter().Tag(PacketKind::Hello).Word(kProtocolVersion).Raw(random).Raw(token.sealed).bytes);
    // Lets the hello reach the server and its answer come back; without it there would be no
    // packet to read below.
    group.StepFrames();
    KeyBytes serverRandom;
    // The first byte of the answer is the packet's kind, and the server's random bytes follow it.
    WireReader(ByteSpan(raw.Poll().at(0).packet).subspan(1)).RawInto(serverRandom);
    Channel channel(*raw.transport, raw.connection);
    // The keys come from the token's secret and the random bytes of both sides, so whoever lacks
    // the secret ends up with other keys than the server.
    channel.UseKeys(Channel::Side::Client, token.linkSecret, random, serverRandom);
    // Only queued: the proof leaves when the test flushes the channel.
    channel.Queue(MessageKind::Proof);
    return channel;
  }

  // Declared first and so destroyed last, because the members below refer to its worlds.
  WorldGroup group;
  LoggedWorld& serverWorld = group.Add();
  LinkServer server{Audience::Lobby};
  Mailbox mailbox;
  std::vector<std::optional<std::string>> departed;
  // A deque, because adding a caller leaves the earlier ones in place and tests hold references to
  // them.
  std::deque<Caller> callers;
};

TEST_F(Link, CarriesCallsInOrderBothWaysAndKnowsWhoSentThem) {
  group.network.SetDelay(0.01, 0.15);
  Host();
  // Goes through the token's text form and back, so the text must carry all that the handshake
  // needs.
  Caller& ann = Connect(WithToken(*ConnectToken::FromText(Token("ann").ToText())));
  Caller& bob = Connect(WithToken(Token("bob")));

  for (const char* text : {"one", "two", "three"}) {
    bob.link.Call("Say", text);
    // A call without a listener in between must neither end the link nor disturb the order of the
    // others.
    bob.link.Call("NobodyListensToThis", 1);
    group.StepFrames();
  }
  server.Call("Say", ann.link.Self(), "to ann");
  server.Call("Decree", server.Peers(), "to all");
  server.Call("Say", Peer{99}, "to no one");
  group.StepSeconds(1);

  EXPECT_THAT(mailbox.texts, ElementsAre("one", "two", "three"));
  EXPECT_EQ(server.AccountOf(mailbox.lastSender), "bob");
  EXPECT_THAT(ann.mailbox.texts, ElementsAre("to ann", "to all"));
  EXPECT_THAT(bob.mailbox.texts, ElementsAre("to all"));

  server.RemoveListener(mailbox);
  bob.link.Call("Say", "unheard");
  group.StepSeconds(1);
  EXPECT_EQ(mailbox.texts.size(), 3u);
}

TEST_F(Link, RefusesABadTokenWithItsReason) {
  // The cases depend on this limit: ann holds one place throughout, bob takes the second, and cid,
  // whose token is good, finds the server full.
  Host({.maxConnections = 2, .key = kKey});
  const ConnectToken spent = Token("ann");
  Connect(WithToken(spent));
  ConnectToken altered = Token("bob");
  // Changing a single bit is enough for the token to count as forged.
  altered.sealed.back() ^= 1;

  const std::pair<TokenSource, std::string> cases[] = {
      {{}, "failed TokenMissing"},
      {[](const auto& answer) { answer(std::nullopt); }, "failed TokenMissing"},
      {WithToken(Token("bob", Audience::Lobby, 60s, TokenKey::FromSecret("a guess"))), "failed TokenForged"},
      {WithToken(altered), "failed TokenForged"},
      {WithToken(Token("bob", Audience::Lobby, -1s)), "failed TokenExpired"},
      {WithToken(Token("bob", Audience::Match)), "failed TokenForOtherServer"},
      {WithToken(spent), "failed TokenReplayed"},
      {WithToken(Token("bob")), "connected"},
      {WithToken(Token("cid")), "failed ServerFull"},
  };
  for (const auto& [token, outcome] : cases) EXPECT_THAT(Connect(token).events, ElementsAre(outcome));
  EXPECT_THAT(Connect({}, kPort + 1).events, ElementsAre("failed ConnectionFailed"));
  EXPECT_THAT(departed, IsEmpty());
  for (const char* text : {"", "short", "not base 64!"}) EXPECT_FALSE(ConnectToken::FromText(text));
}

TEST_F(Link, AnOverheardTokenNeitherLetsInNorIsUsedUp) {
  Host();
  const ConnectToken token = Token("ann");
  Raw thief = ConnectRaw();
  // The thief has the public part only, so the secret is left at its default and the proof is
  // sealed with the wrong keys.
  Greet(thief, {.sealed = token.sealed}).Flush();
  group.StepFrames();

  EXPECT_TRUE(thief.IsClosed());
  EXPECT_THAT(server.Peers(), IsEmpty());
  // The same token still works for its owner: it is spent by a proof that holds, not by a hello.
  EXPECT_THAT(Connect(WithToken(token)).events, ElementsAre("connected"));
}

TEST_F(Link, HidesWhatItCarriesAndEndsAtAnUnsealedPacket) {
  Host();
  Raw raw = ConnectRaw();
  Channel channel = Greet(raw, Token("ann"));
  channel.Flush();
  group.StepFrames();
  // Throws away what the handshake brought, so that the next packet is the one with the call.
  raw.Poll();
  server.Call("Say", server.Peers(), "a secret");
  group.StepFrames();
  const Bytes packet = raw.Poll().at(0).packet;
  EXPECT_FALSE(Contains(std::string(packet.begin(), packet.end()), "secret"));

  // A second channel on the same connection that was given no keys, so its packet goes out
  // unsealed. The server ends the connection, not just the call.
  Channel unsealed(*raw.transport, raw.connection);
  unsealed.Queue(MessageKind::Payload, CallListeners::Encode("Say", BitStream::Of("an injected message")));
  unsealed.Flush();
  group.StepFrames();
  EXPECT_THAT(mailbox.texts, IsEmpty());
  EXPECT_THAT(departed, ElementsAre("ann"));
}

TEST_F(Link, DropsABadCallAndGoesOn) {
  Host({});
  Caller& caller = Connect({});
  const Bytes whole = BitStream::Of("truncated").Bytes();
  // In turn: a call only the server may make, a wrong type, one argument too many, none at all,
  // and a text cut off after four bytes.
  const std::pair<const char*, BitStream> bad[] = {
      {"Decree", BitStream::Of("from a client")},   {"Say", BitStream::Of(7)},
      {"Say", BitStream::Of("one", "too many")},    {"Say", BitStream()},
      {"Say", BitStream(ByteSpan(whole).first(4))},
  };
  for (const auto& [name, arguments] : bad) {
    caller.link.Send(name, arguments);
    group.StepFrames(2);
    EXPECT_TRUE(serverWorld.TakeError(name));
  }
  // The text alone fills a packet, so with the call around it there is no room. The error belongs
  // to the caller's world, as the call is refused before it is sent.
  In(caller.world, [&] { caller.link.Call("Say", std::string(kMaxPacketSize, 'x')); });
  EXPECT_TRUE(caller.world.TakeError("too large"));

  caller.link.Call("Say", "good");
  group.StepFrames(2);
  EXPECT_THAT(mailbox.texts, ElementsAre("good"));
}

TEST_F(Link, RandomBytesHarmNoOtherPeer) {
  Host({});
  Caller& honest = Connect({});
  // A fixed seed, so a failure comes back with the same bytes.
  Random random(7);
  for (int round = 0; round < 60; ++round) {
    Raw raw = ConnectRaw();
    // Odd rounds send a hello and a proof first, so their noise arrives as a batch after the
    // handshake; even rounds send noise as the hello itself.
    if (round % 2) {
      raw.transport->Send(raw.connection,
                          WireWriter().Tag(PacketKind::Hello).Word(kProtocolVersion).Raw(KeyBytes{}).bytes);
      raw.transport->Send(raw.connection,
                          WireWriter().Tag(PacketKind::Batch).Tag(MessageKind::Proof).Number(0).bytes);
    }
    WireWriter noise;
    noise.Tag(round % 2 ? PacketKind::Batch : PacketKind::Hello);
    for (int left = random.Next(40); left > 0; --left) noise.Tag(random.Next(7));
    raw.transport->Send(raw.connection, noise.bytes);
    group.StepFrames();
  }
  // Whether the noise causes this error depends on the bytes, so it is taken if present and not
  // required.
  static_cast<void>(serverWorld.TakeError("truncated"));

  honest.link.Call("Say", "still here");
  group.StepFrames(2);
  EXPECT_THAT(mailbox.texts, ElementsAre("still here"));
  EXPECT_THAT(server.Peers(), ElementsAre(honest.link.Self()));
}

TEST_F(Link, DropsAPeerThatStallsButKeepsAnIdleOne) {
  // Long frames pass the many seconds of this test in few steps.
  group.frameSeconds = 0.25;
  Host({});
  Raw mute = ConnectRaw();
  Caller& idle = Connect({});
  Caller& stranded = Connect({});
  Caller& healed = Connect({});
  group.network.Partition(stranded.world);
  group.network.Partition(healed.world);
  // Sent while cut off, and expected to arrive once the network heals.
  healed.link.Call("Say", "late");
  // Must stay shorter than the silence a link allows, or the healed client would be dropped
  // together with the stranded one.
  group.StepSeconds(kHandshakeSeconds + 2);
  EXPECT_TRUE(mute.IsClosed());
  EXPECT_THAT(mailbox.texts, IsEmpty());

  group.network.Heal(healed.world);
  // Added to the wait above, this takes the stranded client past the limit, while the idle one
  // stays although the test sends nothing for it.
  group.StepSeconds(kCallLink.silenceSeconds);
  EXPECT_THAT(mailbox.texts, ElementsAre("late"));
  EXPECT_THAT(stranded.events, ElementsAre("connected", "ended TimedOut"));
  EXPECT_THAT(server.Peers(), ElementsAre(idle.link.Self(), healed.link.Self()));
}

TEST_F(Link, ConnectionsThatProveNothingGiveWayOldestFirstFromTheAddressWithMost) {
  Host({.key = kKey, .maxUnprovenPerAddress = 3, .maxUnproven = 5});
  std::vector<Raw> crowd;
  for (int made = 0; made < 2; ++made) crowd.push_back(ConnectRaw("10.0.0.2"));
  for (int made = 0; made < 4; ++made) crowd.push_back(ConnectRaw("10.0.0.1"));
  crowd.push_back(ConnectRaw("10.0.0.3"));
  Caller& player = Connect(WithToken(Token("player")));
  group.StepFrames(2);

  std::vector<bool> closed;
  for (Raw& raw : crowd) closed.push_back(raw.IsClosed());
  // The first for its address's cap; then, past the cap in all, twice the oldest of the address with most.
  EXPECT_THAT(closed, ElementsAre(false, false, true, true, true, false, false));
  EXPECT_THAT(player.events, ElementsAre("connected"));
  group.StepSeconds(2);
  EXPECT_TRUE(serverWorld.HasLogged("Closed 3 connections that did not finish the handshake"));
}

TEST_F(Link, ReportsEveryEndOnceAfterTheLastCalls) {
  Host();
  Caller& leaver = Connect(WithToken(Token("leaver")));
  Caller& kicked = Connect(WithToken(Token("kicked")));
  Caller& cut = Connect(WithToken(Token("cut")));
  Caller& last = Connect(WithToken(Token("last")));

  // Call and hang-up follow each other without a frame between them, so the text arrives only if
  // closing waits for what is queued.
  leaver.link.Call("Say", "bye");
  leaver.link.Disconnect();
  EXPECT_EQ(leaver.link.Status(), ConnectionStatus::Disconnecting);
  server.Call("Say", kicked.link.Self(), "out");
  server.CloseConnection(kicked.link.Self());
  EXPECT_THAT(departed, IsEmpty());
  group.network.Cut(cut.world);
  group.StepSeconds(1);
  // The server's own end closes the last link cleanly for its client, but is not reported to the
  // server as a departure: the list below lacks "last".
  serverWorld.Quit();
  serverWorld.StepFrames();
  group.StepSeconds(1);

  // Three ends fall within the same second, so their order is left open.
  EXPECT_THAT(departed, testing::UnorderedElementsAre("leaver", "kicked", "cut"));
  EXPECT_THAT(mailbox.texts, ElementsAre("bye"));
  EXPECT_THAT(kicked.mailbox.texts, ElementsAre("out"));
  for (Caller* caller : {&leaver, &kicked, &last}) {
    EXPECT_THAT(caller->events, ElementsAre("connected", "ended NoError"));
  }
  EXPECT_THAT(cut.events, ElementsAre("connected", "ended ConnectionLost"));
}

TEST_F(Link, WaitsForItsTokenAndCanConnectAgainAtOnce) {
  Host();
  Callback<std::optional<ConnectToken>> answer;
  // Keeps the callback instead of answering, which holds the link in Connecting until the test
  // hands over a token.
  Caller& caller = Connect([&](const auto& given) { answer = given; });
  EXPECT_EQ(caller.link.Status(), ConnectionStatus::Connecting);
  In(caller.world, [&] { answer(Token("ann")); });
  group.StepSeconds(1);
  const Peer first = caller.link.Self();

  In(caller.world, [&] {
    caller.link.Disconnect();
    // Needs a fresh token, as the first one was spent. No frame passes after the hang-up, so the
    // old connection's end must not be taken for the new one's.
    caller.link.Connect("127.0.0.1", kPort, WithToken(Token("ann")));
  });
  group.StepSeconds(1);
  EXPECT_THAT(caller.events, ElementsAre("connected", "ended NoError", "connected"));
  EXPECT_NE(caller.link.Self(), first);
}

}  // namespace
}  // namespace vorrak
