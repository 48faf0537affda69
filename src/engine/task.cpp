#include "engine/task.h"

#include <algorithm>

#include "engine/scheduler.h"
#include "engine/world.h"

namespace vorrak {
namespace {

// Frame times add up to a hair less than the round number that they should.
constexpr double kClockSlack = 1e-6;

}  // namespace

std::coroutine_handle<> Task::ResumeCaller::await_suspend(Frame frame) noexcept {
  const std::coroutine_handle<> caller = frame.promise().caller;
  return caller ? caller : std::noop_coroutine();
}

Task& Task::operator=(Task&& other) noexcept {
  const Task replaced(std::exchange(frame, std::exchange(other.frame, nullptr)));
  return *this;
}

Task::~Task() {
  if (frame) frame.destroy();
}

std::coroutine_handle<> Task::await_suspend(Frame caller) {
  frame.promise().routine = caller.promise().routine;
  frame.promise().caller = caller;
  return frame;
}

void Task::await_resume() const {
  if (frame && frame.promise().error) std::rethrow_exception(frame.promise().error);
}

void Wait::await_suspend(Task::Frame frame) {
  detail::RoutineState& routine = *frame.promise().routine;
  routine.waiting = frame;
  routine.waitingSince = Time::Frame();
  routine.dueAt = (kind == Kind::RealTime ? Time::Real() : Time::Now()) + seconds - kClockSlack;
  routine.wait = std::move(*this);
  if (routine.wait.kind == Kind::EndOfFrame && routine.scheduler) routine.scheduler->AwaitEndOfFrame(routine);
}

Wait NextFrame() {
  return Seconds(0);
}

Wait EndOfFrame() {
  return {.kind = Wait::Kind::EndOfFrame};
}

Wait Seconds(double seconds) {
  return {.kind = Wait::Kind::GameTime, .seconds = seconds};
}

Wait RealSeconds(double seconds) {
  return {.kind = Wait::Kind::RealTime, .seconds = seconds};
}

Wait Until(std::function<bool()> condition) {
  return {.kind = Wait::Kind::Condition, .condition = std::move(condition)};
}

bool Routine::IsRunning() const {
  const auto routine = state.lock();
  return routine && !routine->isOver;
}

void Routine::Stop() {
  if (const auto routine = state.lock()) routine->Stop();
}

Wait Routine::operator co_await() const {
  return Until([routine = *this] { return !routine.IsRunning(); });
}

namespace detail {

RoutineState::RoutineState(Task started)
    : task(std::move(started)), waiting(task.frame), isOver(!task.frame) {
  if (task.frame) task.frame.promise().routine = this;
}

void RoutineState::ResumeIfDue(bool isEndOfFrame) {
  if (isOver || isEndOfFrame != (wait.kind == Wait::Kind::EndOfFrame)) return;
  if (isEndOfFrame) return Resume();
  if (waitingSince == Time::Frame()) return;
  if (wait.kind != Wait::Kind::Condition) {
    if (!((wait.kind == Wait::Kind::RealTime ? Time::Real() : Time::Now()) < dueAt)) Resume();
    return;
  }

  std::optional<bool> isMet;
  isExecuting = true;
  Guarded("A routine's condition", [&] { isMet = wait.condition(); });
  isExecuting = false;
  if (isOver || !isMet) return Stop();
  if (*isMet) Resume();
}

void RoutineState::Resume() {
  if (isOver) return;
  wait.condition = nullptr;
  isExecuting = true;
  waiting.resume();
  isExecuting = false;
  if (task.frame.done()) Guarded(name.empty() ? "A routine" : name, [&] { task.await_resume(); });
  if (isOver || task.frame.done()) Stop();
}

void RoutineState::Stop() {
  isOver = true;
  if (isExecuting) return;
  wait.condition = nullptr;
  task = {};
}

Scheduler::~Scheduler() {
  StopAll();
}

void Scheduler::Add(std::shared_ptr<RoutineState> routine) {
  routine->scheduler = this;
  routine->startOrder = started++;
  routines.push_back(std::move(routine));
}

void Scheduler::ResumeDue(bool isEndOfFrame) {
  if (isEndOfFrame) return ResumeAtEndOfFrame();
  ResumeAll();
}

void Scheduler::ResumeAll() {
  // Those started on the way are appended, and wait for the next pass.
  const std::size_t count = routines.size();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < count; ++i) {
    routines[i]->ResumeIfDue(false);
    if (routines[i]->isOver) continue;
    if (kept != i) routines[kept] = std::move(routines[i]);
    ++kept;
  }
  std::move(routines.begin() + static_cast<std::ptrdiff_t>(count), routines.end(),
            routines.begin() + static_cast<std::ptrdiff_t>(kept));
  routines.resize(routines.size() - (count - kept));
}

void Scheduler::ResumeAtEndOfFrame() {
  // In the order they were started, as everywhere else. Those that wait again wait for the next frame.
  std::vector<std::shared_ptr<RoutineState>> due = std::exchange(atEndOfFrame, {});
  std::ranges::sort(due, {}, &RoutineState::startOrder);
  for (const auto& routine : due) routine->ResumeIfDue(true);
}

void Scheduler::StopAll() {
  atEndOfFrame.clear();
  for (const auto& routine : std::exchange(routines, {})) routine->Stop();
}

}  // namespace detail
}  // namespace vorrak
