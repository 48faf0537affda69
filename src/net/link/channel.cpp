/*
 * Gathers messages into a batch, each written as kind, length and body, and sends the batch as one
 * packet. Once UseKeys has run, Flush seals and Open unseals with a key and a running count for
 * each direction, so the receiving end must open sealed batches in the order they were made, with
 * none left out.
 */
#include "net/link/channel.h"

#include "engine/logging.h"
#include "net/sealing.h"

namespace vorrak {
namespace {

// Leaves room for the framing and the seal.
constexpr std::size_t kMaxMessageSize = kMaxPacketSize - 64;
constexpr std::size_t kFullBatchSize = 16 * 1024;

}  // namespace

void Channel::UseKeys(Side side, const KeyBytes& linkSecret, const KeyBytes& clientRandom,
                      const KeyBytes& serverRandom) {
  // The sender's side goes into the key, so one end's outgoing key is the other's incoming key,
  // while the two directions are derived from different input.
  const auto from = [&](Side sender) {
    return Direction{
        DeriveKey(linkSecret, WireWriter().Tag(sender).Raw(clientRandom).Raw(serverRandom).bytes)};
  };
  outgoing = from(side);
  incoming = from(side == Side::Server ? Side::Client : Side::Server);
}

void Channel::Queue(MessageKind kind, ByteSpan body) {
  if (body.size() > kMaxMessageSize) {
    LogError("A message of {} bytes is too large to send", body.size());
    return;
  }
  // With 16,000 bytes waiting, a body of 500 would make 16,500, above 16,384, so the 16,000 leave
  // first.
  if (batch.bytes.size() + body.size() > kFullBatchSize) Flush();
  batch.Tag(kind).Number(body.size()).Raw(body);
}

void Channel::Flush() {
  if (!HasQueued()) return;
  Bytes packet = std::exchange(batch.bytes, {});
  if (outgoing) packet = Seal(outgoing->key, outgoing->count++, packet);
  // Put in front after sealing, because the receiver reads the kind before it unseals the rest.
  packet.insert(packet.begin(), static_cast<std::uint8_t>(PacketKind::Batch));
  transport->Send(connection, packet);
}

void Channel::Close(Notify notify, int timeoutMs) {
  if (notify == Notify::Yes) Queue(MessageKind::Goodbye);
  Flush();
  transport->Close(connection, timeoutMs / 1000.0);
}

std::vector<Channel::Message> Channel::Open(ByteSpan packet) {
  std::optional<Bytes> plain;
  if (incoming) {
    plain = Unseal(incoming->key, incoming->count++, packet);
    if (!plain) throw WireError("a packet's seal is broken");
    packet = *plain;
  }
  std::vector<Message> messages;
  for (WireReader reader(packet); !reader.IsAtEnd();) {
    const auto kind = reader.Tag<MessageKind>();
    const ByteSpan body = reader.Raw(reader.Number());
    // Copied, since `body` may point into `plain`, which ends with this call.
    messages.push_back({kind, {body.begin(), body.end()}});
  }
  return messages;
}

}  // namespace vorrak
