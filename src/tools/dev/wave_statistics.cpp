/*
 * Works out from an exported match log how long waves were fought and logs the figures. Load reads
 * the file into matchList through JSONMatchData::Read, which derives each wave's combat time from
 * the start times around it. Run then logs the totals and one wave number per frame, and sets
 * isDone on every way out. RunWaveStatistics steps a world until that flag is set and turns a
 * failed load into exit code 1.
 */
#include "tools/dev/wave_statistics.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/log.h"
#include "engine/describe.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/logging.h"
#include "tools/dev/tool_world.h"
#include "tools/tool_command.h"

namespace vorrak {
namespace {

// Every wave begins with a build phase of this many seconds.
constexpr double kBuildPhaseSeconds = 20;
// The longest match that the statistics go up to, in waves.
constexpr int kMostWaves = 22;
// Shorter waves are taken for faults of the export and left out of a wave's figures.
constexpr float kShortestCountedWaveSeconds = 1;
// Where a wave's minimum starts before any duration is seen.
constexpr float kMinimumStart = 100000;

constexpr std::string_view kWavePrefix = "match_wave_";
constexpr std::string_view kWaveSuffix = "_start_time";
constexpr std::string_view kNoTime = "not available";

double SecondsBetween(DateTime from, DateTime to) {
  return std::chrono::duration<double>(to - from).count();
}

// A text that contains the "not available" mark becomes kEarliestDate, which Read takes as no end
// time. Any other text that is not a date is an error.
DateTime ReadTime(const Value& value, std::string_view property) {
  const std::string& text = value.AsString();
  if (text.find(kNoTime) != std::string::npos) return kEarliestDate;
  if (const std::optional<DateTime> time = ParseDate(text)) return *time;
  value.Fail(fmt::format("{} is not a date and time: '{}'", property, text));
}

// Cuts the fixed parts out of a copy of the name and parses the rest: "match_wave_7_start_time"
// becomes "7_start_time", then "7". Anything left over besides the number is an error.
int ReadWaveNumber(const Value& value, std::string name) {
  for (const std::string_view part : {kWavePrefix, kWaveSuffix}) {
    if (const std::size_t at = name.find(part); at != std::string::npos) name.erase(at, part.size());
  }
  if (const std::optional<int> number = ParseInt(name)) return *number;
  value.Fail(fmt::format("'{}' is not a wave number", name));
}

}  // namespace

VORRAK_TYPE(WaveDataJSONCruncher);

void WaveDataJSONCruncher::Describe(Type<WaveDataJSONCruncher>& type) {
  type.Field("file", &WaveDataJSONCruncher::file);
}

// Waves keep the order in which the record lists them, and durations are taken between neighbours
// in that order, without sorting by number or time.
JSONMatchData JSONMatchData::Read(const Value& match) {
  if (!match.IsMap()) match.Fail("a match is a JSON object");
  JSONMatchData data;
  bool hasEnd = false;
  for (const auto& [name, value] : match.Members()) {
    if (name == "id") {
      data.id = value.IsNull() ? "" : value.IsMap() || value.IsList() ? value.ToJson() : value.AsString();
    } else if (name == "match_start_time") {
      data.startTime = ReadTime(value, name);
    } else if (name == "match_end_time") {
      data.endTime = ReadTime(value, name);
      hasEnd = data.endTime != kEarliestDate;
    } else if (name.find(kWavePrefix) != std::string::npos) {
      data.waveData.push_back(
          {.waveNumber = ReadWaveNumber(value, name), .startTime = ReadTime(value, name)});
    }
  }
  // A match without an end is closed one build phase after its last wave began. If that wave began
  // at 300 s, the end becomes 320 s and its combat time 320 - 300 - 20 = 0, which LogWave takes as
  // not fought.
  if (!hasEnd && data.HasStarted() && !data.waveData.empty()) {
    data.anomalousMatchEnd = true;
    data.endTime = data.waveData.back().startTime + std::chrono::duration_cast<DateTime::duration>(
                                                        std::chrono::duration<double>(kBuildPhaseSeconds));
  }
  // A wave lasts until the next one starts, and the last until the match ends, less the build
  // phase. Waves starting at 0 s and 65 s in a match that ends at 100 s give 45 and 15 seconds of
  // combat.
  for (std::size_t i = 0; i < data.waveData.size(); ++i) {
    const DateTime next = i + 1 < data.waveData.size() ? data.waveData[i + 1].startTime : data.endTime;
    data.waveData[i].combatDuration =
        static_cast<float>(SecondsBetween(data.waveData[i].startTime, next) - kBuildPhaseSeconds);
  }
  return data;
}

double JSONMatchData::MatchDuration() const {
  return SecondsBetween(startTime, endTime);
}

// Needs at least one wave, as it divides by their count; Load keeps matches without waves out of
// matchList. A match of 100 s with 2 waves gives (100 - 40) / 2 = 30.
double JSONMatchData::AverageWaveDuration() const {
  return (MatchDuration() - WaveCount() * kBuildPhaseSeconds) / WaveCount();
}

// Returns 0 for a wave that the match never reached, which both filters in LogWave rely on to pass
// over it.
float JSONMatchData::WaveDuration(int waveNumber) const {
  const auto wave = std::ranges::find(waveData, waveNumber, &JSONWaveData::waveNumber);
  return wave == waveData.end() ? 0 : wave->combatDuration;
}

void WaveDataJSONCruncher::Start() {
  StartRoutine(Run());
}

Task WaveDataJSONCruncher::Run() {
  co_await NextFrame();
  int unstartedCount = 0;
  try {
    unstartedCount = Load();
  } catch (const std::exception& error) {
    LogError("{}", error.what());
    // Setting isDone along with the failure lets the waiting command stop at once instead of
    // running out its time.
    hasFailed = isDone = true;
    co_return;
  }
  // This also guards the divisions by the match count in LogTotals. An empty result is not a
  // failure, so the command still returns 0.
  if (matchList.empty()) {
    Log::Message("No started match with waves on record; there is nothing to average.");
    isDone = true;
    co_return;
  }
  LogTotals(unstartedCount);
  for (int waveNumber = 1; waveNumber <= kMostWaves; ++waveNumber) {
    LogWave(waveNumber);
    // No frame is awaited after the last wave, so isDone is set in the same frame as its log
    // lines.
    if (waveNumber < kMostWaves) co_await NextFrame();
  }
  isDone = true;
}

int WaveDataJSONCruncher::Load() {
  const std::optional<std::string> text = ReadWholeFile(file);
  if (!text) throw DataError(fmt::format("{}: cannot be read", file));
  const Value records = Value::ParseJson(*text, file);
  if (!records.IsList()) records.Fail("the match log is a JSON array of matches");
  int unstartedCount = 0;
  matchList.clear();
  for (const Value& record : records.Items()) {
    JSONMatchData match = JSONMatchData::Read(record);
    // Tested before the waves, so an unstarted match without waves is only counted and gives no
    // warning.
    if (!match.HasStarted()) {
      ++unstartedCount;
    } else if (match.waveData.empty()) {
      LogWarning("Match '{}' has no waves and is left out.", match.id);
    } else {
      matchList.push_back(std::move(match));
    }
  }
  return unstartedCount;
}

void WaveDataJSONCruncher::LogTotals(int unstartedCount) const {
  int totalWaves = 0;
  int anomalousCount = 0;
  double sumOfAverages = 0;
  for (const JSONMatchData& match : matchList) {
    totalWaves += match.WaveCount();
    // Each match weighs the same in the global figure, however many waves it had: a one-wave match
    // averaging 30 s and a ten-wave match averaging 60 s give 45.
    sumOfAverages += match.AverageWaveDuration();
    if (match.anomalousMatchEnd) ++anomalousCount;
  }
  const int matchCount = static_cast<int>(matchList.size());
  Log::Message(fmt::format("Total match count: {}", matchCount));
  Log::Message(fmt::format("Unstarted match count: {}", unstartedCount));
  Log::Message(fmt::format("Anomalous match end count: {}", anomalousCount));
  Log::Message(fmt::format("Average wave count per match: {}", totalWaves / matchCount));
  Log::Message(fmt::format("Average global wave duration: {}", sumOfAverages / matchCount));
}

void WaveDataJSONCruncher::LogWave(int waveNumber) const {
  // A match counts for its length only when its last wave was fought.
  const auto lasted = std::ranges::count_if(matchList, [&](const JSONMatchData& match) {
    // The last wave must have combat time, so a five-wave match with a made-up end doesn't count
    // as lasting 5 waves, though its earlier waves still enter their own figures.
    return match.WaveCount() == waveNumber && match.WaveDuration(waveNumber) > 0;
  });
  if (lasted == 0) {
    Log::Message(fmt::format("No valid matches on record lasting {} waves.", waveNumber));
    return;
  }
  int count = 0;
  float sum = 0;
  float maximum = 0;
  float minimum = kMinimumStart;
  // Minimum, maximum and average come from every match that fought this wave, not just those that
  // ended with it. With matches of 3, 4 and 5 waves, wave 3 can draw on all three while the logged
  // match count is 1.
  for (const JSONMatchData& match : matchList) {
    const float duration = match.WaveDuration(waveNumber);
    if (duration <= kShortestCountedWaveSeconds) continue;
    ++count;
    sum += duration;
    maximum = std::max(maximum, duration);
    minimum = std::min(minimum, duration);
  }
  Log::Message(fmt::format("For Wave {}, min = {}| max = {}", waveNumber, minimum, maximum));
  Log::Message(fmt::format("Matches with {} waves: {} (Average Duration: {})", waveNumber, lasted,
                           sum / static_cast<float>(count)));
}

namespace {

// Ample for the longest of the statistics, which log one wave number a frame.
constexpr double kWaveStatisticsSeconds = 10;

int RunWaveStatistics(const std::vector<std::string>& arguments) {
  if (arguments.size() > 1) throw std::invalid_argument("name at most one match log");
  ToolWorld world;
  GameObject& host = GameObject::Create("Wave Statistics");
  auto& cruncher = host.AddComponent<WaveDataJSONCruncher>();
  if (!arguments.empty()) cruncher.file = arguments[0];
  // The file is chosen before the object is activated, so the routine that Start launches finds
  // the right name.
  host.SetActive(true);
  if (!world.StepUntil([&] { return cruncher.IsDone(); }, kWaveStatisticsSeconds)) {
    throw std::runtime_error("the statistics did not finish");
  }
  return cruncher.HasFailed() ? 1 : 0;
}

VORRAK_TOOL({"wave-stats", "[waves_info.json]",
             "Logs how long the matches of an exported match log and each of their waves lasted",
             &RunWaveStatistics});

}  // namespace
}  // namespace vorrak
