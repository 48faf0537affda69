/*
 * Checks a component that fills the match results store with made-up players, so that a results
 * screen has something to show. Each test writes the component as YAML, builds it and steps a
 * frame, then reads the static store and the match settings that it changed. The match type
 * decides how many of the given results are stored. The last test runs the results-populator
 * command on its own data, on an unsuitable object and on bad files.
 */
#include "tools/dev/match_results_populator.h"

#include "content/match_settings.h"
#include "engine/files.h"
#include "engine/temp_folder.h"
#include "run_tool.h"
#include "services/match/match_results_panel_manager.h"
#include "services/service.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;

class MatchResultsPopulatorTest : public testing::Test {
 protected:
  // Six players' results, with a guardian of each player's own.
  void Populate(std::string_view matchType, bool canPopulate = true, int resultCount = 6) {
    std::string yaml = fmt::format("MatchResultsPopulator:\n  canPopulate: {}\n  matchType: {}\n  results:\n",
                                   canPopulate, matchType);
    // The doubled braces come out as single ones, so the first entry reads "- {accountID: p1,
    // userName: N1}".
    for (int i = 1; i <= resultCount; ++i)
      yaml += fmt::format("    - {{accountID: p{}, userName: N{}}}\n", i, i);
    // Guardians are written for all six places even when fewer results are asked for, each player
    // having one of their own and one in common.
    for (int i = 1; i <= 6; ++i) yaml += fmt::format("  guardianUsage{}: [g{}, shared]\n", i, i);
    world.Build(yaml);
    world.StepFrames(1);
  }

  // Keeps the stored order, which lets tests check that results are taken from the front of the
  // list.
  static std::vector<std::string> StoredAccounts() {
    std::vector<std::string> accounts;
    for (const MatchResultsParams& result : MatchResultsPanelManager::MatchResultValues()) {
      accounts.push_back(result.accountID);
    }
    return accounts;
  }

  TestWorld world;
  // Declared after world because its initializer builds an object there. The same expression
  // registers the settings with the service, so the populator and the test use one object.
  MatchSettings& settings =
      *(Service::MatchSettings() = world.Build("MatchSettings: {}").GetComponent<MatchSettings>());
};

TEST_F(MatchResultsPopulatorTest, StoresOneResultAPlayerOfTheMatchType) {
  for (const auto& [matchType, players] : std::vector<std::pair<std::string, std::size_t>>{
           {"ThreeVsThree", 6}, {"TwoVsTwo", 4}, {"OneVsOne", 2}, {"Practice", 2}, {"Local", 2}}) {
    // All the types run in one world, and the expected count falls from 6 to 4 to 2, so each run
    // has to replace the stored results and not add to them.
    Populate(matchType);
    EXPECT_EQ(StoredAccounts().size(), players) << matchType;
    EXPECT_EQ(EnumName(settings.MatchType), matchType);
  }
}

TEST_F(MatchResultsPopulatorTest, ListsEachPlayersGuardiansAtNoUses) {
  Populate("TwoVsTwo");
  EXPECT_THAT(StoredAccounts(), ElementsAre("p1", "p2", "p3", "p4"));
  const GuardianMatchUsage& usage = MatchResultsPanelManager::GuardianUsage();
  EXPECT_THAT(usage.GetUsageForUser("p1"), ElementsAre(Pair("g1", 0), Pair("shared", 0)));
  EXPECT_THAT(usage.GetUsageForUser("p4"), ElementsAre(Pair("g4", 0), Pair("shared", 0)));
  // TwoVsTwo takes four players, so the fifth gets no usage although guardians were given for that
  // place.
  EXPECT_TRUE(usage.GetUsageForUser("p5").empty());
}

TEST_F(MatchResultsPopulatorTest, LeavesTheStoreAloneUnlessAllowed) {
  // A result already in the store has to survive, and the match type has to stay None, when
  // canPopulate is false.
  MatchResultsPanelManager::MatchResultValues() = {MatchResultsParams{.accountID = "real"}};
  Populate("OneVsOne", false);
  EXPECT_THAT(StoredAccounts(), ElementsAre("real"));
  EXPECT_EQ(settings.MatchType, MatchType::None);
}

TEST_F(MatchResultsPopulatorTest, StoresWhatResultsThereAreWhenTooFewAreGiven) {
  // Three results for a match of six are stored as they are, and the shortfall is logged.
  Populate("ThreeVsThree", true, 3);
  EXPECT_THAT(StoredAccounts(), ElementsAre("p1", "p2", "p3"));
  EXPECT_TRUE(world.HasLogged("ThreeVsThree needs 6 results but has 3"));
}

TEST(ResultsPopulatorCommand, ListsTheMadeUpResultsOrRefusesAnObjectWithoutThePopulator) {
  const ToolRun run = RunToolCommand({"results-populator"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_THAT(run.output, HasSubstr("TwoVsTwo with 4 stored results\n"));
  EXPECT_THAT(run.output, HasSubstr("  guardian_bulwark_2 used 0 times\n"));

  const ToolRun wrong = RunToolCommand({"results-populator", "tools/state_machine_rig"});
  EXPECT_EQ(wrong.exitCode, 1);
  EXPECT_THAT(wrong.errors, HasSubstr("has no MatchResultsPopulator"));

  TempFolder folder;
  const std::string file = (folder / "results.yaml").string();
  // The file has not been written yet, so this run meets a missing file; the next one finds a file
  // with an unknown match type and has to name its line.
  EXPECT_THAT(RunToolCommand({"results-populator", file}).errors, HasSubstr("results.yaml: cannot be read"));
  WriteFileAtomically(file, "MatchResultsPopulator: {matchType: FourVsFour}\n");
  const ToolRun malformed = RunToolCommand({"results-populator", file});
  EXPECT_EQ(malformed.exitCode, 1);
  EXPECT_THAT(malformed.errors, HasSubstr("results.yaml:1"));
}

}  // namespace
}  // namespace vorrak
