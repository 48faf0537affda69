/*
 * Runs the static calls of ServerCloudData against a TestBackend that is attached to a TestWorld,
 * so an answer arrives only while the world is stepped. The fixture's Await turns such a callback
 * into a return value, and ErrorOf, UserData and Owned are thin forms of it for one kind of
 * answer. The fixture is built anew for each test, so balances, items and statistics begin from
 * the same small title with one player. The last test needs no world and checks how catalog
 * records are converted.
 */
#include "content/cloud/server_cloud_data.h"

#include "content/cloud/cloud_data_factory.h"
#include "support/backend/test_backend.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;
using Cloud = ServerCloudData;
using Inventory = std::vector<InventoryItem>;

class ServerCloudDataTest : public testing::Test {
 protected:
  ServerCloudDataTest() { service.AttachServer(world); }

  // Makes a request, and checks that it is answered once and not at once.
  template <class Result>
  Result Await(const std::function<void(Callback<Result>)>& request) {
    // A list instead of a single value, so that a second answer to one request can be counted.
    std::vector<Result> answers;
    Object asker;
    request({asker, [&](const Result& answer) { answers.push_back(answer); }});
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(world.StepUntil([&] { return !answers.empty(); }, 600));
    // The first answer ends the wait above, so one more second is stepped to let a duplicate show
    // itself.
    world.StepSeconds(1);
    EXPECT_EQ(answers.size(), 1u);
    // The expectations above do not stop the function. If no answer came, at() throws instead of
    // reading an empty list.
    return answers.at(0);
  }

  // An empty text is the answer of a request that succeeded.
  std::string ErrorOf(const std::function<void(Cloud::Completion)>& request) { return Await(request); }

  // Gives nullopt when the request failed and an empty map when it succeeded but found none of the
  // keys.
  std::optional<Cloud::TextMap> UserData(Cloud::Names keys) {
    return Await<std::optional<Cloud::TextMap>>([&](auto done) { Cloud::GetUserData(ada, done, keys); });
  }

  // Yields a default item when the player lacks the id, so the caller's comparisons fail instead
  // of reading past the list. A failed request throws from value().
  InventoryItem Owned(std::string_view id) {
    const Inventory items =
        Await<std::optional<Inventory>>([&](auto done) { Cloud::GetUserInventory(ada, done); }).value();
    const auto item = std::ranges::find(items, id, &InventoryItem::id);
    return item == items.end() ? InventoryItem{} : *item;
  }

  // Members are built in this order and destroyed in reverse: the player needs the service, and
  // the world is gone before the service it is attached to.
  TestBackend service{TestBackend::SmallTitle()};
  TestWorld world;
  std::string ada = service.CreatePlayer("Ada").playerId;
};

TEST_F(ServerCloudDataTest, MergesPlayerDataAndTellsEmptyFromFailed) {
  EXPECT_EQ(UserData({"Wins"}), Cloud::TextMap{});
  EXPECT_EQ(ErrorOf([&](auto done) { Cloud::UpdatePlayerData(ada, {{"Wins", "1"}, {"Xp", "5"}}, done); }),
            "");
  // Writes only Wins, so Xp must keep its 5. The read below also shows that an unknown key is left
  // out of the answer, not returned as an empty text.
  EXPECT_EQ(ErrorOf([&](auto done) { Cloud::UpdatePlayerData(ada, {{"Wins", "2"}}, done); }), "");
  EXPECT_EQ(UserData({"Wins", "Xp", "Absent"}), (Cloud::TextMap{{"Wins", "2"}, {"Xp", "5"}}));

  // Even when the backend stays silent the caller gets its one answer: nullopt for a read, an
  // error text for a write.
  service.Fail("", TestBackend::Fault::Silent);
  EXPECT_EQ(UserData({"Wins"}), std::nullopt);
  EXPECT_NE(ErrorOf([&](auto done) { Cloud::UpdatePlayerData(ada, {{"Wins", "3"}}, done); }), "");
}

