// Routines: coroutines that wait for frames, time or conditions. See Object::StartRoutine.
//
// A routine outlives the call that started it, so it takes its parameters by value and keeps
// handles, not references, across a wait.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace vorrak {

namespace detail {
struct RoutineState;
}

// The return type of a routine. It does nothing until it is started or awaited by another routine.
class [[nodiscard]] Task {
 public:
  struct promise_type;
  using Frame = std::coroutine_handle<promise_type>;

  struct ResumeCaller {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Frame frame) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    Task get_return_object() { return Task(Frame::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    ResumeCaller final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    detail::RoutineState* routine = nullptr;
    std::coroutine_handle<> caller;
    std::exception_ptr error;
  };

  Task() = default;
  Task(Task&& other) noexcept : frame(std::exchange(other.frame, nullptr)) {}
  Task& operator=(Task&& other) noexcept;
  ~Task();

  bool await_ready() const { return !frame; }
  std::coroutine_handle<> await_suspend(Frame caller);
  void await_resume() const;

 private:
  friend struct detail::RoutineState;
  explicit Task(Frame frame) : frame(frame) {}

  Frame frame;
};

// What a routine waits for. Made by the functions below.
struct [[nodiscard]] Wait {
  enum class Kind { GameTime, RealTime, EndOfFrame, Condition };

  bool await_ready() const { return kind == Kind::Condition && condition(); }
  void await_suspend(Task::Frame frame);
  void await_resume() const {}

  Kind kind = Kind::GameTime;
  double seconds = 0;
  std::function<bool()> condition;
};

Wait NextFrame();
// Later in this frame, after the late update; from there, the end of the next frame.
Wait EndOfFrame();
// Game seconds. Even a wait of 0 resumes in the next frame.
Wait Seconds(double seconds);
Wait RealSeconds(double seconds);
// Tests at once, and then once a frame.
Wait Until(std::function<bool()> condition);

// A started routine. Dropping this does not stop it. Awaiting it waits for its end.
class Routine {
 public:
  Routine() = default;
  explicit Routine(std::weak_ptr<detail::RoutineState> state) : state(std::move(state)) {}

  bool IsRunning() const;
  // A routine that stops itself runs on to its next wait.
  void Stop();
  Wait operator co_await() const;

 private:
  std::weak_ptr<detail::RoutineState> state;
};

}  // namespace vorrak
