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
  bool isDelayedCall = false;
  bool isExecuting = false;
  bool isOver = false;
};

// Resumes a world's routines in the order in which they were started.
class Scheduler {
 public:
  ~Scheduler();

  void Add(std::shared_ptr<RoutineState> routine);
  void ResumeDue(bool isEndOfFrame);
  void StopAll();
  // For the end of this frame's pass, or of the next frame's once that pass has begun.
  void AwaitEndOfFrame(RoutineState& routine) { atEndOfFrame.push_back(routine.shared_from_this()); }

 private:
  // The pass over all of them also lets go of the ended ones; the end of the frame visits only its own.
  void ResumeAll();
  void ResumeAtEndOfFrame();

  std::vector<std::shared_ptr<RoutineState>> routines;
  std::vector<std::shared_ptr<RoutineState>> atEndOfFrame;
  std::uint64_t started = 0;
};

}  // namespace vorrak::detail
