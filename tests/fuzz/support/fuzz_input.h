// What the fuzz targets share: a reader of the fuzzer's bytes, a quiet world, and a transport whose far
// end is the fuzzer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/world.h"
#include "net/transport/transport.h"

namespace vorrak {

// Splits one input into choices and pieces. Past its end it gives zeros and empty pieces.
class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : rest(data, size) {}

  std::uint8_t Byte();
  // As many bytes as the next two say, or all that is left.
  Bytes Piece();
  Bytes Rest();
  bool IsAtEnd() const { return rest.empty(); }

 private:
  ByteSpan rest;
};

// A seeded world on a fixed calendar that keeps its log to itself, unless VORRAK_FUZZ_LOG is set. It is
// the current world for as long as it lasts.
class FuzzWorld : public World {
 public:
  static constexpr double kFrame = 1.0 / 30;

  explicit FuzzWorld(WorldOptions options = {});

  void StepFrames(int count = 1);

 private:
  Scope scope{*this};
};

// Both sides of the one connection that a ScriptedTransport carries.
struct ScriptedLine {
  static constexpr ConnectionId kConnection = 1;

  // Delivers a packet at the next poll.
  void Deliver(Bytes packet);

  std::vector<TransportEvent> incoming;
  std::vector<Bytes> sent;
  bool isClosed = false;
};

// Makes every transport of the current world a ScriptedTransport on `line`.
void UseScriptedLine(const std::shared_ptr<ScriptedLine>& line);

// Listens without a socket. As a client it opens at once; as a server it opens when told to.
class ScriptedTransport : public Transport {
 public:
  explicit ScriptedTransport(std::shared_ptr<ScriptedLine> line) : line(std::move(line)) {}

  // Lets the one client in.
  static void Open(ScriptedLine& line);

  ConnectionError Listen(const HostOptions& options) override;
  int Port() const override { return port; }
  ConnectionError Connect(const Endpoint& server) override;
  void Send(ConnectionId connection, ByteSpan packet) override;
  void Close(ConnectionId connection, double lingerSeconds) override;
  std::vector<TransportEvent> Poll() override;

 private:
  std::shared_ptr<ScriptedLine> line;
  int port = 0;
};

}  // namespace vorrak