TEST_F(ServerCloudDataTest, GrantsAndChangesItems) {
  const auto grant = [&](const char* id) {
    return Await<std::optional<Cloud::Names>>([&](auto done) { Cloud::GrantItem(ada, id, done); });
  };
  // Granting a bundle reports the bundle's own id along with its contents.
  EXPECT_THAT(grant("noobie_items").value(),
              UnorderedElementsAre("noobie_items", "hero", "spark", "coins", "crate"));
  EXPECT_EQ(grant("unknown"), std::nullopt);
  EXPECT_EQ(ErrorOf([&](auto done) { Cloud::GrantItemsToUsers({{"spark", {ada}}}, done); }), "");

  // Changes address one owned instance, not the catalog id.
  const std::string instance = Owned("spark").instanceId;
  EXPECT_EQ(ErrorOf([&](auto done) { Cloud::ModifyItemUses(ada, instance, -1, done); }), "");
  EXPECT_EQ(ErrorOf([&](auto done) {
              Cloud::UpdateInventoryItemData(ada, instance, {{"level", "4"}, {"usageCount", "9"}}, done);
            }),
            "");
  const InventoryItem spark = Owned("spark");
  // One use was taken and 2 remain, so the two grants had left 3. The level and usage count were
  // sent as texts and come back as numbers.
  EXPECT_EQ(std::tie(spark.remainingUses, spark.level, spark.usageCount), std::tuple(2, 4, 9));
}

TEST_F(ServerCloudDataTest, MovesEachCurrencyButNeverBelowZero) {
  EXPECT_EQ(ErrorOf([&](auto done) { Cloud::AddCurrency(ada, Currency::Standard, 30, done); }), "");
  EXPECT_EQ(ErrorOf([&](auto done) { Cloud::SubstractCurrency(ada, Currency::Premium, 2, done); }), "");
  // One more than the 30 held: the call is refused and the balance stays at 30 instead of dropping
  // to 0.
  EXPECT_NE(ErrorOf([&](auto done) { Cloud::SubstractCurrency(ada, Currency::Standard, 31, done); }), "");
  EXPECT_EQ(service.Balance(ada, "VP"), 30);
  EXPECT_EQ(service.Balance(ada, "GP"), 3);
}

TEST_F(ServerCloudDataTest, KeepsStatisticsAndRanksThem) {
  const auto rating = [&] {
    return Await<std::optional<Cloud::Statistics>>(
        [&](auto done) { Cloud::GetUserStatistic(ada, {"Rating"}, done); });
  };
  // A player without the statistic gets an empty list, which is a success and differs from
  // nullopt.
  EXPECT_EQ(rating(), Cloud::Statistics{});
  Cloud::UpdateUserStatistic(service.CreatePlayer("Bea").playerId, {{"Rating", 70}});
  EXPECT_EQ(ErrorOf([&](auto done) { Cloud::UpdateUserStatistic(ada, {{"Rating", 40}}, done); }), "");
  EXPECT_EQ(rating(), (Cloud::Statistics{{"Rating", 40}}));

  // Positions count from 0: Bea leads with 70, so a page that starts at 1 begins with Ada. Only
  // two players have a rating, hence one row although 5 are asked for.
  const auto rows =
      Await<std::vector<LeaderboardRow>>([](auto done) { Cloud::GetLeaderboards(1, 5, "Rating", done); });
  EXPECT_THAT(rows, ElementsAre(testing::FieldsAre(ada, "Ada", 1, 40)));
  service.Fail("", TestBackend::Fault::ServerError);
  EXPECT_NE(ErrorOf([](auto failed) { Cloud::GetLeaderboards(0, 5, "Rating", {}, failed); }), "");
}

TEST(CloudDataFactory, CountsABundleAndPrefersTheStandardPrice) {
  const CatalogItem coins = CloudDataFactory::GetCatalogItem(
      {.prices = {{"GP", 4}}, .bundle = backend::Contents{{}, {{"VP", 50}}}});
  // A bundle with no items but 50 VP counts as 50 of the premium currency, though its price is in
  // GP.
  EXPECT_EQ(std::tie(coins.currency, coins.price, coins.amount), std::tuple(Currency::Premium, 4, 50));
  EXPECT_TRUE(coins.expiresAfterUse && !coins.waitForPlayerToConsume);

  const CatalogItem crate =
      CloudDataFactory::GetCatalogItem({.tags = {"OnSale"},
                                        .prices = {{"GP", 4}, {"VP", 100}},
                                        .bundle = backend::Contents{{"a", "b"}, {{"VP", 50}}},
                                        .container = backend::Contents{{"c"}}});
  // With both prices present the VP one wins. The amount is 2 for the bundle's items a and b; the
  // 50 VP and the container's c are not counted, yet c is listed among the bundled items.
  EXPECT_EQ(std::tie(crate.currency, crate.price, crate.amount), std::tuple(Currency::Standard, 100, 2));
  EXPECT_THAT(crate.bundledItems, ElementsAre("a", "b", "c"));
  EXPECT_TRUE(crate.onSale && crate.waitForPlayerToConsume);
}

}  // namespace
}  // namespace vorrak
