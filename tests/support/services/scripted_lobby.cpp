/*
 * Plays lobby calls by name: each listener's own type is asked for a call with that name's hash,
 * and those without one are passed over.
 */
#include "support/services/scripted_lobby.h"

#include <algorithm>

#include "engine/describe.h"

namespace vorrak {

VORRAK_TYPE(ScriptedLobby);

void ScriptedLobby::RemoveListener(const Object& listener) {
  std::erase_if(listeners, [&](const Listener& kept) { return kept.address == &listener; });
}

bool ScriptedLobby::IsListening(const Object* listener) const {
  return std::ranges::any_of(listeners, [&](const Listener& kept) { return kept.address == listener; });
}

void ScriptedLobby::DeliverStream(std::string_view name, const BitStream& arguments) {
  // Goes over a copy of the list, since a called listener may add or remove listeners and so
  // invalidate the iteration.
  for (const Listener& kept : std::vector(listeners)) {
    const Handle<Object>& listener = kept.handle;
    if (!listener) continue;
    void* instance = TypeInfo::InstanceOf(*listener);
    const Bound<RemoteCallInfo> call = TypeInfo::Of(*listener)->FindCall(CallHash(name), instance);
    if (!call) continue;
    // A fresh copy for each listener, so that one reading its arguments does not use them up for
    // the next.
    BitStream copy = arguments;
    call.info->invoke(call.instance, call.info->member, copy, CallInfo{Peer::Server()});
  }
}

}  // namespace vorrak
