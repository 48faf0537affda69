/*
 * Sends log lines to the current world's sink, or to stderr when there is no world or it has no
 * sink. FileLogSink makes a sink that shares its line format with the stderr path.
 */
#include "engine/logging.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "engine/world.h"

namespace vorrak {
namespace {

void WriteLine(std::FILE* file, LogLevel level, std::string_view line) {
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  // A string_view need not end in a null, hence the explicit length. The flush keeps written lines
  // if the program dies.
  std::fprintf(file, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
  std::fflush(file);
}

}  // namespace

void WriteLog(LogLevel level, std::string_view line) {
  const World* world = World::CurrentIfAny();
  if (world && world->options.log) {
    world->options.log(level, line);
  } else {
    WriteLine(stderr, level, line);
  }
}

void WriteLogAbout(LogLevel level, std::string_view line, const Object& context) {
  WriteLog(level, line);
  const World* world = World::CurrentIfAny();
  if (world && world->options.logContext) world->options.logContext(line, context);
}

LogSink FileLogSink(const std::string& path) {
  std::FILE* opened = std::fopen(path.c_str(), "ae");
  if (!opened) throw std::system_error(errno, std::generic_category(), "cannot open the log file " + path);
  // std::function must be copyable, so its copies share the file, and the last one closes it.
  std::shared_ptr<std::FILE> file(opened, [](std::FILE* closing) { std::fclose(closing); });
  return [file](LogLevel level, std::string_view line) { WriteLine(file.get(), level, line); };
}

}  // namespace vorrak
