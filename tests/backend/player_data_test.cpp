/*
 * Checks the data, statistics and leaderboards kept for a player, and who may read or write them.
 * Calls with a ticket act as that player, while calls without one act as a game server and name
 * the player by id. What a server writes shows up as read-only data for the player, apart from the
 * player's own user data. The last test moves the service's clock to cross the end of a season.
 */
#include "databases.h"

namespace vorrak::backend {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

class PlayerData : public ServiceTest {
 protected:
  // Asks for every part at once; it is the viewer's ticket that decides how much of it comes back.
  CombinedInfo AllOfAnn(const Login& viewer, Names keys = {}) {
    return service->Ask(GetCombinedInfo{ann.playerId, true, true, true, true, true, true, keys},
                        viewer.ticket);
  }

  Login Rate(const std::string& name, int rating) {
    const Login player = service->CreatePlayer(name);
    service->Ask(UpdateUserStatistics{player.playerId, {{"Rating", rating}}});
    return player;
  }

  static Names Rows(const Leaderboard& board) {
    Names rows;
    for (const auto& row : board.entries)
      rows.push_back(fmt::format("{} {} {}", row.position, row.displayName, row.value));
    return rows;
  }
};
VORRAK_ON_BOTH_DATABASES(PlayerData);

TEST_P(PlayerData, WritesMergeAndKeysCanBeRemoved) {
  service->Ask(UpdateUserData{{{"deck_0", "a"}, {"deck_1", "b"}, {"deck_2", ""}}}, ann.ticket);
  // Quotes, a colon, a question mark, a line break and a non-ASCII letter would all suffer if
  // values were pasted into SQL or badly escaped in JSON.
  service->Ask(UpdateUserData{.data = {{"deck_0", "ü:? '\"\n"}}, .keysToRemove = {"deck_1"}}, ann.ticket);
  service->Ask(UpdatePlayerData{ann.playerId, {{"xp", "5"}, {"wins", "1"}}});
  service->Ask(UpdatePlayerData{ann.playerId, {{"xp", "9"}}, {"wins"}});

  const CombinedInfo info = AllOfAnn(ann);
  // An empty value is still a value: deck_2 stays until it is removed by name.
  EXPECT_THAT(info.userData, ElementsAre(Pair("deck_0", "ü:? '\"\n"), Pair("deck_2", "")));
  EXPECT_THAT(info.readOnlyData, ElementsAre(Pair("xp", "9")));
  EXPECT_THAT(AllOfAnn(ann, {"deck_2"}).readOnlyData, IsEmpty());
  EXPECT_THAT(service->Ask(GetUserData{ann.playerId, {"xp", "absent"}}).data, ElementsAre(Pair("xp", "9")));
}

TEST_P(PlayerData, AClientCannotTouchTheServersKeys) {
  service->Ask(UpdatePlayerData{ann.playerId, {{"xp", "5"}}});
  // Three ways in: a server's key hidden beside an allowed one, a key that nobody has written yet,
  // and a removal.
  for (const UpdateUserData& request : std::vector<UpdateUserData>{
           {{{"deck_0", "a"}, {"xp", "999"}}}, {{{"neverWritten", "1"}}}, {.keysToRemove = {"xp"}}}) {
    EXPECT_REFUSED(service->Ask(request, ann.ticket), KeyNotWritable);
  }
  EXPECT_THAT(service->Ask(GetUserData{ann.playerId}).data, ElementsAre(Pair("xp", "5")));
}

TEST_P(PlayerData, OthersSeeOnlyWhatIsPublic) {
  service->Ask(AddCredentials{"ann@example.org", "ann", "password"}, ann.ticket);
  // The last argument makes the key public. Bob sees this one, but not the one written below with
  // false.
  service->Ask(UpdateUserData{{{"CurrentPortrait", "fox"}}, true}, ann.ticket);
  service->Ask(UpdateUserData{{{"HasSpentHc", "true"}}, false}, ann.ticket);
  service->Ask(ChangePlayer{.playerId = ann.playerId, .grants = {"hero"}, .data = {{"xp", "5"}}});

  const CombinedInfo seen = AllOfAnn(service->CreatePlayer("Bob"));
  EXPECT_EQ(seen.account.displayName, "Ann");
  EXPECT_EQ(seen.account.email, "");
  EXPECT_THAT(seen.userData, ElementsAre(Pair("CurrentPortrait", "fox")));
  EXPECT_THAT(seen.readOnlyData, IsEmpty());
  EXPECT_THAT(seen.inventory, IsEmpty());
  EXPECT_THAT(seen.currencies, IsEmpty());

  const CombinedInfo own = AllOfAnn(ann);
  EXPECT_EQ(own.inventory.size(), 1u);
  EXPECT_THAT(own.currencies, ElementsAre(Pair("GP", 5), Pair("VP", 0)));
}

TEST_P(PlayerData, LeaderboardsCountFromZeroAndEndInEmptyPages) {
  Rate("Low", -5);
  const Login middle = Rate("Mid", 900);
  Rate("Top", 1000);
  const auto around = [&](const Login& player, int count) {
    return Rows(service->Ask(GetLeaderboardAroundMe{"Rating", count}, player.ticket));
  };

  EXPECT_THAT(Rows(service->Ask(GetLeaderboard{"Rating", 0, 2}, ann.ticket)),
              ElementsAre("0 Top 1000", "1 Mid 900"));
  EXPECT_THAT(Rows(service->Ask(GetLeaderboardPage{"Rating", 2, 50})), ElementsAre("2 Low -5"));
  EXPECT_THAT(Rows(service->Ask(GetLeaderboardPage{"Rating", 3, 50})), IsEmpty());
  EXPECT_THAT(around(middle, 1), ElementsAre("1 Mid 900"));
  EXPECT_THAT(around(middle, 3), ElementsAre("0 Top 1000", "1 Mid 900", "2 Low -5"));
  // Ann has no rating, so she is placed after everyone who has one, even after Low with -5, and is
  // shown with 0.
  EXPECT_THAT(around(ann, 1), ElementsAre("3 Ann 0"));
  EXPECT_REFUSED(service->Ask(GetLeaderboard{"Rating", -1, 2}, ann.ticket), InvalidParameters);

  for (const char* name : {"Tie1", "Tie2", "Tie3"}) {
    // All have 900, as does Mid. A page of one row must hold the player who asked and not another
    // with the same value.
    EXPECT_THAT(around(Rate(name, 900), 1), ElementsAre(testing::HasSubstr(name)));
  }
}

TEST_P(PlayerData, AStatisticWithSeasonsStartsAfreshAtTheAnnouncedTime) {
  using namespace std::chrono;
  service->Ask(UpdateUserStatistics{ann.playerId, {{"Rating", 10}, {"Wins", 3}}});
  const UtcSeconds reset = service->Ask(GetLeaderboardPage{"Rating", 0, 1}).nextReset.value();
  // Seasons last 28 days counted from a fixed start, so the next one begins after 79 * 28 = 2212
  // days.
  EXPECT_EQ(reset, sys_days(2020y / 1 / 6) + days(79 * 28));
  EXPECT_FALSE(service->Ask(GetLeaderboardPage{"Wins", 0, 1}).nextReset);

  // Now() gives a reference to the service's clock, so the test can set the time. One second
  // before the reset the rating still counts; at the reset itself it is gone, while Wins, which
  // has no seasons, stays.
  service->Now() = reset - 1s;
  EXPECT_THAT(service->Ask(GetUserStatistics{ann.playerId, {"Rating"}}).statistics,
              ElementsAre(Pair("Rating", 10)));
  service->Now() = reset;
  EXPECT_THAT(service->Ask(GetUserStatistics{ann.playerId}).statistics, ElementsAre(Pair("Wins", 3)));
  EXPECT_THAT(service->Ask(GetLeaderboardPage{"Rating", 0, 1}).entries, IsEmpty());
}

}  // namespace
}  // namespace vorrak::backend
