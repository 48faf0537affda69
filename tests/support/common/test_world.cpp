/*
 * Steps a world in fixed frames and turns error lines that nobody expected into test failures. The
 * log sink writes each line into a record, TakeError strikes out the errors that a test expects,
 * and the record's destructor reports the rest. Both the world and its sink hold the record, so
 * the report comes when the last of them lets go.
 */
#include "support/common/test_world.h"

#include <algorithm>
#include <cstdlib>

namespace vorrak {

LoggedWorld::LoggedWorld(WorldOptions worldOptions) : World(std::move(worldOptions)) {
  // A seed or date from the caller is kept; the fixed ones make the other runs repeatable.
  if (!options.seed) options.seed = 1;
  if (!options.startDate) options.startDate = ParseDate("2030-03-12 12:00:00Z");
  options.log = [record = record, echoes = std::getenv("VORRAK_TEST_LOG") != nullptr](LogLevel level,
                                                                                      std::string_view line) {
    if (echoes) fmt::print(stderr, "{}\n", line);
    record->lines.emplace_back(line);
    // Units announce every passive that they cast as an error line, and that one is expected.
    if (level == LogLevel::Error && !line.starts_with("A passive was cast "))
      record->errors.emplace_back(line);
  };
}

LoggedWorld::Record::~Record() {
  constexpr std::size_t kMostShown = 10;
  if (errors.size() > kMostShown) errors.resize(kMostShown);
  for (const std::string& error : errors) ADD_FAILURE() << "Unexpected error line: " << error;
}

void LoggedWorld::StepFrames(int count) {
  while (count-- > 0) Step(kFrame);
}

void LoggedWorld::StepSeconds(double seconds) {
  // Rounds to whole frames: 0.5 seconds are 15 frames, 0.02 seconds are one, and 0.01 seconds are
  // none.
  StepFrames(RoundHalfAway(seconds / kFrame));
}

bool LoggedWorld::StepUntil(const std::function<bool()>& done, double seconds) {
  Scope scope(*this);
  // `done` is asked before the first step and again after the last, so 10 seconds allow 300 steps
  // and 301 checks.
  for (int left = RoundHalfAway(seconds / kFrame); !done(); --left) {
    if (left == 0) return false;
    Step(kFrame);
  }
  return true;
}

GameObject& LoggedWorld::Build(std::string_view yaml) {
  Scope scope(*this);
  return Instantiate(Value::ParseYaml(yaml, "test"));
}

bool LoggedWorld::TakeError(std::string_view part) {
  // Strikes out every matching line, so one call covers an error that was logged repeatedly.
  return std::erase_if(record->errors, [&](const std::string& line) { return Contains(line, part); }) > 0;
}

bool LoggedWorld::HasLogged(std::string_view part) const {
  return std::ranges::any_of(record->lines, [&](const std::string& line) { return Contains(line, part); });
}

bool HasSceneRoot(std::string_view name) {
  return std::ranges::any_of(Scenes::Roots(), [name](const auto& root) { return root->Name() == name; });
}

}  // namespace vorrak
