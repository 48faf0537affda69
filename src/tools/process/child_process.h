#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/temp_folder.h"

namespace vorrak {

// Tries `done` every few milliseconds of the machine's clock. Whether it came true in time.
[[nodiscard]] bool PollUntil(const std::function<bool()>& done, double seconds = 60);

// One of the project's programs, really running. It is killed at the latest with this object or this process.
class ChildProcess {
 public:
  // Where the build puts that program: beside this one.
  static std::filesystem::path PathOf(const std::string& program);

  ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
               const std::map<std::string, std::string>& environment);
  ~ChildProcess();

  // Both of its output streams, so far.
  std::string Output() const;
  // Waits for a line that contains `start`, and gives what follows that. Throws when none comes.
  std::string AwaitLine(const std::string& start) const;

  int Id() const { return id; }
  // Returns once a stop has taken effect.
  void Signal(int signal) const;
  // The exit code, or 128 plus the signal that ended it.
  int AwaitExit();

 private:
  static constexpr double kStopSeconds = 5;

  bool IsStopped() const;

  TempFolder folder;
  int id = 0;
  std::optional<int> exitCode;
};

}  // namespace vorrak
