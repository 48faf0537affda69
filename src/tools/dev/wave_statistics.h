#pragma once

#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/task.h"

namespace vorrak {

class Value;

// One wave of an exported match record.
struct JSONWaveData {
  int waveNumber = 0;
  DateTime startTime = kEarliestDate;
  // Seconds from the wave's start to the next one's, less the build phase.
  float combatDuration = 0;
};

// One exported match record. A time the export did not have is `kEarliestDate`.
struct JSONMatchData {
  // Throws DataError on a time or a wave number that cannot be read.
  static JSONMatchData Read(const Value& match);

  bool HasStarted() const { return startTime != kEarliestDate; }
  int WaveCount() const { return static_cast<int>(waveData.size()); }
  // Seconds.
  double MatchDuration() const;
  // Seconds of combat per wave, the build phases left out. Only for a match with waves.
  double AverageWaveDuration() const;
  // The first record numbered `waveNumber`, or 0 without one.
  float WaveDuration(int waveNumber) const;

  std::string id;
  DateTime startTime = kEarliestDate;
  DateTime endTime = kEarliestDate;
  // In the order of the record.
  std::vector<JSONWaveData> waveData;
  // The record has no end: the match is taken to have ended a build phase after its last wave began.
  bool anomalousMatchEnd = false;
};

// Reads a file of exported match records and logs how long matches and their waves lasted, one wave
// number a frame.
class WaveDataJSONCruncher : public Component {
 public:
  static void Describe(Type<WaveDataJSONCruncher>& type);

  bool IsDone() const { return isDone; }
  // The file could not be read; the log says why.
  bool HasFailed() const { return hasFailed; }

  std::string file = "waves_info.json";
  // The started matches that have waves.
  std::vector<JSONMatchData> matchList;

 private:
  void Start() override;
  Task Run();
  // Fills `matchList`. Returns the number of matches that never started.
  int Load();
  void LogTotals(int unstartedCount) const;
  void LogWave(int waveNumber) const;

  bool isDone = false;
  bool hasFailed = false;
};

}  // namespace vorrak
