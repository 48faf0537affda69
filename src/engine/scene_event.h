#pragma once

#include <string>
#include <vector>

#include "engine/data/reader.h"
#include "engine/event.h"

namespace vorrak {

// Calls that data lists, run in order:
//
//   - {target: $Loadout Page, call: MatchLoadoutView.OnStartGameClick}
//   - {target: Label, call: Text.SetText, with: Ready}   # without `with`, the event's own argument
//   - {target: any, call: PrototypeLogic.UpgradePlasma}  # the first of that type, found at each call
//   - {call: Animator.SetTrigger, with: Exit}            # no target: this object
//   - {show: $Menu}
//   - {hide: .}
//
// A call without a type is a method of GameObject. Targets may be inactive; one that is gone is skipped.
class Wires {
 public:
  void Invoke(const Argument& passed = {}) const;
  bool IsEmpty() const { return wires.empty(); }

  void ReadFrom(const Value& value, Reader& reader);
  void Relink(const Remap& remap);

 private:
  struct Wire {
    Handle<Object> target;
    const TypeInfo* type = nullptr;
    std::string method;
    bool findsTarget = false;
    std::optional<Argument> constant;
  };

  static Wire ReadWire(const Value& value, Reader& reader);

  std::vector<Wire> wires;
};

// An event that a scene wires. Code may subscribe too, and is called after the wires.
template <class... Args>
class SceneEventOf : public Event<Args...> {
 public:
  SceneEventOf() = default;
  // A copy has the wires but not the subscribers.
  SceneEventOf(const SceneEventOf& other) : Event<Args...>(), wires(other.wires) {}
  SceneEventOf& operator=(const SceneEventOf& other) {
    wires = other.wires;
    return *this;
  }

  void Raise(Args... args) const {
    wires.Invoke(ToArgument(args...));
    Event<Args...>::Raise(args...);
  }

  bool IsWired() const { return !wires.IsEmpty(); }
  void ReadFrom(const Value& value, Reader& reader) { wires.ReadFrom(value, reader); }
  void Relink(const Remap& remap) { wires.Relink(remap); }

 private:
  static Argument ToArgument() { return {}; }
  template <class First, class... Rest>
  static Argument ToArgument(const First& first, const Rest&...) {
    if constexpr (requires { first.Lifetime(); }) {
      return {.object = first.Lifetime().Get()};
    } else {
      return {.value = ToValue(first)};
    }
  }

  Wires wires;
};

using SceneEvent = SceneEventOf<>;

}  // namespace vorrak
