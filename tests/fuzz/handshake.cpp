// The handshake and the sealed batches of a link, from both ends, and the connect token's two forms.
//
// The first byte picks what the fuzzer plays; the pieces that follow are its packets.
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/fuzz_seeds.h"
#include "net/link/client_link.h"
#include "net/link/host_link.h"
#include "net/sealing.h"

namespace vorrak {
namespace {

enum class Play : std::uint8_t {
  TokenText,     // the rest is a token's text, and then its sealed claims
  PlainClient,   // raw packets to a server that takes no tokens
  TokenClient,   // raw packets to a server that wants a token
  SealedClient,  // a client that holds a true token; each piece is a batch before it is sealed
  PlainServer,   // raw packets to a client without a token
  SealedServer,  // a server that answers a client's true token; each piece is a batch before it is sealed
  Count,
};

constexpr int kPort = 7000;
constexpr int kFramesPerPacket = 2;
// Fixed values take the place of random ones, so this part of a handshake is the same in every
// run. The bytes not listed are zero.
const KeyBytes kClientRandom{1, 2, 3};
const KeyBytes kServerRandom{4, 5, 6};

TokenKey Key() {
  return TokenKey::FromSecret("fuzz token key");
}

ConnectToken Token() {
  // Far past the fixed calendar of FuzzWorld, and past today.
  return ConnectToken::Issue(Key(), "fuzz-account", Audience::Lobby, *ParseDate("2040-01-01 00:00:00Z"));
}

// The sender's side goes into the derivation, so each direction has its own key, although both
// number their batches from 0 here. The order of side, client random and server random must match
// the link's own, or its batches will not open.
KeyBytes SenderKey(Channel::Side sender, const KeyBytes& linkSecret, const KeyBytes& clientRandom,
                   const KeyBytes& serverRandom) {
  return DeriveKey(linkSecret, WireWriter().Tag(sender).Raw(clientRandom).Raw(serverRandom).bytes);
}

// The kind byte goes in front after sealing, so it can be read before the batch is opened.
Bytes SealedBatch(const KeyBytes& key, std::uint64_t number, ByteSpan plain) {
  Bytes packet = Seal(key, number, plain);
  packet.insert(packet.begin(), static_cast<std::uint8_t>(PacketKind::Batch));
  return packet;
}

// The token runs to the end of the packet without a length; an empty one makes the Hello of a
// client without a token.
Bytes Hello(ByteSpan token) {
  return WireWriter().Tag(PacketKind::Hello).Word(kProtocolVersion).Raw(kClientRandom).Raw(token).bytes;
}

void ReadToken(FuzzInput& input) {
  const Bytes text = input.Piece();
  if (auto token = ConnectToken::FromText({reinterpret_cast<const char*>(text.data()), text.size()})) {
    TokenClaims::Open(Key(), token->sealed);
  }
  // Opens the remaining bytes directly, so Open is reached even when the text is no token.
  TokenClaims::Open(Key(), input.Rest());
}

void FeedHost(FuzzInput& input, Play play) {
  // Declared first, so the world is destroyed last, after the link that runs in it.
  FuzzWorld world;
  const auto line = std::make_shared<ScriptedLine>();
  UseScriptedLine(line);
  HostLink host(kCallLink, Audience::Lobby);
  HostOptions options{.port = kPort};
  if (play != Play::PlainClient) options.key = Key();
  host.Open(options);
  // The empty reply drives the sending side too.
  host.Received.Add(host, [&](Peer peer, ByteSpan) { host.Send(peer, {}); });
  ScriptedTransport::Open(*line);

  std::optional<KeyBytes> sealing;
  if (play == Play::SealedClient) {
    const ConnectToken token = Token();
    line->Deliver(Hello(token.sealed));
    world.StepFrames();
    // The challenge is a kind byte and the server's random. With any other answer this code and
    // the link disagree about the handshake, and the batches below would be sealed with a wrong
    // key.
    if (line->sent.empty() || line->sent.front().size() != 1 + kServerRandom.size()) std::abort();
    KeyBytes serverRandom;
    std::copy(line->sent.front().begin() + 1, line->sent.front().end(), serverRandom.begin());
    // The secret has to come from the same token that went out in Hello.
    sealing = SenderKey(Channel::Side::Client, token.linkSecret, kClientRandom, serverRandom);
  }
  // The number goes into the seal and rises by one with each batch. Once the line is closed, the
  // rest of the input is left unread.
  for (std::uint64_t number = 0; !input.IsAtEnd() && !line->isClosed; ++number) {
    const Bytes piece = input.Piece();
    line->Deliver(sealing ? SealedBatch(*sealing, number, piece) : piece);
    world.StepFrames(kFramesPerPacket);
  }
}

void FeedClient(FuzzInput& input, Play play) {
  FuzzWorld world;
  const auto line = std::make_shared<ScriptedLine>();
  UseScriptedLine(line);
  ClientLink client(kCallLink);
  const ConnectToken token = Token();
  client.Received.Add(client, [&](ByteSpan) { client.Send({}); });
  client.Connect({"127.0.0.1", kPort}, play == Play::SealedServer ? WithToken(token) : TokenSource());
  // The client sends its Hello in this step; the key below needs the random inside it.
  world.StepFrames();

  std::optional<KeyBytes> sealing;
  if (play == Play::SealedServer) {
    line->Deliver(WireWriter().Tag(PacketKind::Challenge).Raw(kServerRandom).bytes);
    world.StepFrames();
    // Hello is 1 byte of kind, 4 of version and then the client's random, so the copy starts at 5.
    // Only a least size is asked for, since the token follows.
    if (line->sent.empty() || line->sent.front().size() < 1 + 4 + kClientRandom.size()) std::abort();
    KeyBytes clientRandom;
    std::copy_n(line->sent.front().begin() + 1 + 4, clientRandom.size(), clientRandom.begin());
    sealing = SenderKey(Channel::Side::Server, token.linkSecret, clientRandom, kServerRandom);
  }
  for (std::uint64_t number = 0; !input.IsAtEnd() && !line->isClosed; ++number) {
    const Bytes piece = input.Piece();
    line->Deliver(sealing ? SealedBatch(*sealing, number, piece) : piece);
    world.StepFrames(kFramesPerPacket);
  }
}

// Packs messages one after another as kind, length and body. An empty body, as in Proof, still has
// its length of 0.
Bytes Batch(std::initializer_list<std::pair<MessageKind, Bytes>> messages) {
  WireWriter batch;
  for (const auto& [kind, body] : messages) batch.Tag(kind).Number(body.size()).Raw(body);
  return batch.bytes;
}

Bytes Input(Play play, std::initializer_list<Bytes> pieces) {
  Bytes input{static_cast<std::uint8_t>(play)};
  for (const Bytes& piece : pieces) AppendPiece(input, piece);
  return input;
}

}  // namespace

std::vector<Bytes> FuzzSeeds() {
  const Bytes ping = WireWriter().Duration(1.5).bytes;
  const Bytes payload{0, 1, 2, 3};
  const Bytes exchange = Batch({{MessageKind::Ping, ping}, {MessageKind::Payload, payload}});
  const Bytes welcome = Batch({{MessageKind::Welcome, WireWriter().Number(1).Duration(2).bytes}});
  const ConnectToken token = Token();
  const std::string text = token.ToText();

  Bytes tokenText = Input(Play::TokenText, {Bytes(text.begin(), text.end())});
  // ReadToken takes the claims as the rest of the input, so they follow without a length.
  tokenText.insert(tokenText.end(), token.sealed.begin(), token.sealed.end());
  // The raw plays deliver pieces as they are, so their seeds carry the kind byte themselves. The
  // sealed plays get bare batches, because SealedBatch adds it.
  const auto plainBatch = [](const Bytes& batch) {
    Bytes packet{static_cast<std::uint8_t>(PacketKind::Batch)};
    packet.insert(packet.end(), batch.begin(), batch.end());
    return packet;
  };
  return {
      tokenText,
      Input(Play::PlainClient,
            {Hello({}), plainBatch(Batch({{MessageKind::Proof, {}}})), plainBatch(exchange)}),
      Input(Play::TokenClient, {Hello(token.sealed)}),
      Input(Play::SealedClient,
            {Batch({{MessageKind::Proof, {}}}), exchange, Batch({{MessageKind::Goodbye, {}}})}),
      Input(Play::PlainServer,
            {WireWriter().Tag(PacketKind::Challenge).Raw(kServerRandom).bytes, plainBatch(welcome),
             plainBatch(Batch({{MessageKind::Pong, WireWriter().Duration(0).Duration(3).bytes},
                               {MessageKind::Payload, payload}}))}),
      Input(Play::SealedServer, {welcome, Batch({{MessageKind::Payload, payload}})}),
      Bytes{static_cast<std::uint8_t>(Play::PlainServer), 0, 2,
            static_cast<std::uint8_t>(PacketKind::Refusal),
            static_cast<std::uint8_t>(ConnectionError::ServerFull)},
  };
}

}  // namespace vorrak

// FeedHost and FeedClient build their own world, line and link, so none of these carries over to
// the next input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vorrak;
  FuzzInput input(data, size);
  // A byte of 7 gives 7 % 6 = 1, PlainClient.
  const auto play = static_cast<Play>(input.Byte() % static_cast<std::uint8_t>(Play::Count));
  switch (play) {
    case Play::TokenText:
      ReadToken(input);
      break;
    case Play::PlainClient:
    case Play::TokenClient:
    case Play::SealedClient:
      FeedHost(input, play);
      break;
    case Play::PlainServer:
    case Play::SealedServer:
    // Count cannot come out of the remainder and only completes the switch.
    case Play::Count:
      FeedClient(input, play);
      break;
  }
  return 0;
}
