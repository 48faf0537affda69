#pragma once

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace vorrak {

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel level, std::string_view line)>;

// Writes to the current world's sink, or to the standard error stream without one.
void WriteLog(LogLevel level, std::string_view line);
// A sink that appends to a file. Throws when the file cannot be opened.
LogSink FileLogSink(const std::string& path);

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  WriteLog(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

// Runs one hook or handler. If it throws, the error is logged and the caller goes on.
template <class Work>
void Guarded(std::string_view what, Work&& work) {
  try {
    work();
  } catch (const std::exception& error) {
    LogError("{} failed: {}", what, error.what());
  }
}

}  // namespace vorrak
