/*
 * Measures chosen areas of the program and keeps their figures in one JSON file. Run checks the
 * names, then has each area measured and passes its figures to Report, which prints them and
 * merges them into the file. With --serve and a name, it runs one of the benchmark servers
 * instead.
 */
#include <fmt/format.h>

#include <cmath>

#include "apps/failure_line.h"
#include "engine/data/value.h"
#include "engine/files.h"
#include "engine/text.h"
#include "tools/bench/bench.h"

namespace vorrak {
namespace {

// The figures of other areas stay as their last run left them.
void Report(const std::string& area, const Figures& figures, const std::filesystem::path& file) {
  // A file that cannot be read counts as an empty object, so the first run needs no preparation.
  Value all = Value::ParseJson(ReadWholeFile(file).value_or("{}"), file.string());
  // The dot belongs to the prefix: without it, measuring an area "net" would also drop the figures
  // of one called "network".
  std::erase_if(all.Members(),
                [&](const Value::Member& member) { return member.key.starts_with(area + "."); });
  for (const Figure& figure : figures) {
    const std::string name = area + "." + figure.name;
    fmt::print("{:<36}{:>12.2f}\n", name, figure.value);
    // Keeps three decimals in the file: 1.23456 becomes 1235 / 1000, or 1.235.
    all.Set(name, std::round(figure.value * 1000) / 1000);
  }
  WriteFileAtomically(file, all.ToJson() + "\n");
}

void Run(std::vector<std::string> chosen) {
  if (chosen.size() == 2 && chosen[0] == "--serve") {
    const auto server = BenchServers().find(chosen[1]);
    if (server == BenchServers().end())
      throw std::runtime_error(fmt::format("no server \"{}\" to serve", chosen[1]));
    return server->second();
  }
  std::vector<std::string> known;
  for (const auto& [name, measure] : BenchAreas()) known.push_back(name);
  if (std::ranges::count(chosen, "--help") > 0) {
    return fmt::print(
        "Usage: vorrak-bench [{}]...\nMeasures those areas, or all, and merges the figures into "
        "bench.json in the build folder.\n",
        Join(known, "|"));
  }
  // All names are checked before anything is measured, so a typo in the last one does not waste
  // the runs before it.
  for (const std::string& area : chosen) {
    if (!BenchAreas().contains(area))
      throw std::runtime_error(fmt::format("no area \"{}\"; see --help", area));
  }
  // Goes up two folders from the program: build/bin/vorrak-bench writes build/bench.json, whatever
  // the current folder is.
  const auto file = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bench.json";
  // The file is rewritten after each area, so a later failure leaves the earlier figures in place.
  for (const std::string& area : chosen.empty() ? known : chosen) Report(area, BenchAreas().at(area)(), file);
}

}  // namespace
}  // namespace vorrak

int main(int argc, char** argv) {
  return vorrak::RunOrReportFailure("vorrak-bench", [&] {
    vorrak::Run({argv + 1, argv + argc});
    return EXIT_SUCCESS;
  });
}
