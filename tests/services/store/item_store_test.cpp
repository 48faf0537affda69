/*
 * Buys items through the different stores and checks the order each hands back: how many of each
 * item were granted and which came last. Most tests go through Buy, which lets the world settle
 * and demands exactly one answer, given after the call has returned. The backend refuses, fails or
 * gives prepared JSON as a test tells it. Ada starts with 5 GP, and her balance shows that a
 * failed purchase costs nothing and a repeated request is not paid twice.
 */
#include "services/store/item_store.h"

#include "engine/localization.h"
#include "services/data/backend_fixture.h"

namespace vorrak {
namespace {

using testing::Pair;
using testing::UnorderedElementsAre;
using Fault = TestBackend::Fault;

// A pack's answer as the backend gives it, with an id listed twice that it never sends.
constexpr auto kPackAnswer = R"({"items": [
  {"itemId": "pack", "instanceId": "i1", "itemClass": "BoosterPack", "catalog": "Gloam Store"},
  {"itemId": "spark", "instanceId": "i2", "itemClass": "Card", "catalog": "Gloam Store", "remainingUses": 3,
   "usesIncrementedBy": 3},
  {"itemId": "storm", "instanceId": "i3", "itemClass": "Card", "catalog": "Gloam Store", "remainingUses": 1},
  {"itemId": "spark", "instanceId": "i2", "itemClass": "Card", "catalog": "Gloam Store", "remainingUses": 5,
   "usesIncrementedBy": 2}
]})";

// The backend refuses any other price, so this one has to match its own. Ada's 5 GP buy one hero
// but not two.
const Order kHero{.itemId = "hero", .currencyId = "GP", .price = 4, .type = ItemType::Hero};
const Order kPack{.itemId = "pack", .currencyId = "GP", .price = 2, .type = ItemType::BoosterPack};

class ItemStoreTest : public BackendFixture {
 protected:
  template <class Store>
  Store& Make(std::string_view yaml) {
    return *world.Build(yaml).GetComponent<Store>();
  }

  Answer<Order> Buy(IItemStore& store, const Order& order) {
    Answer<Order> answer;
    store.PurchaseItem(order, answer.Success(world), answer.Error(world));
    // Callers can rely on the answer coming later, never from within PurchaseItem; the 1 after
    // Settle rules out a missing or second one.
    EXPECT_EQ(answer.count, 0) << "answered inside the call";
    Settle();
    EXPECT_EQ(answer.count, 1);
    return answer;
  }

  ItemStore& store = Make<ItemStore>("ItemStore: {}");
  EditorItemStore& editorStore = Make<EditorItemStore>("EditorItemStore: {}");
};

TEST_F(ItemStoreTest, BuysWithTheGivenCurrencyAndCountsWhatWasGranted) {
  for (IItemStore* buyer : std::initializer_list<IItemStore*>{&store, &editorStore}) {
    const Order bought = Buy(*buyer, kHero).result.value();
    EXPECT_THAT(bought.itemCount, testing::ElementsAre(Pair("hero", 1)));
    EXPECT_EQ(bought.inventoryItem.value().id, "hero");
    EXPECT_EQ(bought.itemId, "hero");
    // Gives back the 4 GP just spent, so that the second store can buy too: 5 - 4 + 4 - 4 + 4 = 5.
    service.Ask(backend::AddCurrency{.playerId = ada.playerId, .currency = "GP", .amount = 4});
  }
  EXPECT_EQ(service.Balance(ada.playerId, "GP"), 5);
  EXPECT_EQ(service.Uses(ada.playerId, "hero"), 2);
}

TEST_F(ItemStoreTest, CountsABoosterPacksCardsButNotThePack) {
  const Order bought = Buy(store, kPack).result.value();
  // Without this an empty count would pass the loop below unseen.
  ASSERT_FALSE(bought.itemCount.empty());
  for (const auto& [id, count] : bought.itemCount) {
    EXPECT_NE(id, "pack");
    EXPECT_EQ(count, service.Uses(ada.playerId, id)) << id;
  }
  EXPECT_EQ(bought.inventoryItem.value().itemClass, "Card") << "the pack comes before its cards";
  EXPECT_EQ(service.Balance(ada.playerId, "GP"), 3);

  service.Substitute("purchase", kPackAnswer);
  const Order listed = Buy(store, kPack).result.value();
  // Spark is listed twice and its usesIncrementedBy are added, 3 + 2 = 5; adding remainingUses
  // would give 8. Storm has no such field and counts as 1.
  EXPECT_THAT(listed.itemCount, UnorderedElementsAre(Pair("spark", 5), Pair("storm", 1)));
  EXPECT_EQ(listed.inventoryItem.value().remainingUses, 5) << "the last item granted";
}

