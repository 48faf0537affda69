// A state travels as its size and the runs of bytes in which it differs from the one before.
#pragma once

#include "net/wire.h"

namespace vorrak {

void WriteDelta(WireWriter& writer, ByteSpan before, ByteSpan after);
// Takes the rest of the message and turns `state` from the one before into the next. Throws WireError.
void ApplyDelta(WireReader& reader, Bytes& state);

}  // namespace vorrak
