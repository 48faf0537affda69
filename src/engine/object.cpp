#include "engine/object.h"

#include <stdexcept>

#include "engine/scheduler.h"
#include "engine/world.h"

namespace vorrak {
namespace {

Task CallLater(double seconds, std::function<void()> action) {
  co_await Seconds(seconds);
  action();
}

}  // namespace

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
