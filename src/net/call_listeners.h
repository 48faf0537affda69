#pragma once

#include <cstdint>
#include <vector>

#include "engine/bit_stream.h"
#include "engine/object.h"

namespace vorrak {

// The objects that receive a link's calls. Each has a VORRAK_TYPE whose `Describe` declares its calls.
// One that is destroyed drops out by itself.
class CallListeners {
 public:
  // Adding one twice changes nothing.
  void Add(Object& listener);
  void Remove(const Object& listener);

  // Hands the call with that CallHash to every listener that declares it, in the order they were added.
  void Deliver(std::uint32_t callHash, const BitStream& arguments, Peer sender) const;

 private:
  std::vector<Handle<Object>> listeners;
};

}  // namespace vorrak
