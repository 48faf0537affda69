// What a program's main does with an error that reaches it: one line, named for the program, on standard
// error, and a failing exit code.
#pragma once

#include <fmt/format.h>

#include <cstdlib>
#include <exception>

namespace vorrak {

// Runs `run`, which gives the exit code, unless it throws.
template <class Run>
int RunOrReportFailure(const char* program, Run&& run) {
  try {
    return run();
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", program, error.what());
    return EXIT_FAILURE;
  }
}

}  // namespace vorrak
