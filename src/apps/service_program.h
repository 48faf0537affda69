// The frame of a program that takes no arguments and is set up through its environment.
#pragma once

#include <chrono>
#include <csignal>
#include <span>
#include <string>

namespace vorrak {

// One environment variable. Reading a bad value throws std::runtime_error with a line for the operator.
struct Setting {
  std::string Text() const;
  int Number(int lowest, int highest) const;
  int Port() const { return Number(0, 65535); }
  bool Flag() const;
  // Has no fallback, and must be long enough not to be guessed.
  std::string Secret() const;

  const char* name;
  const char* fallback;
  const char* meaning;
};

// Holds SIGINT and SIGTERM back until they are waited for. Make it before any thread.
class StopSignals {
 public:
  StopSignals();

  // Whether one came within that time.
  bool Wait(std::chrono::milliseconds time) const;

 private:
  sigset_t signals;
};

struct ServiceProgram {
  // Answers --help, or else runs `serve` and turns what it throws into one line and a failing exit code.
  int Main(int argc, char** argv, void (*serve)()) const;

  const char* name;
  const char* purpose;
  std::span<const Setting> settings;
};

}  // namespace vorrak
