#include "services/data/cloud_data_fetcher.h"

#include "services/data/backend_fixture.h"
#include "services/data/editor_data_fetcher.h"

namespace vorrak {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::Pair;
using testing::UnorderedElementsAre;
using Fault = TestBackend::Fault;

class Gateway : public BackendFixture {
 protected:
  // The tests mostly call through the interface, so its default arguments are the ones in effect.
  ICloudDataFetcher& gateway = fetcher;

  // Runs one request that must succeed and returns its result. Callers name T themselves, since it
  // cannot be deduced from a lambda passed as std::function. A missing answer fails the
  // expectations but still returns an empty T, so the test goes on.
  template <class T>
  T Fetch(const std::function<void(Callback<T>, ErrorCallback)>& request) {
    // The callbacks write to this local through its address. Settle therefore has to run before
    // the function returns.
    Answer<T> answer;
    request(answer.Success(world), answer.Error(world));
    EXPECT_EQ(answer.count, 0) << "answered inside the call";
    Settle();
    EXPECT_EQ(answer.count, 1);
    EXPECT_EQ(answer.error, std::nullopt);
    return answer.result.value_or(T{});
  }

  // Empty for success.
  std::string Write(TextMap data, bool isPublic, const std::string& ticket = {}) {
    // With a ticket the write goes straight to the backend as the player who owns the ticket, past
    // the gateway, which acts for the logged-in player.
    if (!ticket.empty()) {
      service.Ask(backend::UpdateUserData{.data = std::move(data), .isPublic = isPublic}, ticket);
      return {};
    }
    // The gateway reports both outcomes of a write through one callback that carries the error
    // text, so a failure also lands in result and not in error.
    Answer<std::string> answer;
    gateway.UpdatePlayerData(std::move(data), answer.Success(world), isPublic);
    Settle();
    EXPECT_EQ(answer.count, 1);
    // The fallback is not empty, so a callback that never came cannot pass for a success.
    return answer.result.value_or("no answer");
  }

