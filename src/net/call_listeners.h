#pragma once

#include <cstdint>
#include <span>
#include <string_view>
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
  // The same, for a call as it travels.
  void Deliver(std::span<const std::uint8_t> message, Peer sender) const;
  static std::vector<std::uint8_t> Encode(std::string_view name, const BitStream& arguments);

 private:
  std::vector<Handle<Object>> listeners;
};

}  // namespace vorrak
