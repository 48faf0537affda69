/*
 * Plays the far end of a handshake, with a frame between packets so that the program can act on
 * one before the next arrives. Each handshake leaves its last packet queued, and FeedPieces steps
 * a frame first so that it is taken before any payload.
 */
#include "fuzz/support/plain_link.h"

#include "net/wire.h"

namespace vorrak {

Bytes PlainBatch(MessageKind kind, ByteSpan body) {
  return WireWriter().Tag(PacketKind::Batch).Tag(kind).Number(body.size()).Raw(body).bytes;
}

void GreetServer(FuzzWorld& world, ScriptedLine& line) {
  ScriptedTransport::Open(line);
  line.Deliver(WireWriter().Tag(PacketKind::Hello).Word(kProtocolVersion).Raw(KeyBytes{}).bytes);
  world.StepFrames();
  line.Deliver(PlainBatch(MessageKind::Proof, {}));
}

void WelcomeClient(FuzzWorld& world, ScriptedLine& line, Peer peer) {
  world.StepFrames();
  line.Deliver(WireWriter().Tag(PacketKind::Challenge).Raw(KeyBytes{}).bytes);
  world.StepFrames();
  line.Deliver(PlainBatch(MessageKind::Welcome, WireWriter().Number(peer.id).Duration(1).bytes));
}

void FeedPieces(FuzzWorld& world, FuzzInput& input, ScriptedLine& line) {
  world.StepFrames();
  // Even an empty piece uses up input, so the loop ends.
  while (!input.IsAtEnd() && !line.isClosed) {
    line.Deliver(PlainBatch(MessageKind::Payload, input.Piece()));
    world.StepFrames();
  }
}

}  // namespace vorrak
