/*
 * Checks the rules around a match: reward tiers and duration text on the results page, the split
 * of a room into teams, and the seats of the loading page. The first three are static functions
 * fed with plain values. The seat tests use a fixture that builds a page of four seats, calls
 * SetPlayers or ClearPlayers on it, and reads each seat's name and waiting mark back from the
 * scene.
 */
#include "engine/ui/widgets.h"
#include "support/common/test_world.h"
#include "ui/social_account/match_flow/match_loading_view.h"
#include "ui/social_account/match_flow/match_results_controller.h"
#include "ui/social_account/match_flow/player_loadout_view.h"

namespace vorrak {
namespace {

TEST(MatchResultsRules, TheWaveReachedGivesTheRewardTier) {
  // The tier rises at waves 4, 7 and 10. Wave 0 already gives tier 1, and tier 4 is the highest
  // however far the wave goes.
  for (auto [wave, tier] : {std::pair{0, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {9, 3}, {10, 4}, {25, 4}}) {
    EXPECT_EQ(MatchResultsController::TierForWave(wave), tier) << "wave " << wave;
  }
}

TEST(MatchResultsRules, TheDurationReadsAsMinutesAndTwoDigitSecondsWithoutHours) {
  using std::chrono::seconds;
  // 3723 seconds are 1 hour, 2 minutes and 3 seconds; the hour is dropped, which leaves "2:03".
  // Seconds are padded to two digits and minutes are not, as in "7:05" for 425.
  for (auto [duration, text] : {std::pair{seconds(61), "1:01"},
                                {seconds(9), "0:09"},
                                {seconds(425), "7:05"},
                                {seconds(3723), "2:03"},
                                {seconds(0), "0:00"}}) {
    EXPECT_EQ(MatchResultsController::FormatDuration(duration), text) << duration.count() << " s";
  }
}

PlayerLoadoutData Seat(std::string id, TEAM_ID team, int lane) {
  PlayerLoadoutData loadout;
  loadout.AccountID = std::move(id);
  loadout.team = team;
  loadout.laneID = static_cast<std::int8_t>(lane);
  return loadout;
}

std::vector<std::string> Ids(const std::vector<PlayerLoadoutData>& team) {
  std::vector<std::string> ids;
  for (const PlayerLoadoutData& loadout : team) ids.push_back(loadout.AccountID);
  return ids;
}

TEST(MatchLoadingRules, TheOwnTeamComesFirstAndEachTeamSitsInLaneOrder) {
  // The teams are mixed and out of lane order on purpose, and foe-b and foe-c share lane 0, so
  // their order in the result shows whether the sort is stable.
  const std::vector<PlayerLoadoutData> room = {
      Seat("foe-a", TEAM_ID::TeamB, 4), Seat("mate-3", TEAM_ID::TeamA, 3), Seat("me", TEAM_ID::TeamA, 1),
      Seat("foe-b", TEAM_ID::TeamB, 0), Seat("mate-5", TEAM_ID::TeamA, 5), Seat("foe-c", TEAM_ID::TeamB, 0)};
  const auto [own, opposing] = MatchLoadingController::SplitTeams(room, "me");
  EXPECT_EQ(Ids(own), (std::vector<std::string>{"me", "mate-3", "mate-5"}));
  EXPECT_EQ(Ids(opposing), (std::vector<std::string>{"foe-b", "foe-c", "foe-a"}))
      << "equal lanes keep their order";

  // The id given decides which team is the own one. It does not move that player to the front:
  // foe-a in lane 4 still comes last.
  const auto [asB, againstB] = MatchLoadingController::SplitTeams(room, "foe-a");
  EXPECT_EQ(Ids(asB), (std::vector<std::string>{"foe-b", "foe-c", "foe-a"}));
  EXPECT_EQ(againstB.size(), 3u);
}

// A page of four seats, each with a name and a wait.
class LoadingSeats : public testing::Test {
 protected:
  // Doubled braces come out of fmt as single ones, and each seat's text starts with a line break,
  // so the seats can be appended straight after "children:". The name "before" and the inactive
  // waiting object are the untouched state that the tests compare with.
  void SetUp() override {
    std::string seats;
    std::string views;
    for (int i = 0; i < 4; ++i) {
      seats += fmt::format(R"(
  - name: Seat {0}
    PlayerLoadoutView: {{nameTxt: Name, loadingObject: Waiting}}
    children: [{{name: Name, Text: {{text: before}}}}, {{name: Waiting, active: false}}])",
                           i);
      views += fmt::format("{}Seat {}", i ? ", " : "", i);
    }
    page = world
               .Build(fmt::format("name: Page\nMatchLoadingView: {{playersViews: [{}]}}\nchildren:{}", views,
                                  seats))
               .GetComponent<MatchLoadingView>();
  }

  // Both lookups are dereferenced unchecked, so the seat number and the part's name must exist in
  // the YAML above.
  GameObject& Part(int seat, std::string_view name) {
    return *page->Host().FindChild(fmt::format("Seat {}", seat))->FindChild(name);
  }
  std::string NameAt(int seat) { return Part(seat, "Name").GetComponent<Text>()->GetText(); }
  bool WaitsAt(int seat) { return Part(seat, "Waiting").IsActiveSelf(); }

  TestWorld world;
  // Set by SetUp before each test; declared after the world so that it is destroyed first.
  Handle<MatchLoadingView> page;
};

TEST_F(LoadingSeats, ATeamSearchShowsItsPlayersAndEmptiesTheOtherSeats) {
  // In a two against two, seats 0 and 1 belong to the own team and seats 2 and 3 to the opponents.
  // One player a side leaves seats 1 and 3 without a name and waiting.
  page->SetPlayers(MatchType::TwoVsTwo, {{.name = "ada"}}, {{.name = "bob"}});
  EXPECT_EQ(NameAt(0), "ada");
  EXPECT_FALSE(WaitsAt(0));
  EXPECT_EQ(NameAt(1), "");
  EXPECT_TRUE(WaitsAt(1));
  EXPECT_EQ(NameAt(2), "bob");
  EXPECT_TRUE(WaitsAt(3));
}

TEST_F(LoadingSeats, ADuelWithoutAnOpponentYetLeavesTheOpponentsSeatAsItWas) {
  // In a duel the opponent has seat 1. An empty opponent list does not empty that seat, so the
  // name from the YAML is still there.
  page->SetPlayers(MatchType::OneVsOne, {{.name = "ada"}}, {});
  EXPECT_EQ(NameAt(0), "ada");
  EXPECT_EQ(NameAt(1), "before");
  page->ClearPlayers();
  // Clearing reaches all four seats, not just the two of a duel.
  for (int seat = 0; seat < 4; ++seat) EXPECT_TRUE(WaitsAt(seat)) << seat;
}

}  // namespace
}  // namespace vorrak
