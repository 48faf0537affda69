// Two players' clients in the real lobby scene who both look for a rated 1v1, with one lobby server behind
// them.
#include <algorithm>

#include "client/lobby_visit.h"

namespace vorrak {
namespace {

// Returns once the lobby holds the search, without waiting for a match, so a test can start a
// second player's search while the first still stands in the queue.
void SearchRated1v1(LobbyVisitor& visitor) {
  visitor.player.WaitUntil("the lobby link is up",
                           [&] { return visitor.Do([&] { return visitor.link->IsConnected(); }); });
  visitor.player.Click("Play");
  visitor.player.Click("1v1 Mode");
  visitor.player.Click("Party 1v1/Ready Button");
  visitor.player.WaitUntil("the lobby has the search", [&] { return visitor.IsSearching(); });
}

// Sorted so that two lists compare by who is in the match, not by seat. The caller sorts its
// expected ids too.
std::vector<std::string> AccountsIn(const MatchSettings& settings) {
  std::vector<std::string> accounts;
  for (const PlayerLoadoutData& player : settings.PlayersInMatch) accounts.push_back(player.AccountID);
  std::ranges::sort(accounts);
  return accounts;
}

TEST(RatedMatch, TwoPlayersLookingForA1v1AtOnceMeetInTheSameMatch) {
  LobbyTown town;
  LobbyVisitor ada(town, "ada");
  LobbyVisitor bram(town, "bram");
  SearchRated1v1(ada);
  SearchRated1v1(bram);
  ada.player.WaitUntil(
      "both are given a match server",
      [&] { return !ada.settings->MatchServerIP.empty() && !bram.settings->MatchServerIP.empty(); }, 20);

  // Two matches on one machine would share an address, so the port is compared as well.
  EXPECT_EQ(ada.settings->MatchServerIP, bram.settings->MatchServerIP);
  EXPECT_EQ(ada.settings->MatchServerPort, bram.settings->MatchServerPort) << "one match, not two";
  std::vector<std::string> both{ada.login.playerId, bram.login.playerId};
  std::ranges::sort(both);
  // Equality of the whole list also refuses a third account or a missing one.
  EXPECT_EQ(AccountsIn(*ada.settings), both) << "each other, rather than a bot";
  EXPECT_EQ(AccountsIn(*bram.settings), both);
  EXPECT_EQ(ada.settings->MatchType, bram.settings->MatchType);
}

}  // namespace
}  // namespace vorrak
