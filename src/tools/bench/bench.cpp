#include "tools/bench/bench.h"

namespace vorrak {
namespace {

// Filled before `main`, and only read from then on.
std::map<std::string, BenchArea>& Registry() {
  static std::map<std::string, BenchArea> areas;
  return areas;
}

}  // namespace

bool RegisterBenchArea(const std::string& name, BenchArea measure) {
  return Registry().emplace(name, measure).second;
}

const std::map<std::string, BenchArea>& BenchAreas() {
  return Registry();
}

}  // namespace vorrak
