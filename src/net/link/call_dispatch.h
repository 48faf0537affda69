#pragma once

#include <cstdint>

#include "engine/bit_stream.h"
#include "engine/object.h"

namespace vorrak {

struct CallOrigin {
  Peer sender;
  // A program may call any of its own receivers.
  bool isLocal = false;
  bool isOwner = false;
};

// Runs the receiver's handler of that call, if it declares one. A sender that the declaration does not
// allow, arguments that do not fit and a handler that throws are logged, and go no further.
void DispatchCall(Object& receiver, std::uint32_t callHash, const BitStream& arguments,
                  const CallOrigin& origin);

}  // namespace vorrak
