// Both halves of a handshake without a token, after which a link carries its messages in the clear, so that a
// fuzz target can reach what lies behind the handshake.
#pragma once

#include "engine/bit_stream.h"
#include "fuzz/support/fuzz_input.h"
#include "net/link/channel.h"

namespace vorrak {

// A batch of one message, unsealed.
Bytes PlainBatch(MessageKind kind, ByteSpan body);

// Plays a client to the server listening on the line, which it lets in first.
void GreetServer(FuzzWorld& world, ScriptedLine& line);

// Plays the server to a client that has just connected on the line, and welcomes it as `peer`.
void WelcomeClient(FuzzWorld& world, ScriptedLine& line, Peer peer);

// Delivers each piece left in the input as one message, a frame apart, until the input ends or the link
// closes.
void FeedPieces(FuzzWorld& world, FuzzInput& input, ScriptedLine& line);

}  // namespace vorrak
