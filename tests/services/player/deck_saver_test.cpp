/*
 * Runs a DeckSaver against a test backend and reads the player's stored data back to see what a
 * save left there. Save rebuilds the shared Decks, starts the request and settles it before
 * handing back the callback results. What is stored outlives a save, so a test can save twice and
 * compare what remains.
 */
#include "services/player/deck_saver.h"

#include "content/player/decks.h"
#include "services/data/backend_fixture.h"
#include "services/service.h"

namespace vorrak {
namespace {

using Fault = TestBackend::Fault;

class DeckSaverTest : public BackendFixture {
 protected:
  DeckSaverTest() : BackendFixture(TestBackend::GameTitle()) {}

  // What `finished` received, once per save.
  std::vector<bool> Save(const std::vector<std::pair<std::string, std::vector<std::string>>>& list) {
    std::vector<std::shared_ptr<Deck>> made;
    for (const auto& [name, cards] : list) made.push_back(std::make_shared<Deck>(cards, name));
    decks.SetDecks(std::move(made));
    std::vector<bool> results;
    // The callback writes to a local by reference, so Settle has to finish the request before this
    // method returns.
    saver.SaveDecks(decks, {world, [&](bool saved) { results.push_back(saved); }});
    Settle();
    return results;
  }

  TextMap Stored() { return service.Ask(backend::GetUserData{ada.playerId}).data; }

  DeckSaver& saver = *world.Build("DeckSaver: {}").GetComponent<DeckSaver>();
  Decks decks;
};

TEST_F(DeckSaverTest, WritesEveryDeckInOneRequestForOthersToSee) {
  Service::CloudDataFetcher() = {};
  // An empty card id keeps its place before the comma, so {"", "storm"} is stored as "|,storm"
  // after the name, and a deck without cards ends at the bar.
  EXPECT_EQ(Save({{"Main", {"fire", "ice"}}, {"Spare", {"", "storm"}}, {"Deck 3", {}}}), std::vector{true});
  EXPECT_EQ(service.CountRequests("update-user-data"), 1);
  const TextMap expected = {{"deck_0", "Main|fire,ice"}, {"deck_1", "Spare|,storm"}, {"deck_2", "Deck 3|"}};
  EXPECT_EQ(Stored(), expected);

  // Reading with a second player's ticket shows that the written keys are visible beyond their
  // owner.
  const backend::Login bea = service.CreatePlayer("Bea");
  const backend::CombinedInfo seen = service.Ask(
      backend::GetCombinedInfo{.playerId = ada.playerId, .userData = true, .readOnlyData = true}, bea.ticket);
  EXPECT_EQ(seen.userData, expected);
}

TEST_F(DeckSaverTest, RemovesTheKeysOfDecksThatAreGoneSoThatTheyStayGone) {
  Save({{"A", {"a"}}, {"B", {"b"}}, {"C", {"c"}}, {"D", {"d"}}});
  // Dropping B moves C from deck_2 to deck_1 and D from deck_3 to deck_2, so the save must also
  // delete the leftover deck_3, or D would be stored twice.
  EXPECT_EQ(Save({{"A", {"a"}}, {"C", {"c"}}, {"D", {"d"}}}), std::vector{true});
  EXPECT_EQ(Stored(), (TextMap{{"deck_0", "A|a"}, {"deck_1", "C|c"}, {"deck_2", "D|d"}}));
}

TEST_F(DeckSaverTest, LeavesTheCacheToTheNextUpdate) {
  cache.UpdateUserData(TextMap{{"deck_0", "Old|a"}});
  Save({{"New", {"b"}}});
  EXPECT_EQ(cache.UserData.at("deck_0"), "Old|a");
}

TEST_F(DeckSaverTest, ReportsAFailedWriteOnceAndInTheLog) {
  Save({{"Main", {"fire"}}});
  // The saved deck is named Other in these rounds, so finding Main at the end shows that no failed
  // write reached the store.
  for (const Fault fault : {Fault::Unreachable, Fault::Silent, Fault::ServerError}) {
    service.Fail("update-user-data", fault);
    EXPECT_EQ(Save({{"Other", {"ice"}}}), std::vector{false});
    EXPECT_TRUE(world.HasLogged("Saving the decks failed: "));
    service.Heal();
  }
  EXPECT_EQ(Stored(), (TextMap{{"deck_0", "Main|fire"}}));
}

}  // namespace
}  // namespace vorrak
