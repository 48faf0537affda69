// The inside of routines. Game code needs only task.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/task.h"

namespace vorrak::detail {

struct RoutineState {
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
  bool isDelayedCall = false;
  bool isExecuting = false;
  bool isOver = false;
};

// Resumes a world's routines in the order in which they were started.
class Scheduler {
 public:
  ~Scheduler();

  void Add(std::shared_ptr<RoutineState> routine) { routines.push_back(std::move(routine)); }
  void ResumeDue(bool isEndOfFrame);
  void StopAll();

 private:
  std::vector<std::shared_ptr<RoutineState>> routines;
};

}  // namespace vorrak::detail
