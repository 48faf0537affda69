#include "engine/object.h"

#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/scheduler.h"
#include "engine/world.h"

namespace vorrak {
namespace {

Task CallLater(double seconds, std::function<void()> action) {
  co_await Seconds(seconds);
  action();
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORRAK_PLAIN_CELLS 1
#endif
#endif

#ifndef VORRAK_PLAIN_CELLS
// A thread's free cells, carved from blocks. A cell freed on another thread than made it joins that
// thread's list. Freed cells are used again, but blocks are never given back, as a block can hold cells
// that outlive the thread which carved it. Under the address sanitizer cells come from the heap, so that
// it still sees a cell used after it was freed.
template <class Cell>
struct CellShelf {
  static constexpr std::size_t kBlockCells = 4096;

  union Slot {
    Cell cell;
    Slot* next;
  };

  static Cell* Take() {
    Slot*& free = Free();
    if (!free) Carve(free);
    Slot* slot = std::exchange(free, free->next);
    return &slot->cell;
  }

  static void Give(Cell* cell) {
    Slot* slot = reinterpret_cast<Slot*>(cell);
    slot->next = std::exchange(Free(), slot);
  }

 private:
  static Slot*& Free() {
    thread_local Slot* free = nullptr;
    return free;
  }

  static void Carve(Slot*& free) {
    auto* block = new Slot[kBlockCells];
    {
      // Kept where the leak checker can see them, for the cells of threads that have ended.
      static std::mutex guard;
      static auto* blocks = new std::vector<Slot*>();
      const std::lock_guard lock(guard);
      blocks->push_back(block);
    }
    for (std::size_t i = kBlockCells; i-- > 0;) block[i].next = std::exchange(free, &block[i]);
  }
};
#endif

}  // namespace

detail::Life::Cell* detail::Life::NewCell(Object& object) {
#ifdef VORRAK_PLAIN_CELLS
  return new Cell{&object, 1};
#else
  Cell* cell = CellShelf<Cell>::Take();
  *cell = {&object, 1};
  return cell;
#endif
}

void detail::Life::FreeCell(Cell* cell) {
#ifdef VORRAK_PLAIN_CELLS
  delete cell;
#else
  CellShelf<Cell>::Give(cell);
#endif
}

void detail::ThrowEmptyHandle(const char* signature) {
  std::string_view type = signature;
  if (const std::size_t at = type.rfind("T = "); at != type.npos)
    type = type.substr(at + 4, type.size() - at - 5);
  throw std::logic_error(fmt::format("an empty handle to {} was used", type));
}

Object::Object() : life(*this) {}

Object::Object(const Object&) : Object() {}

Object::~Object() {
  Expire();
}

void Object::Expire() {
  life.End();
  for (const auto& routine : std::exchange(routines, {})) routine->Stop();
}

Routine Object::StartRoutine(Task task) {
  return Launch("", std::move(task), false);
}

Routine Object::StartRoutine(std::string_view name, Task task) {
  return Launch(name, std::move(task), false);
}

Routine Object::After(double seconds, std::function<void()> action) {
  return Launch("", CallLater(seconds, std::move(action)), true);
}

Routine Object::Launch(std::string_view name, Task task, bool isDelayedCall) {
  if (!life.Get() || !(isDelayedCall || CanHostRoutines())) return {};
  auto routine = std::make_shared<detail::RoutineState>(std::move(task));
  routine->name = name;
  routine->isDelayedCall = isDelayedCall;
  if (routines.size() == routines.capacity())
    std::erase_if(routines, [](const auto& old) { return old->isOver; });
  routines.push_back(routine);
  PerWorld<detail::Scheduler>().Add(routine);
  routine->Resume();
  return Routine(routine);
}

void Object::StopRoutines() {
  for (const auto& routine : std::vector(routines)) {
    if (!routine->isDelayedCall) routine->Stop();
  }
}

void Object::StopRoutines(std::string_view name) {
  for (const auto& routine : std::vector(routines)) {
    if (routine->name == name) routine->Stop();
  }
}

}  // namespace vorrak
