/*
 * Turns the wave JSON of one map into plain fields, all within the constructor, so a fault that
 * throws leaves no half-read document behind. ApplyTo then copies the spawner's share of those
 * fields and can serve more than one spawner. Numbers go through WholeNumber where a bad text must
 * stop the reading, and through the lenient conversions where it becomes zero.
 */
#include "content/documents/formation_document.h"

#include "content/documents/document_values.h"
#include "match/lanes/enemy_wave_spawner.h"

namespace vorrak {
namespace {

// `place` is what a failure is reported against, since the text may be a map key or a piece of a
// list.
int WholeNumber(std::string_view text, const Value& place) {
  const std::optional<int> number = ParseInt(text);
  if (!number) place.Fail(fmt::format("\"{}\" is not a whole number", text));
  return *number;
}

int WholeNumber(const Value& value) {
  return WholeNumber(StringOf(value), value);
}

EnemyWave ReadWave(const Value& wave) {
  const std::vector<Value>& rows = ArrayOf(wave);
  if (rows.empty()) wave.Fail("a wave needs a row");
  // The first row sets the width of the wave.
  const std::size_t columns = ArrayOf(rows.front()).size();

  EnemyWave::Formation formation;
  for (const Value& row : rows) {
    if (ArrayOf(row).size() > columns) row.Fail("a row is longer than the first of its wave");
    std::vector<std::string>& cells = formation.emplace_back();
    for (const Value& cell : row.Items()) {
      const std::string& id = StringOf(cell);
      cells.push_back(id == "x" || Trim(id).empty() ? "" : id);
    }
    // Makes the rows equally long: after a first row of 5 cells, a row of 3 gets two empty ones at
    // its end.
    cells.resize(columns);
  }
  return EnemyWave(std::move(formation));
}

}  // namespace

FormationDocument::FormationDocument(const Value& json) {
  const Value& setup = ObjectAt(json, "MapSetup");
  totalWaves = ParseWaveSetupJson<int>(setup, "totalwaves");
  forwardOffset = ParseWaveSetupJson<float>(setup, "fowardoffset");
  endlessWaveStart = ParseWaveSetupJson<int>(setup, "endlesswavestart");
  randomizesEndlessWaves = ParseWaveSetupJson<bool>(setup, "randomizeendlesswaves");
  for (const std::string& wave : Split(ParseWaveSetupJson<std::string>(setup, "endlesswavelist"), ",")) {
    endlessWaves.push_back(WholeNumber(wave, setup));
  }
  for (const std::string& wave : Split(ParseWaveSetupJson<std::string>(setup, "bosswaves"), ",")) {
    // Unlike in the endless list, a text that is no number becomes 0 here instead of throwing.
    bossWaves.push_back(ChangeTypeOrDefault<int>(wave));
  }
  for (const auto& [wave, bonus] : ObjectAt(json, "WaveVariables").Members()) {
    waveVariables[WholeNumber(wave, bonus)] = {WholeNumber(bonus.At("aurumbonus")),
                                               WholeNumber(bonus.At("plasmabonus"))};
  }
  for (const Value& wave : ArrayOf(json.At("Waves"))) waves.push_back(ReadWave(wave));
}

void FormationDocument::ApplyTo(EnemyWaveSpawner& spawner) const {
  spawner.FowardRowSpawnOffset = forwardOffset;
  spawner.EndlessWaveStart = endlessWaveStart;
  spawner.WillRandomizeEndlessWaveList = randomizesEndlessWaves;
  spawner.EndlessWaveList = endlessWaves;
  spawner.bossWaves = bossWaves;
  spawner.waves = waves;
}

}  // namespace vorrak
