#pragma once

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace vorrak {

class Object;

enum class LogLevel { Info, Warning, Error };

using LogSink = std::function<void(LogLevel level, std::string_view line)>;
// Hears which object a line is about, where its writer names one; the line itself goes to the sink as ever.
using LogContextSink = std::function<void(std::string_view line, const Object& context)>;

// Writes to the current world's sink, or to the standard error stream without one.
void WriteLog(LogLevel level, std::string_view line);
// The same line, and the object that it is about for the world's context sink.
void WriteLogAbout(LogLevel level, std::string_view line, const Object& context);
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