  // Gives the item from the server side, without a ticket or the gateway.
  void Grant(const std::string& playerId, const std::string& itemId) {
    service.Ask(backend::GrantItem{.playerId = playerId, .itemId = itemId});
  }
};

// One call of each operation, with callbacks that count what they receive.
struct Operation {
  const char* name;
  // The counters are taken by reference and raised when the answer comes, so they must live until
  // the caller has settled.
  std::function<void(ICloudDataFetcher&, Object& owner, int& successes, int& errors)> call;
};

// The handler takes no arguments whatever Args is, so one helper fits answers of every type,
// including those with two values or none. It keeps a reference to count.
template <class... Args>
Callback<Args...> Counting(Object& owner, int& count) {
  return {owner, [&count] { ++count; }};
}

// The names appear in failure messages. A new gateway operation added here is covered by the
// once-only, fault and empty-answer tests below.
const std::vector<Operation> kOperations = {
    {"catalog",
     [](ICloudDataFetcher& gateway, Object& owner, int& ok, int& failed) {
       gateway.FetchCatalog(data_keys::kCatalogVersion, Counting<std::vector<CatalogItem>>(owner, ok),
                            Counting<std::string>(owner, failed));
     }},
    {"user data",
     [](ICloudDataFetcher& gateway, Object& owner, int& ok, int& failed) {
       gateway.FetchUserData(Counting<TextMap>(owner, ok), Counting<std::string>(owner, failed));
     }},
    {"currencies",
     [](ICloudDataFetcher& gateway, Object& owner, int& ok, int& failed) {
       gateway.FetchUserCurrencies(Counting<Amounts>(owner, ok), Counting<std::string>(owner, failed));
     }},
    {"combined",
     [](ICloudDataFetcher& gateway, Object& owner, int& ok, int& failed) {
       gateway.FetchCombinedData(Counting<CombinedUserData>(owner, ok), Counting<std::string>(owner, failed));
     }},
    {"title data",
     [](ICloudDataFetcher& gateway, Object& owner, int& ok, int& failed) {
       gateway.FetchTitleData(Counting<TextMap>(owner, ok), Counting<std::string>(owner, failed));
     }},
    {"leaderboard",
     [](ICloudDataFetcher& gateway, Object& owner, int& ok, int& failed) {
       gateway.FetchLeaderboard(0, 10, data_keys::kRatingStatistic,
                                Counting<ICloudDataFetcher::Rows, std::optional<DateTime>>(owner, ok),
                                Counting<std::string>(owner, failed));
     }},
    {"leaderboard around the player",
     [](ICloudDataFetcher& gateway, Object& owner, int& ok, int& failed) {
       gateway.FetchPlayerLeaderboard(10, data_keys::kRatingStatistic,
                                      Counting<ICloudDataFetcher::Rows>(owner, ok),
                                      Counting<std::string>(owner, failed));
     }},
    {"inventory",
     [](ICloudDataFetcher& gateway, Object& owner, int& ok, int& failed) {
       gateway.FetchUserInventory(Counting<ICloudDataFetcher::Items>(owner, ok),
                                  Counting<std::string>(owner, failed));
     }},
    {"statistics",
     [](ICloudDataFetcher& gateway, Object& owner, int& ok, int& failed) {
       gateway.FetchUserStats(Counting<Amounts>(owner, ok), Counting<std::string>(owner, failed));
     }},
    {"friends",
     [](ICloudDataFetcher& gateway, Object& owner, int& ok, int& failed) {
       gateway.FetchFriends(Counting<std::vector<std::string>>(owner, ok),
                            Counting<std::string>(owner, failed));
     }},
    {"write",
     [](ICloudDataFetcher& gateway, Object& owner, int& ok, int& failed) {
       // A write has a single callback, so the outcome is sorted by its text: empty counts as a
       // success, anything else as a failure.
       gateway.UpdatePlayerData({{"CurrentPortrait", "face_portrait_02"}},
                                {owner, [&](const std::string& error) { ++(error.empty() ? ok : failed); }});
     }},
    {"unlock",
     [](ICloudDataFetcher& gateway, Object& owner, int& ok, int& failed) {
       // Needs a crate in the player's inventory when the backend is answering normally; the test
       // that runs the table grants one beforehand.
       gateway.UnlockContainer("crate", Counting<ICloudDataFetcher::Items>(owner, ok),
                               Counting<std::string>(owner, failed));
     }},
    {"script",
     [](ICloudDataFetcher& gateway, Object& owner, int& ok, int& failed) {
       gateway.ExecuteCloudScript("grantStarter", {{"tier", "1"}}, Counting<>(owner, ok),
                                  Counting<std::string>(owner, failed));
     }},
};

// Thirteen operations run in four rounds, one healthy and three with a fault. Each operation must
// give nothing during the call and exactly one answer afterwards.
TEST_F(Gateway, AnswersEveryRequestExactlyOnceInALaterFrame) {
  // The empty optional is the healthy round, in which no fault is set.
  for (const std::optional<Fault> fault : {std::optional<Fault>(), std::optional(Fault::Unreachable),
                                           std::optional(Fault::Silent), std::optional(Fault::ServerError)}) {
    if (fault) service.Fail("", *fault);
    for (const Operation& operation : kOperations) {
      // Granted before each operation, so that unlocking finds a crate although an earlier round
      // may have used one up.
      Grant(ada.playerId, "crate");
      int successes = 0;
      int errors = 0;
      operation.call(fetcher, world, successes, errors);
      EXPECT_EQ(successes + errors, 0) << operation.name;
      Settle();
      // Comparing the pair catches a double answer as well as a wrong one: a healthy request must
      // give (1, 0) and a faulty one (0, 1), so (1, 1) or (2, 0) fails.
      EXPECT_EQ(std::pair(successes, errors), fault ? std::pair(0, 1) : std::pair(1, 0))
          << operation.name << (fault ? " with a fault" : "");
    }
    // The fault stays in force until it is healed, so it has to be cleared before the next round
    // sets its own.
    service.Heal();
  }
}

TEST_F(Gateway, TakesWhatAnAnswerLeavesOutAsEmpty) {
  // The backend now answers with an object that has no fields. Every conversion has to read a
  // missing field as empty and still report success.
  service.Substitute("", "{}");
  // Declared outside the loop, unlike errors, so it adds up to one success per operation.
  int successes = 0;
  for (const Operation& operation : kOperations) {
    int errors = 0;
    operation.call(fetcher, world, successes, errors);
    Settle();
    EXPECT_EQ(errors, 0) << operation.name;
  }
  EXPECT_EQ(successes, std::ssize(kOperations));

  // The substitute is still in force, so this looks at the converted values themselves and not
  // just at the number of answers.
  const auto record =
      Fetch<CombinedUserData>([&](auto success, auto error) { gateway.FetchCombinedData(success, error); });
  EXPECT_TRUE(record.id.empty() && record.inventory.empty() && record.data.empty() &&
              record.currencies.empty());
  EXPECT_TRUE(Fetch<ICloudDataFetcher::Items>([&](auto success, auto error) {
                gateway.FetchUserInventory(success, error);
              }).empty());
}

TEST_F(Gateway, SkipsCallbacksThatAreLeftEmptyOrWhoseOwnerIsGone) {
  auto leaver = std::make_unique<Object>();
  int answers = 0;
  // Neither callback is set, so the answer has nowhere to go and must be dropped without harm.
  gateway.FetchUserStats({}, {});
  gateway.FetchTitleData(Counting<TextMap>(*leaver, answers), {});
  gateway.UpdatePlayerData({{"CurrentPortrait", "face_portrait_03"}});
  // The owner goes after the requests have started and before any frame runs, so the title data
  // arrives for an object that no longer exists. Destroying it earlier or after Settle would not
  // test this.
  leaver.reset();
  Settle();
  EXPECT_EQ(answers, 0);
  // A write without a callback still reaches the backend.
  EXPECT_EQ(service.Ask(backend::GetUserData{ada.playerId}).data.at("CurrentPortrait"), "face_portrait_03");
}

TEST_F(Gateway, ConvertsTheCatalogInTheBackendsOrder) {
  const auto items = Fetch<std::vector<CatalogItem>>(
      [&](auto success, auto error) { gateway.FetchCatalog(data_keys::kCatalogVersion, success, error); });
  // id, currency, price, amount, bundled items, bundle or container, container, on sale
  using Row = std::tuple<std::string, Currency, int, int, std::vector<std::string>, bool, bool, bool>;
  // Each item is flattened into a tuple, so that one ordered comparison covers both the fields and
  // the order of the catalog.
  std::vector<Row> rows;
  for (const CatalogItem& item : items) {
    rows.emplace_back(item.id, item.currency, item.price, item.amount, item.bundledItems,
                      item.expiresAfterUse, item.waitForPlayerToConsume, item.onSale);
    EXPECT_EQ(item.catalog, data_keys::kCatalogVersion);
  }
  const std::vector<std::string> none;
  // Bundled items keep their repeats: noobie_items lists spark twice, and crate lists storm twice.
  // Just pack is priced in Premium, hero alone is on sale, and crate alone waits for the player to
  // consume it.
  EXPECT_THAT(
      rows,
      ElementsAre(Row{"hero", Currency::Standard, 100, 0, none, false, false, true},
                  Row{"spark", Currency::Standard, 10, 0, none, false, false, false},
                  Row{"storm", Currency::Standard, 0, 0, none, false, false, false},
                  Row{"coins", Currency::Standard, 0, 50, none, true, false, false},
                  Row{"noobie_items",
                      Currency::Standard,
                      0,
                      5,
                      {"hero", "spark", "spark", "coins", "crate"},
                      true,
                      false,
                      false},
                  Row{"pack", Currency::Premium, 2, 0, none, true, false, false},
                  Row{"crate", Currency::Standard, 0, 0, {"storm", "coins", "storm"}, true, true, false}));
  EXPECT_EQ(items.at(0).name, "Hero");
  EXPECT_EQ(items.at(0).itemClass, "Hero");
  EXPECT_TRUE(items.at(1).isStackable);
}

TEST_F(Gateway, ReportsAFailedCatalogOrTitleDataFetchInTheLog) {
  // Both requests fail, and each log line must contain the same text that the error callback
  // received.
  service.Fail("", Fault::ServerError);
  Answer<std::vector<CatalogItem>> catalog;
  Answer<TextMap> titleData;
  gateway.FetchCatalog("Elsewhere", catalog.Success(world), catalog.Error(world));
  gateway.FetchTitleData(titleData.Success(world), titleData.Error(world));
  Settle();
  // Asserted, not merely expected, because the following lines read both optionals.
  ASSERT_TRUE(catalog.error && titleData.error);
  EXPECT_FALSE(catalog.error->empty());
  EXPECT_TRUE(world.HasLogged("Error Fetching Catalog: " + *catalog.error));
  EXPECT_TRUE(world.HasLogged("Error with the Title Data fetch: " + *titleData.error));
}

TEST_F(Gateway, MergesThePlayersOwnDataWithWhatTheServersWrote) {
  EXPECT_EQ(Write({{"CurrentPortrait", "face_portrait_02"}, {"HasSpentHc", "true"}}, false), "");
  // Wins is written from the server side, while the two keys above went through the gateway as the
  // player. One fetch must return all three.
  service.Ask(backend::UpdatePlayerData{.playerId = ada.playerId, .data = {{"Wins", "4"}}});
  EXPECT_EQ(Fetch<TextMap>([&](auto success, auto error) { gateway.FetchUserData(success, error); }),
            (TextMap{{"CurrentPortrait", "face_portrait_02"}, {"HasSpentHc", "true"}, {"Wins", "4"}}));
  // A list of keys narrows the answer. Absent has no value, so it is left out of the map and does
  // not appear as an empty entry.
  EXPECT_EQ(Fetch<TextMap>([&](auto success, auto error) {
              gateway.FetchUserData(success, error, {}, {"Wins", "Absent"});
            }),
            (TextMap{{"Wins", "4"}}));
}

TEST_F(Gateway, ShowsOtherPlayersOnlyThePublicKeysAskedFor) {
  const backend::Login bea = service.CreatePlayer("Bea");
  // One key is written as public and the next as private, so the fetches below can tell the two
  // apart.
  Write({{"CurrentPortrait", "face_portrait_05"}}, true, bea.ticket);
  Write({{"HasSpentHc", "true"}}, false, bea.ticket);
  const auto portraitOf = [&](const std::string& playerId) {
    return Fetch<TextMap>([&](auto success, auto error) {
      gateway.FetchUserData(success, error, playerId, {data_keys::kCurrentPortrait});
    });
  };
  EXPECT_EQ(portraitOf(bea.playerId), (TextMap{{"CurrentPortrait", "face_portrait_05"}}));
  // Asking for a key that has no value gives an empty map; Fetch would also fail if an error came
  // back.
  EXPECT_EQ(portraitOf(ada.playerId), TextMap{}) << "a player without a portrait";
  // Without a list of keys the private HasSpentHc still stays hidden, and the public portrait is
  // all that comes back.
  EXPECT_EQ(
      Fetch<TextMap>([&](auto success, auto error) { gateway.FetchUserData(success, error, bea.playerId); }),
      (TextMap{{"CurrentPortrait", "face_portrait_05"}}));
}

TEST_F(Gateway, FetchesThePlayerWhole) {
  // Granting the bundle also grants its contents, which is where the hero, the two sparks, the
  // coins and the crate below come from.
  Grant(ada.playerId, "noobie_items");
  // Read right after the grant, because each item's granted date is compared with it for equality.
  const DateTime grantDate = service.Now();
  service.Ask(backend::UpdateUserStatistics{.playerId = ada.playerId, .statistics = {{"Rating", 12}}});
  service.Ask(backend::UpdatePlayerData{.playerId = ada.playerId, .data = {{"Xp", "30"}}});
  const backend::Inventory owned = service.Ask(backend::GetUserInventory{ada.playerId});
  // The result of the search is used directly, so spark has to be in the inventory already; the
  // bundle granted above provides it.
  const std::string sparkInstance =
      std::ranges::find(owned.items, "spark", &backend::ItemInstance::itemId)->instanceId;
  // Item data is stored as text. The gateway turns it into numbers, level 2 and usage count 7, and
  // items without such data read 0 for both.
  service.Ask(backend::UpdateInventoryItemData{
      .playerId = ada.playerId, .instanceId = sparkInstance, .data = {{"level", "2"}, {"usageCount", "7"}}});

  const auto record =
      Fetch<CombinedUserData>([&](auto success, auto error) { gateway.FetchCombinedData(success, error); });
  EXPECT_EQ(record.id, ada.playerId);
  EXPECT_EQ(record.displayName, "Ada");
  // The bundled coins show up as 50 VP in the balance and not as an item in the list below.
  EXPECT_EQ(record.currencies, (Amounts{{"GP", 5}, {"VP", 50}}));
  EXPECT_EQ(record.stats, (Amounts{{"Rating", 12}}));
  EXPECT_EQ(record.data, (TextMap{{"Xp", "30"}}));
  std::vector<std::tuple<std::string, std::string, int, int, int>> items;
  for (const InventoryItem& item : record.inventory) {
    items.emplace_back(item.id, item.itemClass, item.remainingUses, item.level, item.usageCount);
    EXPECT_EQ(item.catalog, data_keys::kCatalogVersion);
    EXPECT_FALSE(item.instanceId.empty());
    EXPECT_EQ(item.grantedDate, grantDate);
  }
  // The two sparks of the bundle are stacked into one entry with 2 remaining uses. The order of
  // the inventory is not relied on.
  EXPECT_THAT(items,
              UnorderedElementsAre(FieldsAre("noobie_items", "StarterBundle", 1, 0, 0),
                                   FieldsAre("hero", "Hero", 1, 0, 0), FieldsAre("spark", "Card", 2, 2, 7),
                                   FieldsAre("crate", "Reward", 1, 0, 0)));
}

TEST_F(Gateway, ListsInventoryStatisticsAndFriends) {
  Grant(ada.playerId, "spark");
  service.CreatePlayer("Bea");
  // Sent with Ada's ticket, so Bea becomes a friend of Ada, found by her display name.
  service.Ask(backend::AddFriend{.displayName = "Bea"}, ada.ticket);
  service.Ask(backend::UpdateUserStatistics{.playerId = ada.playerId, .statistics = {{"Rating", 9}}});

  const auto items = Fetch<ICloudDataFetcher::Items>(
      [&](auto success, auto error) { gateway.FetchUserInventory(success, error); });
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(std::tie(items[0].id, items[0].remainingUses, items[0].incrementedCount),
            std::tuple("spark", 1, 1));
  EXPECT_EQ(Fetch<Amounts>([&](auto success, auto error) { gateway.FetchUserStats(success, error); }),
            (Amounts{{"Rating", 9}}));
  // A currency with a balance of 0 is still listed.
  EXPECT_EQ(Fetch<Amounts>([&](auto success, auto error) { gateway.FetchUserCurrencies(success, error); }),
            (Amounts{{"GP", 5}, {"VP", 0}}));
  EXPECT_THAT(Fetch<std::vector<std::string>>(
                  [&](auto success, auto error) { gateway.FetchFriends(success, error); }),
              ElementsAre("Bea"));
}

TEST_F(Gateway, ReadsLeaderboardsWithTheNextReset) {
  // With Ada's 20 added below, the order by rating is Bea 70, Cid 40, Ada 20, Dan 10, whatever the
  // order of creation.
  for (const auto& [name, rating] : {std::pair{"Bea", 70}, {"Cid", 40}, {"Dan", 10}}) {
    service.Ask(backend::UpdateUserStatistics{.playerId = service.CreatePlayer(name).playerId,
                                              .statistics = {{"Rating", rating}}});
  }
  service.Ask(backend::UpdateUserStatistics{.playerId = ada.playerId, .statistics = {{"Rating", 20}}});

  Answer<ICloudDataFetcher::Rows> top;
  std::optional<DateTime> nextReset;
  // Ranks count from 0, so a start of 1 and a length of 2 skip Bea and give Cid and Ada. The
  // callback is written out because it receives two values, and Answer handles one.
  gateway.FetchLeaderboard(1, 2, data_keys::kRatingStatistic,
                           {world,
                            [&](const ICloudDataFetcher::Rows& rows, std::optional<DateTime> reset) {
                              ++top.count;
                              top.result = rows;
                              nextReset = reset;
                            }},
                           top.Error(world));
  Settle();
  ASSERT_EQ(top.count, 1);
  EXPECT_THAT(top.result.value(),
              ElementsAre(FieldsAre(testing::_, "Cid", 1, 40), FieldsAre(ada.playerId, "Ada", 2, 20)));
  ASSERT_TRUE(nextReset);
  EXPECT_GT(*nextReset, Time::UtcNow());

  // Three rows around Ada, who has rank 2, are ranks 1 to 3: one neighbour above her and one
  // below.
  const auto around = Fetch<ICloudDataFetcher::Rows>([&](auto success, auto error) {
    gateway.FetchPlayerLeaderboard(3, data_keys::kRatingStatistic, success, error);
  });
  EXPECT_THAT(around, ElementsAre(FieldsAre(testing::_, "Cid", 1, 40), FieldsAre(ada.playerId, "Ada", 2, 20),
                                  FieldsAre(testing::_, "Dan", 3, 10)));
}

TEST_F(Gateway, WritesOnlyThePlayersOwnKeysAndPublishesThemOnRequest) {
  EXPECT_EQ(Write({{"CurrentPortrait", "face_portrait_04"}}, true), "");
  EXPECT_NE(Write({{"Wins", "100"}}, false), "") << "a key that only the servers write";
  // From here on the gateway acts for Bea, so reading Ada's portrait shows that it was published
  // and is not visible just to its owner.
  service.LogIn(world, "Bea");
  EXPECT_EQ(
      Fetch<TextMap>([&](auto success, auto error) { gateway.FetchUserData(success, error, ada.playerId); }),
      (TextMap{{"CurrentPortrait", "face_portrait_04"}}));
}

TEST_F(Gateway, UnlocksAContainerAndAnswersWithWhatItGranted) {
  Grant(ada.playerId, "crate");
  const auto granted = Fetch<ICloudDataFetcher::Items>(
      [&](auto success, auto error) { gateway.UnlockContainer("crate", success, error); });
  std::vector<std::pair<std::string, int>> counts;
  for (const InventoryItem& item : granted) counts.emplace_back(item.id, item.incrementedCount);
  // The crate holds storm, coins and storm. The answer joins the repeats and gives the number
  // added, 2 for storm and 1 for coins.
  EXPECT_THAT(counts, UnorderedElementsAre(Pair("storm", 2), Pair("coins", 1)));
  // Unlocking uses the container up, which is why the second attempt below has to fail.
  EXPECT_EQ(service.Uses(ada.playerId, "crate"), 0);

  // Uses Answer directly, because Fetch would treat the expected error as a failure.
  Answer<ICloudDataFetcher::Items> again;
  gateway.UnlockContainer("crate", again.Success(world), again.Error(world));
  Settle();
  EXPECT_EQ(again.count, 1);
  EXPECT_TRUE(again.error && !again.error->empty()) << "nothing left to unlock";
}

TEST_F(Gateway, ReportsAScriptRunInTheLog) {
  int successes = 0;
  // The error callback is left empty; success is counted, and the log must mention the script by
  // name.
  gateway.ExecuteCloudScript("grantStarter", {}, Counting<>(world, successes), {});
  Settle();
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(world.HasLogged("grantStarter"));
}

TEST(EditorDataFetcher, AnswersAtOnceFromItsAuthoredValues) {
  TestWorld world;
  auto& double_ = *world
                       .Build(R"(
EditorDataFetcher:
  titleData: {serverVersion: "2", weeklyGuardians: all}
  topLeaderboardRows: [{playerId: p1, name: Ann, rank: 0, stat: 90}]
  userLeaderboardRows: [{playerId: p2, name: Bob, rank: 4, stat: 30}]
  playerData: {id: p2, displayName: Bob, currencies: {VP: 3}, inventory: [{id: spark, remainingUses: 2}]}
  catalogItems: [{id: hero, price: 100, currency: Premium}]
  owneditems: [{id: storm, itemClass: Card}]
)")
                       .GetComponent<EditorDataFetcher>();
  // Used through the same interface as the real gateway, so callers can work with either one.
  ICloudDataFetcher& gateway = double_;
  Answer<TextMap> title;
  Answer<std::vector<CatalogItem>> catalog;
  Answer<CombinedUserData> player;
  Answer<ICloudDataFetcher::Rows> around;
  Answer<ICloudDataFetcher::Items> inventory;
  Answer<Amounts> stats;
  Answer<std::vector<std::string>> friends;
  int top = 0;
  gateway.FetchTitleData(title.Success(world), title.Error(world));
  gateway.FetchCatalog("any", catalog.Success(world), catalog.Error(world));
  gateway.FetchCombinedData(player.Success(world), player.Error(world));
  gateway.FetchPlayerLeaderboard(5, "Rating", around.Success(world), around.Error(world));
  gateway.FetchLeaderboard(0, 5, "Rating",
                           Counting<ICloudDataFetcher::Rows, std::optional<DateTime>>(world, top), {});
  gateway.FetchUserInventory(inventory.Success(world), inventory.Error(world));
  gateway.FetchUserStats(stats.Success(world), stats.Error(world));
  gateway.FetchFriends(friends.Success(world), friends.Error(world));

  // Read without running a frame, because the answers have already arrived during the calls. Code
  // that relies on an answer coming in a later frame behaves differently with this class.
  EXPECT_EQ(title.result, (TextMap{{"serverVersion", "2"}, {"weeklyGuardians", "all"}}));
  EXPECT_EQ(catalog.result.value().at(0).currency, Currency::Premium);
  EXPECT_EQ(player.result.value().inventory.at(0).remainingUses, 2);
  EXPECT_THAT(around.result.value(), ElementsAre(FieldsAre("p2", "Bob", 4, 30)));
  EXPECT_EQ(top, 1);
  // The inventory request answers from owneditems, hence storm, while the spark inside playerData
  // belongs to the combined record.
  EXPECT_EQ(inventory.result.value().at(0).id, "storm");
  // No statistics or friends are authored, yet both requests are answered, with empty results.
  EXPECT_EQ(stats.result, Amounts{});
  EXPECT_EQ(friends.result, std::vector<std::string>{});
}

// For these five operations neither callback runs, not even the one for errors, so a caller that
// waits for an outcome would wait forever.
TEST(EditorDataFetcher, NeverAnswersWhatItHasNoValuesFor) {
  TestWorld world;
  ICloudDataFetcher& gateway = *world.Build("EditorDataFetcher: {}").GetComponent<EditorDataFetcher>();
  // Success and error share one counter, so an answer of either kind would show.
  int answers = 0;
  gateway.FetchUserData(Counting<TextMap>(world, answers), Counting<std::string>(world, answers));
  gateway.FetchUserCurrencies(Counting<Amounts>(world, answers), Counting<std::string>(world, answers));
  gateway.UpdatePlayerData({{"CurrentPortrait", "x"}}, Counting<std::string>(world, answers));
  gateway.UnlockContainer("crate", Counting<ICloudDataFetcher::Items>(world, answers),
                          Counting<std::string>(world, answers));
  gateway.ExecuteCloudScript("any", {}, Counting<>(world, answers), Counting<std::string>(world, answers));
  // Lets a second of frames pass, so that a delayed answer would be counted too.
  world.StepSeconds(1);
  EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace vorrak
