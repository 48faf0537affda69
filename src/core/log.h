#pragma once

#include <fmt/format.h>

#include <exception>
#include <string_view>
#include <utility>

#include "engine/logging.h"

namespace vorrak {

class Object;

// The game's log, which is silent in release builds for phones. A line that must appear in every build
// goes to LogInfo, LogWarning or LogError instead.
class Log {
 public:
  struct Switches {
    bool printDebugs = true;
    // Prints in every build, whatever `printDebugs` says.
    bool force = false;
  };

  static Switches& Settings();
  static bool IsDisabledPlatform();
  static bool CanPrint();

  static void Message(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }

  template <class... Args>
  static void Message(fmt::format_string<Args...> format, Args&&... args) {
    if (CanPrint()) LogInfo(format, std::forward<Args>(args)...);
  }
  template <class... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    if (CanPrint()) LogWarning(format, std::forward<Args>(args)...);
  }
  template <class... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    if (CanPrint()) LogError(format, std::forward<Args>(args)...);
  }

  // The same, about `context`: the engine log is told which object the line concerns.
  template <class... Args>
  static void Message(const Object& context, fmt::format_string<Args...> format, Args&&... args) {
    if (CanPrint()) WriteLogAbout(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...), context);
  }
  template <class... Args>
  static void Warning(const Object& context, fmt::format_string<Args...> format, Args&&... args) {
    if (CanPrint())
      WriteLogAbout(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...), context);
  }
  template <class... Args>
  static void Error(const Object& context, fmt::format_string<Args...> format, Args&&... args) {
    if (CanPrint()) WriteLogAbout(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...), context);
  }

  // C++ exceptions carry no stack trace here, so the entry is the exception's message.
  static void Exception(const std::exception& error) { Write(LogLevel::Error, error.what()); }
  // One line that lists the object's described fields.
  static void Dump(const Object& object);

 private:
  static void Write(LogLevel level, std::string_view line);
};

}  // namespace vorrak
