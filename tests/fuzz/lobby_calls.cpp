// The calls of a lobby link: a client's as the lobby takes them, and the lobby's as a client takes them.
// Each piece is one call.
#include "engine/engine.h"
#include "fuzz/support/call_seeds.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/fuzz_seeds.h"
#include "fuzz/support/ledger.h"
#include "fuzz/support/plain_link.h"
#include "net/link_client.h"
#include "net/link_server.h"

namespace vorrak {
namespace {

// The first input byte picks the end under test. Feed then builds a fresh world around a scripted
// transport, plays the other half of the handshake, and sends the rest of the input as payload
// messages to a listening Ledger. Side's numbers open the seeds too, so reordering them changes
// which end a kept input reaches.
enum class Side : std::uint8_t { Server, Client, Count };

constexpr int kPort = 7000;

void Feed(FuzzInput& input, Side side) {
  FuzzWorld world({.isServer = side == Side::Server});
  const auto line = std::make_shared<ScriptedLine>();
  // Comes before Host and Connect, so that the transport they create is the scripted one.
  UseScriptedLine(line);
  Ledger& ledger =
      *Instantiate(Value::ParseYaml("{name: Ledger, Ledger: {}}", "fuzz")).GetComponent<Ledger>();
  if (side == Side::Server) {
    LinkServer server(Audience::Lobby);
    server.AddListener(ledger);
    server.Host({.port = kPort});
    GreetServer(world, *line);
    FeedPieces(world, input, *line);
  } else {
    LinkClient client;
    client.AddListener(ledger);
    client.Connect("127.0.0.1", kPort);
    WelcomeClient(world, *line, Peer{1});
    FeedPieces(world, input, *line);
  }
}

}  // namespace

std::vector<Bytes> FuzzSeeds() {
  std::vector<Bytes> seeds;
  for (Side side : {Side::Server, Side::Client}) {
    Bytes all{static_cast<std::uint8_t>(side)};
    // One seed per side holds the calls in a row, each behind its two length bytes, so they share
    // a single link.
    for (const Bytes& call : LedgerCalls()) AppendPiece(all, call);
    seeds.push_back(all);
  }
  return seeds;
}

}  // namespace vorrak

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vorrak;
  FuzzInput input(data, size);
  // With two sides, an even byte picks Server and an odd one Client. Empty input reads as zero, so
  // it picks Server.
  Feed(input, static_cast<Side>(input.Byte() % static_cast<std::uint8_t>(Side::Count)));
  return 0;
}
