/*
 * Keeps the tables of named measurements and servers, and reads a process's peak memory from
 * Linux's /proc.
 */
#include "tools/bench/bench.h"

#include <fstream>
#include <stdexcept>

namespace vorrak {
namespace {

// Filled before `main`, and only read from then on.
std::map<std::string, BenchArea>& Registry() {
  // Built on the first call, so a registration from another file's static initialiser works
  // whatever order the files initialise in.
  static std::map<std::string, BenchArea> areas;
  return areas;
}

std::map<std::string, BenchServer>& ServerRegistry() {
  static std::map<std::string, BenchServer> servers;
  return servers;
}

}  // namespace

bool RegisterBenchServer(const std::string& name, BenchServer serve) {
  // A name already taken keeps its first entry, and the result is false.
  return ServerRegistry().emplace(name, serve).second;
}

const std::map<std::string, BenchServer>& BenchServers() {
  return ServerRegistry();
}

bool RegisterBenchArea(const std::string& name, BenchArea measure) {
  return Registry().emplace(name, measure).second;
}

const std::map<std::string, BenchArea>& BenchAreas() {
  return Registry();
}

double PeakMegabytes(int processId) {
  std::ifstream status("/proc/" + std::to_string(processId) + "/status");
  for (std::string word; status >> word && word != "VmHWM:";) {
  }
  // Without the field the stream has already failed, so the read below throws. 20480 kB gives 20.
  double kilobytes = 0;
  if (!(status >> kilobytes)) throw std::runtime_error("the measured process has ended");
  return kilobytes / 1024;
}

}  // namespace vorrak
