// The inside of routines. Game code needs only task.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/task.h"

namespace vorrak::detail {

class Scheduler;

struct RoutineState : std::enable_shared_from_this<RoutineState> {
  explicit RoutineState(Task started);

  // Runs on to the next wait, if the present one is over.
  void ResumeIfDue(bool isEndOfFrame);
  void Resume();
  void Stop();

  Task task;
  // The innermost of the nested coroutines.
  std::coroutine_handle<> waiting;
  Wait wait;
  double dueAt = 0;
  std::int64_t waitingSince = 0;
  std::string name;
  // Set once it is added to one.
  Scheduler* scheduler = nullptr;
  std::uint64_t startOrder = 0;
  // Counts the waits begun, so that the scheduler can tell a filing of an earlier wait from the present one.
  std::uint64_t waits = 0;
  bool isDelayedCall = false;
  bool isExecuting = false;
  bool isOver = false;
};

// Resumes a world's routines in the order in which they were started. A routine is filed by what it waits
// for, so that a frame looks only at those whose time has come and at those that must test a condition:
// one that waits for game time costs nothing until then.
class Scheduler {
 public:
  ~Scheduler();

  void Add(std::shared_ptr<RoutineState> routine);
  void ResumeDue(bool isEndOfFrame);
  void StopAll();
  // As the routine begins a wait.
  void File(RoutineState& routine);
  void File(std::shared_ptr<RoutineState> routine);
  void NoteStopped() { ++stopped; }

 private:
  struct Timed {
    double dueAt;
    std::uint64_t wait;
    std::shared_ptr<RoutineState> routine;
  };

  void ResumeAll();
  void ResumeAtEndOfFrame();
  // Lets go of the ended routines that wait among the timed ones, once they are many.
  void Sweep();

  // A heap, the soonest on top.
  std::vector<Timed> timed;
  // Conditions and real-time waits, tested every frame.
  std::vector<std::shared_ptr<RoutineState>> polled;
  // For the end of this frame's pass, or of the next frame's once that pass has begun.
  std::vector<std::shared_ptr<RoutineState>> atEndOfFrame;
  std::uint64_t started = 0;
  std::size_t stopped = 0;
};

}  // namespace vorrak::detail
