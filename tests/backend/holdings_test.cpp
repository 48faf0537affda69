/*
 * Checks what a player owns and pays for: catalogue, stacks, bundles, containers, purchases and
 * conditional changes. The tests call the service in-process through the fixture's helpers, either
 * with Ann's ticket as the player or by player id without a ticket, as a game server does. A
 * refusal arrives as a thrown Refusal, after which a test can read balances, uses or the whole
 * inventory to see that nothing moved. Threads are used where changes must collide, and hand-made
 * requests where the request id matters.
 */
#include <latch>
#include <limits>
#include <thread>

#include "databases.h"

namespace vorrak::backend {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::Gt;
using testing::Lt;
using testing::Pair;

// Keeps the order of the answer and reports how many uses this grant added, not how many the
// player now has.
std::vector<std::pair<std::string, int>> CountsOf(const Granted& granted) {
  std::vector<std::pair<std::string, int>> counts;
  for (const ItemInstance& item : granted.items)
    counts.emplace_back(item.itemId, item.usesIncrementedBy.value());
  return counts;
}

class MoneyAndItems : public ServiceTest {
 protected:
  Granted Grant(const std::string& itemId) { return service->Ask(GrantItem{ann.playerId, itemId}); }
  Granted Buy(const std::string& itemId, const std::string& currency, int price) {
    return service->Ask(Purchase{itemId, kCatalog, currency, price}, ann.ticket);
  }
  void Earn(int amount) { service->Ask(AddCurrency{ann.playerId, "VP", amount}); }
  int Coins() { return service->Balance(ann.playerId, "VP"); }
  int Uses(const std::string& itemId) { return service->Uses(ann.playerId, itemId); }
  std::vector<ItemInstance> Items() { return service->Ask(GetInventory{}, ann.ticket).items; }
  // The whole inventory as one string, so that a before and after comparison catches a change in
  // any part of it.
  std::string Everything() { return EncodeJson(service->Ask(GetInventory{}, ann.ticket)); }
};
VORRAK_ON_BOTH_DATABASES(MoneyAndItems);

TEST_P(MoneyAndItems, TheCatalogueComesInItsOrderWithoutItsDraws) {
  const std::vector<CatalogEntry> items = service->Ask(GetCatalog{kCatalog}, ann.ticket).items;
  ASSERT_EQ(items.size(), 7u);
  EXPECT_EQ(
      EncodeJson(items[0]),
      R"({"itemId":"hero","catalog":"Gloam Store","name":"Hero","description":"Leads.","itemClass":"Hero",)"
      R"("tags":["OnSale"],"stackable":false,"prices":{"GP":4,"VP":100}})");
  EXPECT_THAT(items[3].bundle.value().currencies, ElementsAre(Pair("VP", 50)));
  // value() throws if the bundle is absent, so this expects a bundle that is there but names no
  // items.
  EXPECT_THAT(items[5].bundle.value().items, ElementsAre());
  EXPECT_THAT(items[6].container.value().items, ElementsAre("storm", "coins", "storm"));
  EXPECT_REFUSED(service->Ask(GetCatalog{"Other"}, ann.ticket), CatalogNotFound);
}

TEST_P(MoneyAndItems, ABundleExpandsStaysAsAMarkAndLeavesContainersClosed) {
  // The bundle itself comes first, then its contents. The crate is granted but not opened, so no
  // storm appears.
  EXPECT_THAT(CountsOf(Grant("noobie_items")),
              ElementsAre(Pair("noobie_items", 1), Pair("hero", 1), Pair("spark", 2), Pair("coins", 1),
                          Pair("crate", 1)));
  // The coins were granted but are missing from the inventory below: they turn into 50 VP at once.
  EXPECT_EQ(Coins(), 50);
  Names owned;
  for (const ItemInstance& item : Items()) owned.push_back(item.itemId);
  EXPECT_THAT(owned, ElementsAre("noobie_items", "hero", "spark", "crate"));
}

TEST_P(MoneyAndItems, AStackIsOneInstanceThatKeepsItsDataAndPrice) {
  Earn(10);
  const ItemInstance first = Buy("spark", "VP", 10).items.at(0);
  service->Ask(UpdateInventoryItemData{ann.playerId, first.instanceId, {{"level", "2"}}});
  // Names another key than the first update, to show that writes merge and "level" survives.
  service->Ask(UpdateInventoryItemData{ann.playerId, first.instanceId, {{"usageCount", "7"}}});
  const ItemInstance second = Grant("spark").items.at(0);
  EXPECT_EQ(second.instanceId, first.instanceId);
  EXPECT_EQ(second.remainingUses, 2);
  EXPECT_EQ(second.usesIncrementedBy, 1);
  // The second spark was free, yet the stack keeps the price paid for the first.
  EXPECT_EQ(second.unitPrice, 10);
  EXPECT_THAT(Items().at(0).customData, ElementsAre(Pair("level", "2"), Pair("usageCount", "7")));

  // The stack holds 2 uses: taking 3 is refused whole, while taking exactly 2 removes the
  // instance, and the next grant starts one with a new id.
  EXPECT_REFUSED(service->Ask(ModifyItemUses{ann.playerId, first.instanceId, -3}), NotEnoughUses);
  service->Ask(ModifyItemUses{ann.playerId, first.instanceId, -2});
  EXPECT_THAT(Items(), ElementsAre());
  EXPECT_NE(Grant("spark").items.at(0).instanceId, first.instanceId);
}

TEST_P(MoneyAndItems, ARefusedPurchaseChangesNothing) {
  Earn(99);
  const std::string before = Everything();
  EXPECT_REFUSED(Buy("hero", "VP", 100), InsufficientFunds);
  // She could pay 99, but the offer must equal the catalogue's 100. A negative or zero offer fails
  // by the same rule, so no purchase can earn coins or be had for nothing.
  EXPECT_REFUSED(Buy("hero", "VP", 99), WrongPrice);
  EXPECT_REFUSED(Buy("hero", "VP", -100), WrongPrice);
  EXPECT_REFUSED(Buy("spark", "GP", 0), WrongPrice);
  EXPECT_REFUSED(Buy("noobie_items", "VP", 0), WrongPrice);
  EXPECT_REFUSED(Buy("dragon", "VP", 1), ItemNotFound);
  EXPECT_EQ(Everything(), before);

  EXPECT_THAT(CountsOf(Buy("hero", "GP", 4)), ElementsAre(Pair("hero", 1)));
  // Ann starts with 5 GP and the hero costs 4.
  EXPECT_EQ(service->Balance(ann.playerId, "GP"), 1);
}

TEST_P(MoneyAndItems, APackDrawsByWeight) {
  EXPECT_EQ(CountsOf(Buy("pack", "GP", 2)).size(), 3u);
  EXPECT_EQ(Uses("spark") + Uses("storm"), 400);
  // The draws are random, so only a range can be checked. If storm has a quarter of the weight,
  // 400 draws give 100 on average with a deviation of about 8.7, which puts each bound more than
  // three deviations away.
  EXPECT_THAT(Uses("storm"), AllOf(Gt(70), Lt(130)));
  EXPECT_EQ(Uses("pack"), 0);
}

TEST_P(MoneyAndItems, EachUseOfAContainerOpensOnce) {
  const auto unlock = [&](const char* id) { return service->Ask(UnlockContainer{id, kCatalog}, ann.ticket); };
  Grant("crate");
  // Two crates form one stack with two uses, and each unlock takes one. Both openings give 2
  // storms and 50 VP, hence 4 storms and 100 VP at the end.
  Grant("crate");
  EXPECT_THAT(CountsOf(unlock("crate")), ElementsAre(Pair("storm", 2), Pair("coins", 1)));
  unlock("crate");
  EXPECT_REFUSED(unlock("crate"), ItemNotOwned);
  // Storm is owned by now but is no container, so the refusal differs from that of a used-up
  // crate.
  EXPECT_REFUSED(unlock("storm"), InvalidParameters);
  EXPECT_EQ(Uses("storm"), 4);
  EXPECT_EQ(Coins(), 100);
}

TEST_P(MoneyAndItems, ABalanceStaysWithinWhatClientsCanCount) {
  Earn(30);
  service->Ask(SubtractCurrency{ann.playerId, "VP", 30});
  EXPECT_REFUSED(service->Ask(SubtractCurrency{ann.playerId, "VP", 1}), InsufficientFunds);
  // A negative amount is refused, or subtracting would be a way to add.
  EXPECT_REFUSED(service->Ask(SubtractCurrency{ann.playerId, "VP", -1}), InvalidParameters);
  EXPECT_REFUSED(service->Ask(AddCurrency{ann.playerId, "XX", 1}), InvalidParameters);
  EXPECT_REFUSED(service->Ask(AddCurrency{"nobody", "VP", 1}), AccountNotFound);
  // The balance is 0 here, so the largest int just fits and a single coin more would overflow.
  Earn(std::numeric_limits<int>::max());
  EXPECT_REFUSED(Earn(1), AmountTooLarge);
}

TEST_P(MoneyAndItems, ALevelUpHappensWholeOrNotAtAll) {
  const std::string card = Grant("spark").items.at(0).instanceId;
  // One use from the grant and 4 more make 5.
  service->Ask(ModifyItemUses{ann.playerId, card, 4});
  // Expects "level" to be unset, which the empty string stands for, and in one request takes 1 GP,
  // changes the uses and sets the level to 1.
  const auto levelUp = [&](const std::string& playerId, int usesChange) {
    service->Ask(ChangePlayer{.playerId = playerId,
                              .currencyChanges = {{"GP", -1}},
                              .itemChanges = {{card, {{"level", ""}}, usesChange, {{"level", "1"}}}}});
  };

  const std::string before = Everything();
  EXPECT_REFUSED(levelUp(ann.playerId, -6), NotEnoughUses);
  // Bob can pay the GP but does not own Ann's card, so he is refused.
  EXPECT_REFUSED(levelUp(service->CreatePlayer("Bob").playerId, -1), ItemNotOwned);
  EXPECT_EQ(Everything(), before);

  levelUp(ann.playerId, -1);
  // The same request again finds level 1 where it expects none, so a repeated click costs nothing:
  // GP stays at 4 and the uses at 4.
  EXPECT_REFUSED(levelUp(ann.playerId, -1), ItemChanged);
  EXPECT_EQ(service->Balance(ann.playerId, "GP"), 4);
  EXPECT_EQ(Uses("spark"), 4);
  EXPECT_THAT(Items().at(0).customData, ElementsAre(Pair("level", "1")));
}

TEST_P(MoneyAndItems, ATimerIsSpentOnlyWithItsReward) {
  const auto reward = [&](const char* itemId) {
    service->Ask(
        ChangePlayer{.playerId = ann.playerId, .grants = {itemId}, .data = {{"LastReward", itemId}}});
  };
  reward("crate");
  // The unknown item fails the whole request, so "LastReward" keeps "crate" and is not overwritten
  // with "dragon".
  EXPECT_REFUSED(reward("dragon"), ItemNotFound);
  EXPECT_EQ(Uses("crate"), 1);
  EXPECT_THAT(service->Ask(GetUserData{ann.playerId}).data, ElementsAre(Pair("LastReward", "crate")));
}

TEST_P(MoneyAndItems, ARewardDecidedOnWhatHasSinceChangedIsNotGiven) {
  const auto reward = [&](TextMap expected, Names notOwned) {
    service->Ask(ChangePlayer{.playerId = ann.playerId,
                              .grants = {"crate"},
                              .data = {{"LastReward", "today"}},
                              .expectedData = std::move(expected),
                              .notOwned = std::move(notOwned)});
  };
  reward({{"LastReward", ""}}, {});
  // The first reward wrote "today", so a decision taken when the key was still unset is out of
  // date.
  EXPECT_REFUSED(reward({{"LastReward", ""}}, {}), DataChanged);
  reward({{"LastReward", "today"}}, {});
  EXPECT_REFUSED(reward({}, {"crate"}), AlreadyOwned);
  EXPECT_EQ(Uses("crate"), 2);

  const std::string card = Grant("spark").items.at(0).instanceId;
  // With a usesChange of 0 the item serves purely as a condition: the 100 VP are paid only if the
  // card still has the counted uses.
  const auto spendCounted = [&](int counted) {
    service->Ask(
        ChangePlayer{.playerId = ann.playerId,
                     .currencyChanges = {{"VP", 100}},
                     .itemChanges = {{.instanceId = card, .usesChange = 0, .expectedUses = counted}}});
  };
  EXPECT_REFUSED(spendCounted(2), ItemChanged);
  spendCounted(1);
  EXPECT_EQ(Coins(), 100);
}

// Many lobbies asking at the same moment, each having decided on the same reading: one is carried out.
TEST_P(MoneyAndItems, OfChangesDecidedOnOneReadingThatArriveTogetherOneIsCarriedOut) {
  constexpr int kAsking = 12;
  const std::string card = Grant("spark").items.at(0).instanceId;
  // Brings the card to 2 uses, which the last condition expects.
  Grant("spark");
  // Each change makes its own condition false when carried out: Mark gets a value, the crate
  // becomes owned, the uses drop from 2 to 1. A second success would prove that check and write
  // can be split.
  const std::vector<std::pair<std::string, ChangePlayer>> conditions{
      {"DataChanged",
       {.playerId = ann.playerId,
        .currencyChanges = {{"VP", 1}},
        .data = {{"Mark", "x"}},
        .expectedData = {{"Mark", ""}}}},
      {"AlreadyOwned", {.playerId = ann.playerId, .grants = {"crate"}, .notOwned = {"crate"}}},
      {"ItemChanged",
       {.playerId = ann.playerId,
        .currencyChanges = {{"VP", 1}},
        .itemChanges = {{.instanceId = card, .usesChange = -1, .expectedUses = 2}}}},
  };
  for (const auto& [refusal, change] : conditions) {
    std::atomic<int> carriedOut = 0;
    std::latch ready(kAsking);
    {
      std::vector<std::jthread> lobbies;
      for (int lobby = 0; lobby < kAsking; ++lobby) {
        lobbies.emplace_back([&] {
          // Holds every thread until all twelve are there, so that the requests really overlap.
          ready.arrive_and_wait();
          try {
            service->Ask(change);
            ++carriedOut;
          } catch (const Refusal& refused) {
            EXPECT_EQ(refused.error.codeName, refusal);
          }
        });
      }
    }
    // The threads were joined at the end of the block above, so the count is final.
    EXPECT_EQ(carriedOut, 1) << refusal;
  }
  // One coin each from the first and the last change; the crate stays closed and adds none.
  EXPECT_EQ(Coins(), 2);
  EXPECT_EQ(Uses("crate"), 1);
  EXPECT_EQ(Uses("spark"), 1);
}

TEST_P(MoneyAndItems, GrantsToManyAtOnce) {
  const Login bob = service->CreatePlayer("Bob");
  // An empty list is accepted and does nothing.
  service->Ask(GrantItemsToUsers{});
  service->Ask(GrantItemsToUsers{{{"coins", {ann.playerId, bob.playerId}}, {"storm", {bob.playerId}}}});
  EXPECT_EQ(Coins(), 50);
  EXPECT_EQ(Uses("storm"), 0);
  EXPECT_EQ(service->Balance(bob.playerId, "VP"), 50);
  EXPECT_EQ(service->Uses(bob.playerId, "storm"), 1);
}

TEST_P(MoneyAndItems, ARepeatedRequestGetsItsFirstAnswerAndCostsNothing) {
  // Enough for one purchase only, so a second charge would show up as a refusal.
  Earn(10);
  Request request{"POST", Purchase::kPath, "Bearer " + ann.ticket, "once",
                  EncodeJson(Purchase{"spark", kCatalog, "VP", 10})};
  const Response first = service->Handle(request);
  const Response second = service->Handle(request);
  EXPECT_EQ(second.status, 200);
  EXPECT_EQ(second.body, first.body);
  EXPECT_EQ(Uses("spark"), 1);

  Request stranger = request;
  // An id counts per player: Bob's request is judged afresh and fails for want of coins, instead
  // of getting Ann's answer.
  stranger.authorization = "Bearer " + service->CreatePlayer("Bob").ticket;
  EXPECT_EQ(DecodeJson<Error>(service->Handle(stranger).body).codeName, "InsufficientFunds");
  // The same player and id with another body is no repeat, so it is refused and not answered with
  // the stored purchase.
  request.body = EncodeJson(Purchase{"hero", kCatalog, "GP", 4});
  EXPECT_EQ(DecodeJson<Error>(service->Handle(request).body).codeName, "RequestIdReused");
}

}  // namespace
}  // namespace vorrak::backend
