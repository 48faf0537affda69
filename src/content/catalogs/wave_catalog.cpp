/*
 * Keeps the bonuses by wave number, reports on them once at construction and answers lookups with
 * a copy.
 */
#include "content/catalogs/wave_catalog.h"

#include "core/log.h"

namespace vorrak {

WaveCatalog::WaveCatalog(int totalWaves, std::map<int, WaveVariables> waveVariables)
    : totalWaves(totalWaves), waveVariables(std::move(waveVariables)) {
  // Must run in the body, after the map has been moved into the member. The parameter of the same
  // name is already moved from here.
  VerifyData();
}

WaveCatalog::WaveVariables WaveCatalog::operator[](int wave) const {
  // find leaves the map as it is, so asking for an unknown wave adds no entry.
  if (const auto found = waveVariables.find(wave); found != waveVariables.end()) return found->second;
  Log::Error("No data for wave {}", wave);
  return {};
}

void WaveCatalog::VerifyData() const {
  // Only the number of entries is compared, not their keys: waves 1, 2 and 4 with a total of 3
  // pass. A total of 0 is warned about even when the map is empty too.
  if (totalWaves == 0 || std::ssize(waveVariables) != totalWaves) {
    return Log::Warning(
        "Possible data errors in WaveVariables.Check the Wave Formation Sheet\n\ttotalWaves: {}\n"
        "\twaves counted: {}",
        totalWaves, waveVariables.size());
  }
  std::string report = fmt::format("WaveCatalog loaded successfully.\n\ttotalWaves: {}", totalWaves);
  for (const auto& [wave, bonus] : waveVariables) {
    report += fmt::format("\nWave {}\n\tAurum Bonus: {}\n\tPlasma Bonus: {}", wave, bonus.aurumBonus,
                          bonus.plasmaBonus);
  }
  Log::Message(report);
}

}  // namespace vorrak
