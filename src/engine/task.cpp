/*
 * Runs routines as coroutines that suspend on a Wait and are resumed by a Scheduler. A Wait
 * records its frame and due time in the RoutineState and, once Add has set the scheduler, files
 * the routine there. Each pass takes out the candidates, sorts them by start order and resumes
 * those that are due. Nested tasks share one RoutineState, whose own task holds the outermost
 * frame.
 */
#include "engine/task.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scheduler.h"
#include "engine/world.h"

namespace vorrak {
namespace {

// Frame times add up to a hair less than the round number that they should.
constexpr double kClockSlack = 1e-6;

}  // namespace

// A finished nested task hands control straight to the coroutine that awaited it. The outermost
// has no caller, so the no-op handle lets resume() return to RoutineState::Resume.
std::coroutine_handle<> Task::ResumeCaller::await_suspend(Frame frame) noexcept {
  const std::coroutine_handle<> caller = frame.promise().caller;
  return caller ? caller : std::noop_coroutine();
}

Task& Task::operator=(Task&& other) noexcept {
  // The new frame is in place before the old one is destroyed along with this local, and moving a
  // task onto itself keeps its frame.
  const Task replaced(std::exchange(frame, std::exchange(other.frame, nullptr)));
  return *this;
}

Task::~Task() {
  if (frame) frame.destroy();
}

std::coroutine_handle<> Task::await_suspend(Frame caller) {
  // Passing the routine down lets a Wait at any depth of nesting find the one RoutineState.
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
  ++routine.waits;
  // File reads the kind, the due time and the wait count, so all of them must be set by now.
  if (routine.scheduler) routine.scheduler->File(routine);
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
  // While this is set, a Stop from inside the condition only marks the routine, so the function
  // being called is not destroyed under itself.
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

// A running routine's frame cannot be destroyed, so this then only marks it as over, and Resume or
// ResumeIfDue calls again afterwards to let go of the frame. The scheduler is told at the first
// call only.
void RoutineState::Stop() {
  if (!isOver && scheduler) scheduler->NoteStopped();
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
}

void Scheduler::File(RoutineState& routine) {
  File(routine.shared_from_this());
}

void Scheduler::File(std::shared_ptr<RoutineState> routine) {
  switch (routine->wait.kind) {
    case Wait::Kind::GameTime: {
      // A time that is no number is over at once, and must not upset the heap's order.
      const double dueAt =
          std::isnan(routine->dueAt) ? -std::numeric_limits<double>::infinity() : routine->dueAt;
      // Braces evaluate from left to right, so the wait count is read before the pointer is moved
      // from.
      timed.push_back({dueAt, routine->waits, std::move(routine)});
      std::ranges::push_heap(timed, std::greater{}, &Timed::dueAt);
      return;
    }
    case Wait::Kind::EndOfFrame:
      atEndOfFrame.push_back(std::move(routine));
      return;
    case Wait::Kind::RealTime:
    case Wait::Kind::Condition:
      polled.push_back(std::move(routine));
      return;
  }
}

void Scheduler::ResumeDue(bool isEndOfFrame) {
  if (isEndOfFrame) return ResumeAtEndOfFrame();
  ResumeAll();
}

void Scheduler::ResumeAll() {
  Sweep();
  // Those started or filed anew on the way wait for the next pass.
  std::vector<std::shared_ptr<RoutineState>> due = std::exchange(polled, {});
  // Entries begun in this frame are held back until the loop ends. Seconds(0) begun at 5.0 is due
  // at 4.999999, so if pushed straight back it would come out again and the loop would not end.
  std::vector<Timed> begunNow;
  const double now = Time::Now();
  const std::int64_t frame = Time::Frame();
  while (!timed.empty() && !(now < timed.front().dueAt)) {
    std::ranges::pop_heap(timed, std::greater{}, &Timed::dueAt);
    Timed entry = std::move(timed.back());
    timed.pop_back();
    if (entry.routine->isOver || entry.routine->waits != entry.wait) continue;
    // Even a wait of nothing lasts to the next frame.
    if (entry.routine->waitingSince == frame) {
      begunNow.push_back(std::move(entry));
    } else {
      due.push_back(std::move(entry.routine));
    }
  }
  for (Timed& entry : begunNow) {
    timed.push_back(std::move(entry));
    std::ranges::push_heap(timed, std::greater{}, &Timed::dueAt);
  }
  std::ranges::sort(due, {}, &RoutineState::startOrder);
  for (std::shared_ptr<RoutineState>& routine : due) {
    // A routine that begins a new wait has raised this count and already filed itself; comparing
    // with the copy keeps it from being filed twice.
    const std::uint64_t wait = routine->waits;
    routine->ResumeIfDue(false);
    // Still in the same wait: its condition did not hold, or its time has not come.
    if (!routine->isOver && routine->waits == wait) File(std::move(routine));
  }
}

void Scheduler::Sweep() {
  // With 200 timed entries, 64 stops are too few (128 < 200) and 100 bring a sweep, which keeps
  // the full scan rare.
  if (stopped < 64 || stopped * 2 < timed.size()) return;
  stopped = 0;
  std::erase_if(timed, [](const Timed& entry) { return entry.routine->isOver; });
  std::ranges::make_heap(timed, std::greater{}, &Timed::dueAt);
}

void Scheduler::ResumeAtEndOfFrame() {
  // In the order they were started, as everywhere else. Those that wait again wait for the next frame.
  std::vector<std::shared_ptr<RoutineState>> due = std::exchange(atEndOfFrame, {});
  std::ranges::sort(due, {}, &RoutineState::startOrder);
  for (const auto& routine : due) routine->ResumeIfDue(true);
}

void Scheduler::StopAll() {
  std::vector<std::shared_ptr<RoutineState>> all = std::exchange(polled, {});
  for (Timed& entry : std::exchange(timed, {})) all.push_back(std::move(entry.routine));
  std::ranges::move(std::exchange(atEndOfFrame, {}), std::back_inserter(all));
  for (const auto& routine : all) {
    routine->Stop();
    // Cleared only after Stop, which still uses it. A state that is held elsewhere must not point
    // to a scheduler that is gone.
    routine->scheduler = nullptr;
  }
}

}  // namespace detail
}  // namespace vorrak
