/*
 * Reads choices off the front of the fuzzer's bytes, and stands in for the network with queues in
 * memory. Deliver, Open and Connect queue events that the next Poll hands over, while Send keeps
 * the program's packets in the line. The target and the transport share that line, so the target
 * can inject packets and see when the program closes it.
 */
#include "fuzz/support/fuzz_input.h"

#include <cstdlib>

#include "engine/text.h"

namespace vorrak {

std::uint8_t FuzzInput::Byte() {
  if (rest.empty()) return 0;
  const std::uint8_t byte = rest.front();
  rest = rest.subspan(1);
  return byte;
}

Bytes FuzzInput::Piece() {
  const std::size_t high = Byte();
  const std::size_t size = std::min(high << 8 | Byte(), rest.size());
  Bytes piece(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(size));
  rest = rest.subspan(size);
  return piece;
}

Bytes FuzzInput::Rest() {
  Bytes all(rest.begin(), rest.end());
  rest = {};
  return all;
}

FuzzWorld::FuzzWorld(WorldOptions worldOptions) : World(std::move(worldOptions)) {
  // Only what the caller left unset is filled in, with fixed values, so the same input meets the
  // same seed and date.
  if (!options.seed) options.seed = 1;
  if (!options.startDate) options.startDate = ParseDate("2030-03-12 12:00:00Z");
  // The variable is looked up once, when the world is made, and the answer is kept in the lambda.
  options.log = [echoes = std::getenv("VORRAK_FUZZ_LOG") != nullptr](LogLevel, std::string_view line) {
    if (echoes) fmt::print(stderr, "{}\n", line);
  };
}

void FuzzWorld::StepFrames(int count) {
  while (count-- > 0) Step(kFrame);
}

void ScriptedLine::Deliver(Bytes packet) {
  incoming.push_back(
      {.kind = TransportEvent::Kind::Packet, .connection = kConnection, .packet = std::move(packet)});
}

void UseScriptedLine(const std::shared_ptr<ScriptedLine>& line) {
  // The override belongs to the current world, so a world must exist first. The lambda holds a
  // share of the line, which keeps it alive for transports made later.
  World::Current().Get<TransportOverride>().create = [line](Medium) {
    return std::make_unique<ScriptedTransport>(line);
  };
}

void ScriptedTransport::Open(ScriptedLine& line) {
  line.incoming.push_back({.kind = TransportEvent::Kind::Opened,
                           .connection = ScriptedLine::kConnection,
                           .remote = {"127.0.0.2", 50000}});
}

ConnectionError ScriptedTransport::Listen(const HostOptions& options) {
  port = options.port == 0 ? 7000 : options.port;
  return ConnectionError::NoError;
}

ConnectionError ScriptedTransport::Connect(const Endpoint& server) {
  port = server.port;
  line->incoming.push_back(
      {.kind = TransportEvent::Kind::Opened, .connection = ScriptedLine::kConnection, .remote = server});
  return ConnectionError::NoError;
}

void ScriptedTransport::Send(ConnectionId, ByteSpan packet) {
  if (!line->isClosed) line->sent.emplace_back(packet.begin(), packet.end());
}

void ScriptedTransport::Close(ConnectionId, double) {
  line->isClosed = true;
}

std::vector<TransportEvent> ScriptedTransport::Poll() {
  // After a close, events still queued are not handed over.
  if (line->isClosed) return {};
  return std::exchange(line->incoming, {});
}

}  // namespace vorrak
