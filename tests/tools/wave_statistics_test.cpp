/*
 * Feeds small match logs to the `wave-stats` command and checks the summary or the error it
 * prints. `Crunch` writes a log to a temporary file and runs the tool on it, so the tests cover
 * reading the file as well as the arithmetic. A wave lasts from its start to the next start in the
 * record, or to the match end, and its first 20 seconds are taken off as the build phase. The
 * expected figures below all follow from that.
 */
#include "tools/dev/wave_statistics.h"

#include "engine/files.h"
#include "engine/temp_folder.h"
#include "run_tool.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

using testing::HasSubstr;
using testing::Not;

class WaveStatistics : public testing::Test {
 protected:
  // The same path is rewritten on each call, so a test can try several logs in a row without one
  // seeing the entries of another.
  ToolRun Crunch(std::string_view json) {
    WriteFileAtomically(file, json);
    return RunToolCommand({"wave-stats", file.string()});
  }

  TempFolder folder;
  // Initialised from `folder`, so it must stay declared after it.
  std::filesystem::path file = folder / "waves_info.json";
};

// Two matches of two waves and one of three that never ended; one never started.
constexpr std::string_view kLog = R"([
  {"id": 1, "match_start_time": "2026-05-01 10:00:00Z", "match_wave_1_start_time": "2026-05-01 10:00:00Z",
   "match_wave_2_start_time": "2026-05-01 10:01:00Z", "match_end_time": "2026-05-01 10:02:30Z"},
  {"id": 2, "match_start_time": "2026-05-01 11:00:00Z", "match_wave_1_start_time": "2026-05-01 11:00:00Z",
   "match_wave_2_start_time": "2026-05-01 11:01:40Z", "match_end_time": "2026-05-01 11:03:00Z"},
  {"id": 3, "match_start_time": "2026-05-01 12:00:00Z", "match_wave_1_start_time": "2026-05-01 12:00:00Z",
   "match_wave_2_start_time": "2026-05-01 12:00:20.5Z", "match_wave_3_start_time": "2026-05-01 12:01:00Z",
   "match_end_time": "not available"},
  {"id": 4, "match_start_time": "not available", "match_wave_1_start_time": "2026-05-01 13:00:00Z",
   "match_end_time": "2026-05-01 13:05:00Z"}
])";

// The counts show how the matches are sorted. Match 4 has no start time and is left out of the
// total of 3. Match 3 has no end time, so it counts as anomalous but still adds to the averages.
// The average wave count, (2 + 2 + 3) / 3, is printed as the whole number 2.
TEST_F(WaveStatistics, SummarisesMatchesAndEachWaveNumber) {
  const ToolRun run = Crunch(kLog);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // Match 1: waves of 40 and 70 s of combat, 55 on average. Match 2: 80 and 60, 70 on average. Match 3
  // ends a build phase after its last wave began: 0.5, 19.5 and 0 s, so (80 - 60) / 3 on average, and
  // its last wave was never fought.
  EXPECT_THAT(run.output, HasSubstr("Total match count: 3\n"
                                    "Unstarted match count: 1\n"
                                    "Anomalous match end count: 1\n"
                                    "Average wave count per match: 2\n"));
  // This is a mean of match means, about 43.89. Averaging the seven waves directly would give 270
  // / 7, about 38.57, so a long match weighs no more than a short one.
  const double average = (55.0 + 70.0 + 20.0 / 3) / 3;
  // Wave 2 lasted 70, 60 and 19.5 seconds in matches 1 to 3, and their mean is the 49.833332
  // expected below. The count beside it is 2 because only matches 1 and 2 ended after two waves.
  // Match 3 has three waves but no valid end, so wave 3 has no valid match.
  EXPECT_THAT(run.output, HasSubstr(fmt::format("Average global wave duration: {}\n", average)));
  // Match 3's wave of 19.5 s counts for wave 2, though that was not its last.
  EXPECT_THAT(run.output, HasSubstr("No valid matches on record lasting 1 waves.\n"
                                    "For Wave 2, min = 19.5| max = 70\n"
                                    "Matches with 2 waves: 2 (Average Duration: 49.833332)\n"
                                    "No valid matches on record lasting 3 waves.\n"));
  // The listing runs on past the longest match in the log and stops at 22 waves.
  EXPECT_THAT(run.output, HasSubstr("No valid matches on record lasting 22 waves.\n"));
  EXPECT_THAT(run.output, Not(HasSubstr("lasting 23")));
}

// The key order in the record decides, not the wave number. Wave 3 starts at 10:01 and the next
// entry, wave 2, at 10:03, which makes 120 - 20 = 100 seconds. Sorting by number would give wave 3
// a different neighbour. The times here carry no trailing Z and are accepted too.
TEST_F(WaveStatistics, TakesWavesInTheOrderOfTheRecord) {
  const ToolRun run = Crunch(R"([{"id": "x", "match_start_time": "2026-05-01 10:00:00",
    "match_wave_1_start_time": "2026-05-01 10:00:00", "match_wave_3_start_time": "2026-05-01 10:01:00",
    "match_wave_2_start_time": "2026-05-01 10:03:00", "match_end_time": "2026-05-01 10:04:00"}])");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // Wave 3 lasts until wave 2 begins.
  EXPECT_THAT(run.output, HasSubstr("For Wave 3, min = 100| max = 100\n"
                                    "Matches with 3 waves: 1 (Average Duration: 100)\n"));
}

TEST_F(WaveStatistics, ReportsALogWithNothingToAverage) {
  // Three ways to have nothing to divide by: no matches, a match that never started, and one that
  // started but records no wave. None of them is an error, so the exit code stays 0 and no average
  // is printed.
  for (const std::string_view log :
       {R"([])", R"([{"id": 1, "match_start_time": "not available"}])",
        R"([{"id": 1, "match_start_time": "2026-05-01 10:00:00Z", "match_end_time": "not available"}])"}) {
    const ToolRun run = Crunch(log);
    EXPECT_EQ(run.exitCode, 0) << log;
    EXPECT_THAT(run.output, HasSubstr("No started match with waves on record")) << log;
    EXPECT_THAT(run.output, Not(HasSubstr("Average"))) << log;
  }
}

TEST_F(WaveStatistics, RefusesALogItCannotRead) {
  // Each log is paired with a fragment its error must contain: the wrong top-level shape, an
  // unreadable time, a wave key without a number, and broken JSON, where the message has to name
  // the file.
  for (const auto& [log, problem] : std::vector<std::pair<std::string_view, std::string_view>>{
           {R"({"id": 1})", "JSON array"},
           {R"([{"id": 1, "match_start_time": "yesterday"}])", "'yesterday'"},
           {R"([{"id": 1, "match_start_time": "2026-05-01", "match_wave_x_start_time": "2026-05-01"}])",
            "'x' is not a wave number"},
           {"[{", "waves_info.json"}}) {
    const ToolRun run = Crunch(log);
    EXPECT_EQ(run.exitCode, 1) << log;
    EXPECT_THAT(run.errors, HasSubstr(problem)) << log;
  }
  // A path that was never written is refused with the file name in the message, unlike an empty
  // log, which is reported as a normal result.
  const ToolRun missing = RunToolCommand({"wave-stats", (folder / "absent.json").string()});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_THAT(missing.errors, HasSubstr("absent.json: cannot be read"));
}

}  // namespace
}  // namespace vorrak
