/*
 * Holds the untyped half of events: the handler list, and the guarded call through an Invoker that
 * restores the types. Raises iterate a shared snapshot, while changes go through Edit(), which
 * copies the list if a raise still holds it. Handlers of gone owners are skipped at once and
 * erased later.
 */
#include "engine/event.h"

#include <algorithm>

#include "engine/logging.h"
#include "engine/type_info.h"

namespace vorrak::detail {

HandlerPointer Adopt(HandlerBase* handler, const Object& owner, MemberPointer method) {
  handler->owner = owner.Lifetime();
  handler->method = method;
  return HandlerPointer(handler);
}

void InvokeGuarded(HandlerPointer handler, Invoker invoker, void* context) {
  if (!handler || !handler->owner.Get()) return;
  try {
    invoker(*handler, context);
  } catch (const std::exception& error) {
    // Asked again, as the handler may have destroyed its owner before it threw.
    const Object* owner = handler->owner.Get();
    LogError("A handler of {} failed: {}", owner ? TypeName(*owner) : "an object that is gone", error.what());
  }
}

bool EventBase::HasSubscribers() const {
  return handlers && std::ranges::any_of(*handlers, [](const auto& handler) { return handler->owner.Get(); });
}

std::vector<HandlerPointer>& EventBase::Edit() {
  using List = std::vector<HandlerPointer>;
  // The count is 0 before the first handler and above 1 while a raise holds the list; both need a
  // new list.
  if (handlers.use_count() != 1) handlers = std::make_shared<List>(handlers ? *handlers : List());
  return *handlers;
}

Subscription EventBase::Append(HandlerPointer handler) {
  std::vector<HandlerPointer>& list = Edit();
  // Purges dead handlers only when the list would have to grow, so an append with room to spare
  // costs no scan.
  if (list.size() == list.capacity()) std::erase_if(list, [](const auto& old) { return !old->owner.Get(); });
  // Ids start at 1, so a default Subscription, with id 0, removes nothing.
  handler->id = ++lastId;
  list.push_back(std::move(handler));
  return {lastId};
}

void EventBase::Remove(Subscription subscription) {
  if (handlers) std::erase_if(Edit(), [&](const auto& handler) { return handler->id == subscription.id; });
}

void EventBase::Remove(const Object& owner) {
  if (handlers) std::erase_if(Edit(), [&](const auto& handler) { return handler->owner.Get() == &owner; });
}

void EventBase::RemoveLast(const Object& owner, MemberPointer method) {
  if (!handlers) return;
  const auto last = std::find_if(handlers->rbegin(), handlers->rend(), [&](const auto& handler) {
    return handler->owner.Get() == &owner && handler->method == method;
  });
  if (last != handlers->rend()) Remove(Subscription{(*last)->id});
}

void EventBase::Clear() {
  handlers = nullptr;
}

void EventBase::InvokeAll(Invoker invoker, void* context) const {
  // A handler may change or destroy this event, so nothing of `this` is touched from here on.
  const auto snapshot = handlers;
  if (!snapshot) return;
  for (const HandlerPointer& handler : *snapshot) InvokeGuarded(handler, invoker, context);
}

}  // namespace vorrak::detail
