/*
 * Encodes a state as its new size and then, for each changed run, the gap before it, its length
 * and its bytes, and replays that onto the earlier state. Skipped bytes are not sent, so both
 * sides must start from the same earlier state.
 */
#include "net/replication/state_delta.h"

#include "net/transport/transport.h"

namespace vorrak {
namespace {

// Starting a run costs two bytes, so a gap this short is cheaper sent than skipped.
constexpr std::size_t kLongestBridgedGap = 2;

}  // namespace

void WriteDelta(WireWriter& writer, ByteSpan before, ByteSpan after) {
  const auto differs = [&](std::size_t at) { return at >= before.size() || before[at] != after[at]; };
  writer.Number(after.size());
  std::size_t written = 0;
  for (std::size_t start = 0; start < after.size(); ++start) {
    if (!differs(start)) continue;
    std::size_t end = start + 1;
    // Looks past equal bytes for the next change. Changes at 5 and 8 share one run of four bytes,
    // while changes at 5 and 9 make two runs.
    for (std::size_t at = end; at < after.size() && at - end <= kLongestBridgedGap; ++at) {
      if (differs(at)) end = at + 1;
    }
    writer.Number(start - written).Number(end - start).Raw(after.subspan(start, end - start));
    start = written = end;
  }
}

void ApplyDelta(WireReader& reader, Bytes& state) {
  const std::uint64_t size = reader.Number();
  if (size > kMaxPacketSize) throw WireError("a state is oversized");
  state.resize(size);
  for (std::span<std::uint8_t> rest = state; !reader.IsAtEnd();) {
    const std::uint64_t gap = reader.Number();
    const std::uint64_t length = reader.Number();
    // Subtracting the gap, already known to fit, avoids a sum that could wrap around.
    if (gap > rest.size() || length > rest.size() - gap) throw WireError("a change lies outside the state");
    reader.RawInto(rest.subspan(gap, length));
    rest = rest.subspan(gap + length);
  }
}

}  // namespace vorrak
