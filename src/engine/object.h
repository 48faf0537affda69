#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/task.h"

namespace vorrak {

class Object;
template <class T>
class Type;

namespace detail {

// A counted reference to the cell that says whether an object is still there.
class Life {
 public:
  Life() = default;
  explicit Life(Object& object) : cell(NewCell(object)) {}
  Life(const Life& other) : cell(other.cell) {
    if (cell) ++cell->references;
  }
  Life(Life&& other) noexcept : cell(std::exchange(other.cell, nullptr)) {}
  Life& operator=(Life other) noexcept {
    std::swap(cell, other.cell);
    return *this;
  }
  ~Life() {
    if (cell && --cell->references == 0) FreeCell(cell);
  }

  Object* Get() const { return cell ? cell->object : nullptr; }
  void End() { cell->object = nullptr; }

 private:
  struct Cell {
    Object* object;
    int references;
  };

  // Every use of a handle reads its cell, so cells are packed together rather than scattered over the
  // heap: those of the objects of one unit, made together, share a few cache lines.
  static Cell* NewCell(Object& object);
  static void FreeCell(Cell* cell);

  Cell* cell = nullptr;
};

[[noreturn]] void ThrowEmptyHandle(const char* signature);

template <class Body>
Task RunHolding(Body body) {
  co_await body();
}

}  // namespace detail

// Anything that handles can point at and that can own subscriptions, callbacks and routines, all of
// which end with it. A plain class derives from this to get the same. A copy is a new object.
class Object {
 public:
  Object();
  Object(const Object&);
  Object& operator=(const Object&) { return *this; }
  virtual ~Object();

  // Runs `task` to its first wait at once. It goes on in the current world until it ends, is stopped,
  // or this object goes. The routines of a component also end when its object is deactivated.
  Routine StartRoutine(Task task);
  Routine StartRoutine(std::string_view name, Task task);
  // For a coroutine lambda, whose captures must live as long as it runs.
  template <std::invocable Body>
  Routine StartRoutine(Body body) {
    return StartRoutine(detail::RunHolding(std::move(body)));
  }
  void StopRoutines();
  void StopRoutines(std::string_view name);

  // Calls `action` after that many game seconds. Unlike a routine, it survives deactivation.
  Routine After(double seconds, std::function<void()> action);

  const detail::Life& Lifetime() const { return life; }

 protected:
  // Empties every handle ahead of the destructor.
  void Expire();

 private:
  virtual bool CanHostRoutines() const { return true; }
  Routine Launch(std::string_view name, Task task, bool isDelayedCall);

  detail::Life life;
  std::vector<std::shared_ptr<detail::RoutineState>> routines;
};

// A weak reference that reads as empty once its target is gone. Dereferencing an empty one throws.
// `T` may be an interface that an Object implements, and may be incomplete until a handle is made.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : target(target) {
    if (!target) return;
    if constexpr (std::is_base_of_v<Object, T>) {
      life = target->Lifetime();
    } else {
      life = dynamic_cast<const Object&>(*target).Lifetime();
    }
  }
  template <class U>
    requires(!std::is_same_v<std::remove_cv_t<U>, Handle> && std::is_convertible_v<U*, T*>)
  Handle(U& target) : Handle(static_cast<T*>(&target)) {}
  template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>)
  Handle(const Handle<U>& other) : target(other.Get()), life(other.Lifetime()) {}

  T* Get() const { return life.Get() ? target : nullptr; }
  explicit operator bool() const { return life.Get() != nullptr; }
  T* operator->() const {
    if (!life.Get()) detail::ThrowEmptyHandle(__PRETTY_FUNCTION__);
    return target;
  }
  T& operator*() const { return *operator->(); }

  // Empty handles are all equal.
  bool operator==(const Handle& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

  const detail::Life& Lifetime() const { return life; }

 private:
  T* target = nullptr;
  detail::Life life;
};

template <class T>
Handle(T*) -> Handle<T>;

}  // namespace vorrak
