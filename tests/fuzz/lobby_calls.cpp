// The calls of a lobby link: a client's as the lobby takes them, and the lobby's as a client takes them.
// Each piece is one call.
#include "engine/engine.h"
#include "fuzz/support/call_seeds.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/fuzz_seeds.h"
#include "fuzz/support/ledger.h"
#include "net/link/channel.h"
#include "net/link_client.h"
#include "net/link_server.h"

namespace vorrak {
namespace {

enum class Side : std::uint8_t { Server, Client, Count };

constexpr int kPort = 7000;

Bytes PlainBatch(MessageKind kind, ByteSpan body) {
  return WireWriter().Tag(PacketKind::Batch).Tag(kind).Number(body.size()).Raw(body).bytes;
}

void FeedPieces(FuzzWorld& world, FuzzInput& input, ScriptedLine& line) {
  world.StepFrames();
  while (!input.IsAtEnd() && !line.isClosed) {
    line.Deliver(PlainBatch(MessageKind::Payload, input.Piece()));
    world.StepFrames();
  }
}

void Feed(FuzzInput& input, Side side) {
  FuzzWorld world({.isServer = side == Side::Server});
  const auto line = std::make_shared<ScriptedLine>();
  UseScriptedLine(line);
  Ledger& ledger =
      *Instantiate(Value::ParseYaml("{name: Ledger, Ledger: {}}", "fuzz")).GetComponent<Ledger>();
  if (side == Side::Server) {
    LinkServer server(Audience::Lobby);
    server.AddListener(ledger);
    server.Host({.port = kPort});
    ScriptedTransport::Open(*line);
    line->Deliver(WireWriter().Tag(PacketKind::Hello).Word(kProtocolVersion).Raw(KeyBytes{}).bytes);
    world.StepFrames();
    line->Deliver(PlainBatch(MessageKind::Proof, {}));
    FeedPieces(world, input, *line);
  } else {
    LinkClient client;
    client.AddListener(ledger);
    client.Connect("127.0.0.1", kPort);
    world.StepFrames();
    line->Deliver(WireWriter().Tag(PacketKind::Challenge).Raw(KeyBytes{}).bytes);
    world.StepFrames();
    line->Deliver(PlainBatch(MessageKind::Welcome, WireWriter().Number(1).Duration(1).bytes));
    FeedPieces(world, input, *line);
  }
}

}  // namespace

std::vector<Bytes> FuzzSeeds() {
  std::vector<Bytes> seeds;
  for (Side side : {Side::Server, Side::Client}) {
    Bytes all{static_cast<std::uint8_t>(side)};
    for (const Bytes& call : LedgerCalls()) AppendPiece(all, call);
    seeds.push_back(all);
  }
  return seeds;
}

}  // namespace vorrak

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vorrak;
  FuzzInput input(data, size);
  Feed(input, static_cast<Side>(input.Byte() % static_cast<std::uint8_t>(Side::Count)));
  return 0;
}
