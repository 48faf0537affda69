#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"

namespace vorrak {

// A seeded world on a virtual calendar that records its log. An error line that the test did not
// take fails it. Set VORRAK_TEST_LOG=1 to see every line.
class LoggedWorld : public World {
 public:
  static constexpr double kFrame = 1.0 / 30;

  explicit LoggedWorld(WorldOptions options = {});

  void StepFrames(int count = 1);
  void StepSeconds(double seconds);
  // Whether `done` came true within that many seconds.
  [[nodiscard]] bool StepUntil(const std::function<bool()>& done, double seconds = 10);

  // Builds one object from YAML in this world.
  GameObject& Build(std::string_view yaml);

  // Whether an error line with that text was logged. Such lines no longer fail the test.
  [[nodiscard]] bool TakeError(std::string_view part);
  bool HasLogged(std::string_view part) const;
  const std::vector<std::string>& Lines() const { return record->lines; }

 private:
  struct Record {
    ~Record();

    std::vector<std::string> lines;
    std::vector<std::string> errors;
  };

  // Shared with the sink, so that errors while the world is torn down count too.
  std::shared_ptr<Record> record = std::make_shared<Record>();
};

// The world of a test that has only one: it is the current world for as long as it lasts.
// With several, use LoggedWorld and World::Scope.
class TestWorld : public LoggedWorld {
 public:
  explicit TestWorld(WorldOptions options = {}) : LoggedWorld(std::move(options)) {}

 private:
  Scope scope{*this};
};

// Whether a scene with a root object of that name is loaded in the current world.
bool HasSceneRoot(std::string_view name);

// Removes and gives the oldest of the requests that a stand-in holds. Throws when none is waiting.
template <class Pending>
Pending TakeOldest(std::vector<Pending>& pending) {
  if (pending.empty()) throw std::logic_error("nothing was asked");
  Pending oldest = std::move(pending.front());
  pending.erase(pending.begin());
  return oldest;
}

MATCHER_P2(IsNear, expected, tolerance, "") {
  *result_listener << "is (" << arg.x << ", " << arg.y << ", " << arg.z << ")";
  return glm::distance(arg, expected) <= tolerance;
}

}  // namespace vorrak
