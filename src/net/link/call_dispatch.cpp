/*
 * Looks a received call up by its hash in the receiver's type, checks that the sender may make it,
 * and runs the handler on the arguments. An unknown type or hash is passed over without a log
 * line, while a refused sender or a thrown std::exception is logged with the call's name.
 */
#include "net/link/call_dispatch.h"

#include "engine/logging.h"
#include "engine/type_info.h"

namespace vorrak {
namespace {

bool Allows(From from, const CallOrigin& origin) {
  if (origin.isLocal || from == From::Anyone) return true;
  // Settles every remote call from the server: one declared for clients or for the owner is
  // refused here, even with isOwner set.
  if (origin.sender == Peer::Server()) return from == From::Server;
  return from == From::Client || (from == From::Owner && origin.isOwner);
}

}  // namespace

void DispatchCall(Object& receiver, std::uint32_t callHash, const BitStream& arguments,
                  const CallOrigin& origin) {
  const TypeInfo* type = TypeInfo::Of(receiver);
  if (!type) return;
  const Bound<RemoteCallInfo> call = type->FindCall(callHash, TypeInfo::InstanceOf(receiver));
  if (!call) return;
  const auto drop = [&](std::string_view reason) {
    LogError("Dropped the call {}.{} from peer {}: {}", type->Name(), call.info->name, origin.sender.id,
             reason);
  };
  if (!Allows(call.info->from, origin)) return drop("it may not send that");
  try {
    BitStream unread(arguments.Bytes());
    call.info->invoke(call.instance, call.info->member, unread, {origin.sender});
  } catch (const std::exception& error) {
    drop(error.what());
  }
}

}  // namespace vorrak
