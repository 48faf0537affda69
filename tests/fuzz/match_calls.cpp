// The messages of a match link: a client's calls as the server takes them, and everything a server sends
// as a client takes it. Each piece is one message.
#include "engine/engine.h"
#include "fuzz/support/call_seeds.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/fuzz_seeds.h"
#include "fuzz/support/ledger.h"
#include "fuzz/support/plain_link.h"
#include "net/network.h"
#include "net/replication/state_delta.h"
#include "net/wire.h"

namespace vorrak {
namespace {

// One run places a ledger under view 1, brings up one end of a match link on a scripted line,
// feeds it the rest of the input, then disconnects and steps once more. The seeds are built from
// the same enum numbers and view ids, so a change to either changes what kept inputs mean.
enum class Side : std::uint8_t { Server, Client, Count };

// Both ends of the link agree on these numbers.
enum class Operation : std::uint8_t { Call, State, ForgetState, Instantiate, Destroy };

constexpr int kPort = 7000;
constexpr ViewId kLedgerView{1};
constexpr Peer kFirstClient{1};
constexpr auto kLedgerTemplate = "fuzz/ledger";
constexpr auto kLedgerData = "{NetworkView: {observed: .}, Ledger: {}}";

// Provides the template that an Instantiate message names, then places one ledger under view 1,
// the id that the call seeds address.
void BuildLedger() {
  Assets::Provide(kLedgerTemplate, kLedgerData);
  GameObject& ledger =
      Instantiate(Value::ParseYaml("{name: Ledger, NetworkView: {id: 1, observed: .}, Ledger: {}}", "fuzz"));
  // Owned is open to the owner alone, so the ledger goes to the peer number that WelcomeClient
  // gives the client.
  ledger.GetComponent<NetworkView>()->SetOwner(kFirstClient);
}

void Feed(FuzzInput& input, Side side) {
  FuzzWorld world({.isServer = side == Side::Server});
  const auto line = std::make_shared<ScriptedLine>();
  UseScriptedLine(line);
  BuildLedger();
  if (side == Side::Server) {
    Network::InitializeServer({.port = kPort});
    GreetServer(world, *line);
  } else {
    Network::Connect("127.0.0.1", kPort);
    WelcomeClient(world, *line, kFirstClient);
  }
  FeedPieces(world, input, *line);
  // Disconnects while the world still stands, and the frame after it runs the world without its
  // link.
  Network::DisconnectImmediate();
  world.StepFrames();
}

Bytes Message(Operation operation, ViewId view, ByteSpan rest) {
  return WireWriter().Tag(operation).Number(static_cast<std::uint32_t>(view.id)).Raw(rest).bytes;
}

}  // namespace

std::vector<Bytes> FuzzSeeds() {
  std::vector<Bytes> seeds;
  for (Side side : {Side::Server, Side::Client}) {
    // Here each call gets a seed of its own for each side: eight calls make sixteen seeds, before
    // the longer one below.
    for (const Bytes& call : LedgerCalls()) {
      Bytes input{static_cast<std::uint8_t>(side)};
      AppendPiece(input, Message(Operation::Call, kLedgerView, call));
      seeds.push_back(input);
    }
  }
  const BitStream state = BitStream::Of(std::vector<std::string>{"one", "two"});
  WireWriter delta = WireWriter().Duration(2);
  // Written against an empty earlier state. The content is a list of strings, which is what
  // Ledger::ReadState reads.
  WriteDelta(delta, {}, state.Bytes());
  Bytes client{static_cast<std::uint8_t>(Side::Client)};
  // These four share a seed because their order matters: Instantiate names view 5, State and
  // ForgetState address it, and Destroy ends it. View 1 is already taken by BuildLedger.
  AppendPiece(client,
              Message(Operation::Instantiate, ViewId{5},
                      BitStream::Of(std::string(kLedgerTemplate), Vec3(1, 2, 3), Quat(1, 0, 0, 0)).Bytes()));
  AppendPiece(client, Message(Operation::State, ViewId{5}, delta.bytes));
  AppendPiece(client, Message(Operation::ForgetState, ViewId{5}, {}));
  AppendPiece(client, Message(Operation::Destroy, ViewId{5}, {}));
  seeds.push_back(client);
  return seeds;
}

}  // namespace vorrak

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vorrak;
  FuzzInput input(data, size);
  Feed(input, static_cast<Side>(input.Byte() % static_cast<std::uint8_t>(Side::Count)));
  return 0;
}
