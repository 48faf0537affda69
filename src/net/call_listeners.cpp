#include "net/call_listeners.h"

#include <algorithm>

#include "engine/logging.h"
#include "engine/type_info.h"
#include "net/link/call_dispatch.h"
#include "net/wire.h"

namespace vorrak {

void CallListeners::Add(Object& listener) {
  if (!TypeInfo::Of(listener))
    LogError("{} cannot listen for calls: it has no VORRAK_TYPE", TypeName(listener));
  std::erase(listeners, Handle<Object>());
  if (std::ranges::find(listeners, Handle<Object>(listener)) == listeners.end())
    listeners.emplace_back(listener);
}

void CallListeners::Remove(const Object& listener) {
  std::erase_if(listeners, [&](const Handle<Object>& held) { return held.Get() == &listener; });
}

void CallListeners::Deliver(std::uint32_t callHash, const BitStream& arguments, Peer sender) const {
  for (const Handle<Object>& listener : std::vector(listeners)) {
    if (listener) DispatchCall(*listener, callHash, arguments, {sender});
  }
}

void CallListeners::Deliver(ByteSpan message, Peer sender) const {
  WireReader reader(message);
  const std::uint32_t callHash = reader.Word();
  Deliver(callHash, BitStream(reader.Rest()), sender);
}

Bytes CallListeners::Encode(std::string_view name, const BitStream& arguments) {
  return WireWriter().Word(CallHash(name)).Raw(arguments.Bytes()).bytes;
}

}  // namespace vorrak
