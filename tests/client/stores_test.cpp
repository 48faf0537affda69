#include "client/lobby_visit.h"
#include "content/player/deck.h"
#include "content/player/loadout_selector.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "net/backend/server_operations.h"
#include "services/data/cloud_data_store.h"
#include "services/player/wallet.h"
#include "services/rewards/user_rewards.h"
#include "services/service.h"
#include "services/store/item_store.h"

namespace vorrak {
namespace {

constexpr std::string_view kCards[] = {"card_meteor", "card_wildfire",    "card_mending_rain", "card_war_cry",
                                       "card_sunder", "card_frost_field", "card_shockwave"};

// A player in the lobby who has the given money in the backend, with the catalogue and their data read as
// the title screen reads them.
class Stores : public testing::Test {
 protected:
  void Enter(int standard, int premium) {
    for (auto [code, amount] : {std::pair{"VP", standard}, {"GP", premium}}) {
      if (amount > 0) visit.backend.Ask(backend::AddCurrency{visit.login.playerId, code, amount});
    }
    visit.Do([&] {
      GameObject& playerData = Service::CloudData()->Host();
      Service::SwapService(playerData.GetComponent<UserRewards>());
      store = playerData.AddComponent<ItemStore>();
      Service::SwapService<IItemStore>(Handle<IItemStore>(&*store));
    });
    Refetch();
    visit.EnterLobby();
  }

  // What a restarted client would read.
  void Refetch() {
    int answers = 0;
    // Listens for as long as this call waits, and no longer.
    std::unique_ptr<Object> listener;
    visit.Do([&] {
      listener = std::make_unique<Object>();
      CloudDataStore& cache = *Service::CloudData();
      cache.CatalogUpdated.Add(*listener, [&](bool) { ++answers; });
      cache.CombinedDataUpdated.Add(*listener, [&](bool) { ++answers; });
      cache.UpdateCatalog();
      cache.UpdateCombinedData();
    });
    visit.player.WaitUntil("the backend answers", [&] { return answers >= 2; });
    visit.Do([&] { listener.reset(); });
  }

  int Wallet(Currency currency) {
    return visit.Do([&] { return Service::Wallet()->GetAmountForCurrency(currency); });
  }

  int CardsOwned() {
    int total = 0;
    for (std::string_view card : kCards) total += visit.backend.Uses(visit.login.playerId, std::string(card));
    return total;
  }

  LobbyVisit visit{"ada", {.entersLobby = false}};
  PlayerDriver& player = visit.player;
  Handle<ItemStore> store;

  // Taps through the booster show until it ends; a card that came twice is shown once.
  void WatchShow(int cards) {
    player.WaitFor("Card Reveal", 10);
    EXPECT_FALSE(player.Sees("Booster Store Page/Header"));
    for (int tap = 0; tap < cards && player.Sees("Booster Stage"); ++tap) {
      player.Wait(3);
      player.Click("Booster Stage/Sequence");
    }
    player.WaitUntilGone("Booster Stage", 5);
    player.WaitFor("Booster Store Page/Header");
  }

  int CachedCards() {
    return visit.Do([] {
      int total = 0;
      for (std::string_view card : kCards) {
        if (auto item = Service::CloudData()->FindInventoryItem(card)) total += item->remainingUses;
      }
      return total;
    });
  }
};

TEST_F(Stores, ABoughtBoosterIsPaidForRevealedCardByCardAndKept) {
  Enter(0, 50);
  player.Click("Store Button");
  player.WaitFor("Booster Store Page");
  player.Click("Gold/Actions/Buy");
  player.WaitFor("Purchase Window");
  player.Click("Purchase Window/Panel/Buttons/Buy");
  WatchShow(8);
  EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "GP"), 10);
  EXPECT_EQ(CardsOwned(), 8);
  EXPECT_EQ(Wallet(Currency::Premium), 10);

  Refetch();
  EXPECT_EQ(Wallet(Currency::Premium), 10);
  EXPECT_EQ(CachedCards(), 8);
}

TEST_F(Stores, TheFreeBoosterOpensThroughTheLobbyAndCountsDown) {
  Enter(0, 0);
  player.Click("Store Button");
  player.Click("Bronze/Actions/Open");
  WatchShow(4);
  EXPECT_EQ(CardsOwned(), 4);
  EXPECT_EQ(visit.backend.Uses(visit.login.playerId, "booster_bronze_container"), 0);
  player.WaitFor("Bronze/Actions/Buy");
  Refetch();
  EXPECT_EQ(CachedCards(), 4);
}

TEST_F(Stores, CreditsBoughtWithThePremiumCurrencyShowAtOnce) {
  Enter(0, 20);
  player.Click("Store Button");
  player.Click("Credits Link");
  player.WaitFor("Credit Store Page");
  EXPECT_TRUE(player.SeesText("Pouch of Credits"));
  player.Click("Pouch");
  player.Click("Purchase Window/Panel/Buttons/Buy");
  player.WaitUntil("the credits arrive", [&] { return Wallet(Currency::Standard) == 1000; });
  EXPECT_EQ(Wallet(Currency::Premium), 0);
  EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "VP"), 1000);
  EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "GP"), 0);
  Refetch();
  EXPECT_EQ(Wallet(Currency::Standard), 1000);
}

TEST_F(Stores, TooLittleMoneyOrAFailingBackendLosesNothing) {
  Enter(0, 39);
  player.Click("Store Button");
  player.Click("Gold/Actions/Buy");
  player.WaitFor("Purchase Window");
  EXPECT_FALSE(player.CanClick("Purchase Window/Panel/Buttons/Buy"));
  player.Click("Purchase Window/Panel/Buttons/Cancel");

  visit.backend.Ask(backend::AddCurrency{visit.login.playerId, "GP", 1});
  Refetch();
  visit.backend.Fail("purchase", TestBackend::Fault::ServerError);
  player.Click("Gold/Actions/Buy");
  player.Click("Purchase Window/Panel/Buttons/Buy");
  player.WaitForText("nothing was charged");
  EXPECT_EQ(visit.backend.Balance(visit.login.playerId, "GP"), 40);
  EXPECT_EQ(Wallet(Currency::Premium), 40);
  EXPECT_EQ(CardsOwned(), 0);
}

}  // namespace
}  // namespace vorrak
