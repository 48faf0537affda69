/*
 * Carries out what the service programs share: reading settings from the environment, waiting for
 * a stop signal and framing the run. Number, Flag and Secret all build on Text and throw an error
 * that names the variable; Main catches it and prints one line. Settings are read when asked for,
 * so a bad one shows up only once the serve function gets to it.
 */
#include "apps/service_program.h"

#include <fmt/format.h>

#include "engine/text.h"
#include "net/service_access.h"

namespace vorrak {

std::string Setting::Text() const {
  return EnvironmentSetting(name, fallback);
}

// Both bounds are allowed values. Text that does not parse gets the same message as a number out
// of range.
int Setting::Number(int lowest, int highest) const {
  const std::optional<int> number = ParseInt(Text());
  if (!number || *number < lowest || *number > highest) {
    throw std::runtime_error(fmt::format("{} must be a number from {} to {}", name, lowest, highest));
  }
  return *number;
}

bool Setting::Flag() const {
  const std::optional<bool> flag = ParseBool(Text());
  if (!flag) throw std::runtime_error(fmt::format("{} must be true or false", name));
  return *flag;
}

std::string Setting::Secret() const {
  constexpr size_t kShortest = 32;
  std::string secret = Text();
  // Counts bytes, and the message leaves the value out so that no secret ends up in a log.
  if (secret.size() < kShortest) {
    throw std::runtime_error(
        fmt::format("{} must be a random text of at least {} characters", name, kShortest));
  }
  return secret;
}

// A blocked signal stays pending until Wait collects it. SIGPIPE is ignored because writing to a
// connection that the other side has closed would otherwise end the process; the write now fails
// with an error instead.
StopSignals::StopSignals() {
  sigemptyset(&signals);
  for (int signal : {SIGINT, SIGTERM}) sigaddset(&signals, signal);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
}

bool StopSignals::Wait(std::chrono::milliseconds time) const {
  // Splits the time into whole seconds and nanoseconds: 1500 ms becomes 1 s and 500,000,000 ns.
  const timespec limit{time.count() / 1000, time.count() % 1000 * 1'000'000};
  // Gives the signal's number, or -1 when the time runs out. The signal is consumed, so the next
  // call waits for a new one.
  return sigtimedwait(&signals, nullptr, &limit) > 0;
}

int ServiceProgram::Main(int argc, char** argv, void (*serve)()) const {
  if (argc == 2 && argv[1] == std::string_view("--help")) {
    fmt::print("Usage: {}\n{}\n\nSettings, from the environment:\n", name, purpose);
    for (const Setting& setting : settings) {
      fmt::print("  {}={}\n      {}\n", setting.name, setting.fallback, setting.meaning);
    }
    return EXIT_SUCCESS;
  }
  try {
    if (argc > 1) throw std::runtime_error(fmt::format("unknown argument \"{}\"; see --help", argv[1]));
    serve();
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    const std::string_view message = error.what();
    // Keeps only the first line of a longer message; without a line break, find gives npos and
    // substr takes it all.
    fmt::print(stderr, "{}: {}\n", name, message.substr(0, message.find('\n')));
    return EXIT_FAILURE;
  }
}

}  // namespace vorrak
