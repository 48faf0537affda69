#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object.h"

namespace vorrak {

// Names one handler of an event, for removing it.
struct Subscription {
  std::uint64_t id = 0;
};

namespace detail {

// Any pointer to a member, stored without its type.
struct MemberPointer {
  template <class Pointer>
  static MemberPointer Of(Pointer pointer) {
    static_assert(sizeof pointer <= sizeof bits);
    MemberPointer erased;
    std::memcpy(erased.bits, &pointer, sizeof pointer);
    return erased;
  }
  template <class Pointer>
  Pointer As() const {
    Pointer pointer;
    std::memcpy(&pointer, bits, sizeof pointer);
    return pointer;
  }
  bool operator==(const MemberPointer&) const = default;

  std::uintptr_t bits[2] = {};
};

template <class T>
using Passed = std::conditional_t<std::is_reference_v<T>, T, const T&>;

struct HandlerBase {
  virtual ~HandlerBase() = default;

  Life owner;
  std::uint64_t id = 0;
  MemberPointer method;
};

template <class Result, class... Args>
struct Handler : HandlerBase {
  virtual Result Invoke(Passed<Args>... args) = 0;
};

template <class Owner, class Function, class Result, class... Args>
struct BoundHandler final : Handler<Result, Args...> {
  BoundHandler(Owner& target, Function function) : target(target), function(std::move(function)) {}

  Result Invoke(Passed<Args>... args) override {
    if constexpr (std::is_invocable_v<Function&, Passed<Args>...> && !std::is_member_pointer_v<Function>) {
      return Finish([&]() -> decltype(auto) { return function(args...); });
    } else if constexpr (!std::is_member_pointer_v<Function>) {
      return Finish([&]() -> decltype(auto) { return function(); });
    } else if constexpr (std::is_invocable_v<Function, Owner&, Passed<Args>...>) {
      return Finish([&]() -> decltype(auto) { return (target.*function)(args...); });
    } else {
      return Finish([&]() -> decltype(auto) { return (target.*function)(); });
    }
  }

  template <class Call>
  Result Finish(Call call) {
    if constexpr (std::is_same_v<decltype(call()), Task>) {
      static_assert(std::is_member_pointer_v<Function>, "Call StartRoutine from a plain lambda instead");
      target.StartRoutine(call());
    } else {
      return static_cast<Result>(call());
    }
  }

  Owner& target;
  Function function;
};

using HandlerPointer = std::shared_ptr<HandlerBase>;
HandlerPointer Adopt(HandlerBase* handler, const Object& owner, MemberPointer method);

template <class Result, class... Args, class Owner, class Function>
HandlerPointer Bind(Owner& owner, Function function) {
  MemberPointer method;
  if constexpr (std::is_member_pointer_v<Function>) method = MemberPointer::Of(function);
  return Adopt(new BoundHandler<Owner, Function, Result, Args...>(owner, std::move(function)), owner, method);
}

using Invoker = void (*)(HandlerBase& handler, void* context);
// Skips a handler whose owner is gone, and logs what it throws.
void InvokeGuarded(HandlerPointer handler, Invoker invoker, void* context);

template <class Call>
void InvokeThrough(HandlerBase& handler, void* call) {
  (*static_cast<Call*>(call))(handler);
}

class EventBase {
 public:
  bool HasSubscribers() const;
  void Remove(Subscription subscription);
  // Removes every handler of that owner.
  void Remove(const Object& owner);
  void Clear();

 protected:
  Subscription Append(HandlerPointer handler);
  void RemoveLast(const Object& owner, MemberPointer method);
  void InvokeAll(Invoker invoker, void* context) const;

 private:
  std::vector<HandlerPointer>& Edit();

  // Shared with the raises in progress, and copied before it is changed under them.
  std::shared_ptr<std::vector<HandlerPointer>> handlers;
  std::uint64_t lastId = 0;
};

}  // namespace detail

// A synchronous, ordered list of handlers. A raise calls those that were subscribed when it began and
// whose owners are still there. A handler that throws is logged and the others still run.
template <class... Args>
class Event : public detail::EventBase {
 public:
  // `handler` is a lambda or a method of `owner`, and takes all the arguments or none.
  // A method that returns a Task is started as a routine.
  template <class Owner, class Function>
  Subscription Add(Owner& owner, Function handler) {
    return Append(detail::Bind<void, Args...>(owner, std::move(handler)));
  }

  using EventBase::Remove;
  // Removes the latest subscription of that method.
  template <class Method>
  void Remove(const Object& owner, Method method) {
    RemoveLast(owner, detail::MemberPointer::Of(method));
  }

  void Raise(Args... args) const {
    auto call = [&](detail::HandlerBase& handler) {
      static_cast<detail::Handler<void, Args...>&>(handler).Invoke(args...);
    };
    InvokeAll(&detail::InvokeThrough<decltype(call)>, &call);
  }
};

// The answer to a request: `backend.Fetch(id, {*this, [this](Record record) { ... }})`.
// Calling it does nothing when it is empty or its owner is gone.
template <class... Args>
class Callback {
 public:
  Callback() = default;
  template <class Owner, class Function>
  Callback(Owner& owner, Function function)
      : handler(detail::Bind<void, Args...>(owner, std::move(function))) {}

  explicit operator bool() const { return handler && handler->owner.Get(); }

  void operator()(Args... args) const {
    auto call = [&](detail::HandlerBase& bound) {
      static_cast<detail::Handler<void, Args...>&>(bound).Invoke(args...);
    };
    detail::InvokeGuarded(handler, &detail::InvokeThrough<decltype(call)>, &call);
  }

 private:
  detail::HandlerPointer handler;
};

// A question that one owner answers. Asking gives nothing when no one does.
template <class Result, class... Args>
class Query {
 public:
  template <class Owner, class Function>
  void Set(Owner& owner, Function function) {
    handler = detail::Bind<Result, Args...>(owner, std::move(function));
  }
  void Clear() { handler = nullptr; }
  explicit operator bool() const { return handler && handler->owner.Get(); }

  std::optional<Result> Ask(Args... args) const {
    if (!*this) return std::nullopt;
    const detail::HandlerPointer kept = handler;
    return static_cast<detail::Handler<Result, Args...>&>(*kept).Invoke(args...);
  }

 private:
  detail::HandlerPointer handler;
};

}  // namespace vorrak
