/*
 * Checks how the operator's title data is turned into typed values, and when it is fetched again
 * after the client was suspended. Fetch replaces what the backend serves, asks the cache to update
 * and lets the answer settle, after which the values are read through one lasting reference. The
 * suspend fixtures add an updater object, and their tests raise the world's pause event around
 * simulated time and count requests to see whether a refresh took place.
 */
#include "services/data/title_data.h"

#include "services/data/backend_fixture.h"

namespace vorrak {
namespace {

using testing::ElementsAre;
using Fault = TestBackend::Fault;

class TitleDataTest : public BackendFixture {
 protected:
  explicit TitleDataTest(WorldOptions options = {})
      : BackendFixture(TestBackend::SmallTitle(), std::move(options)) {}

  void Fetch(const TextMap& data) {
    ServeTitleData(data);
    cache.UpdateTitleData();
    Settle();
  }

  TitleData& title = cache.Title();
};

TEST_F(TitleDataTest, ReadsTheOperatorsValuesAfterEachFetch) {
  cache.UpdateTitleData();
  Settle();
  EXPECT_EQ(title.ServerVersion(), 3.0f) << "the small title's own";
  EXPECT_TRUE(title.WeeklyGuardians().empty());
  EXPECT_TRUE(title.FeatureLinks().empty());

  // The version is held as a number of its own and also stays among the links, under the key
  // `version`.
  Fetch({{"serverVersion", "4.5"},
         {"weeklyGuardians", "g1,g2"},
         {"betaFeatureData", "version=3,16by9=A,4by3=B"}});
  EXPECT_EQ(title.ServerVersion(), 4.5f);
  EXPECT_THAT(title.WeeklyGuardians(), ElementsAre("g1", "g2"));
  EXPECT_EQ(title.FeatureBundleVersion(), 3);
  EXPECT_EQ(title.FeatureLinks(), (TextMap{{"version", "3"}, {"16by9", "A"}, {"4by3", "B"}}));
}

TEST_F(TitleDataTest, SplitsTheWeeklyGuardiansAtEveryComma) {
  // Empty names are kept: `g1,g2,` gives three entries, the last one empty. The word `all` stands
  // for an empty list.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"all", {}}, {"g1", {"g1"}}, {"g1,,g2", {"g1", "", "g2"}}, {"g1,g2,", {"g1", "g2", ""}}};
  for (const auto& [value, guardians] : cases) {
    Fetch({{"serverVersion", "1"}, {"weeklyGuardians", value}, {"betaFeatureData", "disable"}});
    EXPECT_EQ(title.WeeklyGuardians(), guardians) << value;
  }
}

TEST_F(TitleDataTest, KeepsTheLastGoodValuesWhenAFetchFailsOrAValueIsMissingOrMalformed) {
  Fetch({{"serverVersion", "2"}, {"weeklyGuardians", "g1"}, {"betaFeatureData", "version=7,16by9=A=B"}});
  EXPECT_EQ(title.FeatureLinks().at("16by9"), "A") << "a second '=' ends the value";

  // Each row spoils or omits values. A feature text is taken whole or not at all:
  // `version=8,16by9` has a readable version, yet its second part has no value, so version 7 and
  // link A both stay.
  const std::vector<TextMap> later = {
      {{"serverVersion", "two"}, {"weeklyGuardians", "g1"}, {"betaFeatureData", "disable"}},
      {{"serverVersion", ""}, {"weeklyGuardians", "g1"}, {"betaFeatureData", ""}},
      {{"betaFeatureData", "version=x,16by9=C"}},
      {{"betaFeatureData", "version=8,16by9"}},
      {},
  };
  for (const TextMap& data : later) {
    Fetch(data);
    EXPECT_EQ(title.ServerVersion(), 2.0f);
    EXPECT_THAT(title.WeeklyGuardians(), ElementsAre("g1"));
    EXPECT_EQ(title.FeatureBundleVersion(), 7);
    EXPECT_EQ(title.FeatureLinks(), (TextMap{{"version", "7"}, {"16by9", "A"}}));
  }

  service.Heal();
  service.Fail("get-title-data", Fault::ServerError);
  cache.UpdateTitleData();
  Settle();
  EXPECT_EQ(title.ServerVersion(), 2.0f);
}

class SuspendTest : public TitleDataTest {
 protected:
  SuspendTest() { world.Build("OnSuspendDataUpdater: {}"); }

  // Whether coming back after that long fetches the title data again.
  bool Refreshes(std::chrono::seconds away) {
    // Counted as a difference, since one test calls this several times.
    const int before = service.CountRequests("get-title-data");
    world.PauseChanged.Raise(true);
    world.Step(static_cast<double>(away.count()));
    world.PauseChanged.Raise(false);
    Settle();
    return service.CountRequests("get-title-data") > before;
  }
};

TEST_F(SuspendTest, FetchesTheTitleDataAgainOnlyAfterMoreThanHalfAnHour) {
  using std::chrono::minutes, std::chrono::seconds;
  // Whole minutes count, and more than 30 are needed: 30 min 59 s is still 30, while 31 is enough.
  // The 70-minute case would fail if just the minutes past the hour, 10, were compared.
  const std::vector<std::pair<seconds, bool>> cases = {{minutes(45), true},
                                                       {minutes(70), true},
                                                       {minutes(30) + seconds(59), false},
                                                       {minutes(31), true},
                                                       {minutes(2), false}};
  for (const auto& [away, refreshes] : cases) {
    EXPECT_EQ(Refreshes(away), refreshes) << away.count() << " s";
  }
}

TEST_F(SuspendTest, ParsesTheRefreshedValues) {
  ServeTitleData({{"serverVersion", "9"}, {"weeklyGuardians", "all"}, {"betaFeatureData", "disable"}});
  ASSERT_TRUE(Refreshes(std::chrono::hours(2)));
  EXPECT_EQ(title.ServerVersion(), 9.0f);
}

TEST_F(SuspendTest, MeasuresAResumeWithoutAPauseFromTheEarliestDate) {
  // The fixture fetches nothing itself, so the one request counted is the refresh.
  world.PauseChanged.Raise(false);
  Settle();
  EXPECT_EQ(service.CountRequests("get-title-data"), 1);
}

class EditorSuspendTest : public TitleDataTest {
 protected:
  EditorSuspendTest() : TitleDataTest({.isEditor = true}) { world.Build("OnSuspendDataUpdater: {}"); }
};

TEST_F(EditorSuspendTest, RefreshesAfterAMinuteInADevelopersRun) {
  world.PauseChanged.Raise(true);
  // 150 seconds are two whole minutes, which outside a developer's run would be too short, as the
  // 2-minute case above shows.
  world.Step(150);
  world.PauseChanged.Raise(false);
  Settle();
  EXPECT_EQ(service.CountRequests("get-title-data"), 1);
}

}  // namespace
}  // namespace vorrak
