// The benchmark program's areas. Each registers itself from its own file:
//
//   Figures MeasureLobby() { return {{"users_held", held}, {"rss_mb", megabytes}}; }
//   VORRAK_BENCH_AREA("lobby", MeasureLobby);
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#define VORRAK_BENCH_AREA(name, measure) \
  [[maybe_unused]] static const bool kIsBenchAreaRegistered = ::vorrak::RegisterBenchArea(name, measure)

namespace vorrak {

struct Figure {
  std::string name;  // without the area's
  double value = 0;
};
using Figures = std::vector<Figure>;

// Throws when it cannot measure.
using BenchArea = Figures (*)();

bool RegisterBenchArea(const std::string& name, BenchArea measure);
const std::map<std::string, BenchArea>& BenchAreas();

// A server that an area measures in a fresh process of this program, `vorrak-bench --serve NAME`, so that
// nothing which this process holds from the areas before it counts as the server's memory. It runs until
// it is stopped.
using BenchServer = void (*)();
bool RegisterBenchServer(const std::string& name, BenchServer serve);
const std::map<std::string, BenchServer>& BenchServers();

// The most memory that the process has held. Throws when it has ended.
double PeakMegabytes(int processId);

// The machine's time since it was made.
class Stopwatch {
 public:
  double Seconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

 private:
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

}  // namespace vorrak