TEST_F(ItemStoreTest, LeavesTheOrderAsMadeWhenNothingIsListed) {
  service.Substitute("purchase", R"({"items": []})");
  Order order = kHero;
  // Filled beforehand to show that an answer with no items leaves the count alone instead of
  // clearing it.
  order.itemCount = {{"kept", 9}};
  const Order bought = Buy(store, order).result.value();
  EXPECT_THAT(bought.itemCount, testing::ElementsAre(Pair("kept", 9)));
  EXPECT_FALSE(bought.inventoryItem);
}

TEST_F(ItemStoreTest, ReportsEachRefusalOnlyAsAnError) {
  const std::vector<std::pair<const char*, Order>> refused = {
      {"not enough currency", {.itemId = "hero", .currencyId = "VP", .price = 100, .type = ItemType::Hero}},
      {"a wrong price", {.itemId = "hero", .currencyId = "GP", .price = 3, .type = ItemType::Hero}},
      {"an unknown item", {.itemId = "dragon", .currencyId = "GP", .price = 1, .type = ItemType::Hero}},
      {"another catalogue",
       {.itemId = "hero", .currencyId = "GP", .catalog = "Elsewhere", .price = 4, .type = ItemType::Hero}},
  };
  for (const auto& [why, order] : refused) {
    const Answer<Order> answer = Buy(store, order);
    EXPECT_FALSE(answer.result) << why;
    EXPECT_FALSE(answer.error.value_or("").empty()) << why;
  }
  EXPECT_EQ(service.Balance(ada.playerId, "GP"), 5);
}

TEST_F(ItemStoreTest, AnswersExactlyOnceWhateverGoesWrong) {
  // The other faults stay on for a million requests, so that no retry gets past them. Only the
  // purchase with the lost answer is paid: 5 - 2 = 3.
  for (const Fault fault : {Fault::Unreachable, Fault::Silent, Fault::ServerError, Fault::LostAnswer}) {
    // One lost answer: the request is sent again and carried out once.
    service.Fail("purchase", fault, fault == Fault::LostAnswer ? 1 : 1'000'000);
    const Answer<Order> answer = Buy(store, kPack);
    EXPECT_EQ(answer.result.has_value(), fault == Fault::LostAnswer) << static_cast<int>(fault);
    service.Heal();
  }
  EXPECT_EQ(service.Balance(ada.playerId, "GP"), 3) << "a lost answer is not bought twice";
}

TEST_F(ItemStoreTest, TheBoosterOnlyDesktopStoreCountsNothingElse) {
  auto& desktop = Make<EditorBackendItemStore>("EditorBackendItemStore: {}");
  // The hero is bought and paid for, yet the order comes back without count or item.
  const Order hero = Buy(desktop, kHero).result.value();
  EXPECT_TRUE(hero.itemCount.empty());
  EXPECT_FALSE(hero.inventoryItem);

  service.Substitute("purchase", kPackAnswer);
  const Order pack = Buy(desktop, kPack).result.value();
  EXPECT_THAT(pack.itemCount, UnorderedElementsAre(Pair("spark", 5), Pair("storm", 1)));
  EXPECT_FALSE(pack.inventoryItem);

  // Ends the prepared answer. The first hero left 1 GP, too little for another at 4, so the real
  // backend refuses.
  service.Heal();
  EXPECT_TRUE(Buy(desktop, kHero).error);
  EXPECT_TRUE(world.HasLogged(fmt::format("({})", static_cast<int>(backend::ErrorCode::InsufficientFunds))));
  // The player reads the refusal in the game's own words and language, never the server's.
  Localization::SetLanguage("Spanish");
  EXPECT_EQ(Buy(desktop, kHero).error,
            "No tienes suficiente para comprarlo. Gana más en batallas y vuelve a intentarlo.");
}

TEST_F(ItemStoreTest, TheFakeSucceedsAfterASecondWithoutTheBackend) {
  // With the backend unreachable, a success can only be the fake's own.
  service.Fail("", Fault::Unreachable);
  ItemStoreFake fake(world);
  int purchased = 0;
  fake.ItemPurchased.Add(world, [&] { ++purchased; });
  Answer<Order> answer;
  fake.PurchaseItem(kPack, answer.Success(world), answer.Error(world));
  // 0.9 seconds falls short of the delay and 1.1 passes it; the answer and the ItemPurchased event
  // have both come by then.
  world.StepSeconds(0.9);
  EXPECT_EQ(answer.count, 0);
  world.StepSeconds(0.2);
  EXPECT_EQ(std::tie(answer.count, purchased), std::tuple(1, 1));
  EXPECT_TRUE(answer.result.value().itemCount.empty());
  EXPECT_EQ(service.CountRequests("purchase"), 0);
}

}  // namespace
}  // namespace vorrak
