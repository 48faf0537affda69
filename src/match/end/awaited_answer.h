#pragma once

#include <memory>
#include <optional>

#include "core/waits.h"
#include "engine/event.h"

namespace vorrak {

// A backend read that a routine waits for, but not for ever: everyone's results wait with it.
template <class Data>
class AwaitedAnswer {
 public:
  static constexpr float kPatienceSeconds = 15;

  // To hand to the request.
  Callback<std::optional<Data>> Receiver(Object& owner) const {
    return {owner, [state = state](std::optional<Data> data) { *state = {true, std::move(data)}; }};
  }
  Task Arrival() const { return Arrive(state); }
  // Nothing when the read failed or has not been answered.
  const std::optional<Data>& Result() const { return state->data; }

 private:
  struct State {
    bool isAnswered = false;
    std::optional<Data> data;
  };

  static Task Arrive(std::shared_ptr<State> state) {
    co_await WaitUntilWithTimeout([state] { return state->isAnswered; }, kPatienceSeconds);
  }

  std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace vorrak
