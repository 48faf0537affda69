/*
 * Checks how the wallet follows the currency amounts in the cache and what it tells its listeners.
 * A listener added by the fixture notes both deltas at each update, while Hold sets a known
 * balance and wipes the notes it caused. Gains, spends and granted items are then applied through
 * the wallet, and the tests compare the cache, the amounts and the recorded deltas.
 */
#include "services/player/wallet.h"

#include <gtest/gtest.h>

#include "services/service.h"
#include "services/service_rig.h"

namespace vorrak {
namespace {

struct WalletTest : ::testing::Test {
  WalletTest() {
    // The deltas are copied during the event because they describe only the latest update; reading
    // them afterwards would lose the earlier steps of a two-part change.
    wallet.CurrencyUpdated.Add(wallet, [this] {
      ++updates;
      deltas.emplace_back(wallet.StandardDeltaAmount(), wallet.PremiumDeltaAmount());
    });
  }

  // Sets the balances by way of the cache, which itself raises an update, so the count and deltas
  // are cleared last and a test sees only its own changes.
  void Hold(int standard, int premium) {
    rig.cache.UpdateUserCurrencies(Amounts{{"VP", standard}, {"GP", premium}});
    updates = 0;
    deltas.clear();
  }

  // Declared before the wallet reference, because members are initialised in this order and the
  // rig has to have its services up when the wallet is looked up.
  ServiceRig rig;
  Wallet& wallet = *Service::Wallet();
  int updates = 0;
  std::vector<std::pair<int, int>> deltas;
};

TEST_F(WalletTest, ReadsNothingAsZeroBeforeAnyCurrencyArrives) {
  EXPECT_EQ(wallet.StandardAmount(), 0);
  EXPECT_EQ(wallet.PremiumAmount(), 0);
  EXPECT_EQ(wallet.GetAmountForCurrency(Currency::Standard), 0);
  EXPECT_EQ(wallet.GetAmountForCurrency(Currency::Premium), 0);
}

TEST_F(WalletTest, MirrorsAGainInTheCacheAndReportsItsChange) {
  Hold(100, 3);
  wallet.AddCurrency(Currency::Standard, 25);

  EXPECT_EQ(rig.cache.UserCurrencies.at("VP"), 125);
  EXPECT_EQ(wallet.StandardAmount(), 125);
  EXPECT_EQ(wallet.StandardDeltaAmount(), 25);
  EXPECT_EQ(wallet.PremiumDeltaAmount(), 0);
  EXPECT_EQ(updates, 1);
}

TEST_F(WalletTest, ChangesBothCurrenciesInTwoUpdatesStandardFirst) {
  Hold(100, 3);
  wallet.AddCurrencies(10, 5);

  EXPECT_EQ(deltas, (std::vector<std::pair<int, int>>{{10, 0}, {0, 5}}));
  EXPECT_EQ(wallet.StandardAmount(), 110);
  EXPECT_EQ(wallet.PremiumAmount(), 8);

  wallet.SubstractCurrencies(10, 0);
  // Two updates from the addition and two from the subtraction, although the premium part of the
  // latter is 0.
  EXPECT_EQ(updates, 4) << "a zero amount is an update too";
  EXPECT_EQ(wallet.StandardAmount(), 100);
}

TEST_F(WalletTest, LetsASpendGoBelowZero) {
  Hold(100, 3);
  wallet.SubstractCurrency(Currency::Premium, 7);

  // 3 - 7 gives -4 in the cache as well as in the wallet; the balance is not held at zero.
  EXPECT_EQ(rig.cache.UserCurrencies.at("GP"), -4);
  EXPECT_EQ(wallet.PremiumAmount(), -4);
  EXPECT_EQ(wallet.PremiumDeltaAmount(), -7);
}

TEST_F(WalletTest, AddsGrantedCurrencyItemsAtTheirCatalogueWorth) {
  CatalogItem small{.id = "vp_small", .itemClass = "StandardCurrency", .amount = 50};
  CatalogItem large{.id = "vp_large", .itemClass = "StandardCurrency", .amount = 20};
  CatalogItem gems{.id = "gp_pile", .itemClass = "PremiumCurrency", .amount = 9};
  // The catalogue has to be filled before the grant, since the worth of an item is looked up there
  // by its id.
  rig.cache.UpdateCatalog(std::vector{small, large, gems});
  Hold(100, 3);

  wallet.AddCurrency(std::vector{ServiceRig::Item("vp_small", "StandardCurrency", 4),
                                 ServiceRig::Item("vp_large", "StandardCurrency"),
                                 ServiceRig::Item("unknown", "StandardCurrency")});
  EXPECT_EQ(updates, 1);
  // 100 + 50 + 20 = 170: the four uses of vp_small are not multiplied in, and the id without a
  // catalogue entry adds nothing. The list as a whole raises one update.
  EXPECT_EQ(wallet.StandardAmount(), 170) << "each item counts once, whatever its uses";
  EXPECT_EQ(wallet.PremiumAmount(), 3);

  wallet.AddCurrency(std::vector{ServiceRig::Item("gp_pile", "PremiumCurrency")});
  EXPECT_EQ(wallet.PremiumAmount(), 12);

  wallet.AddCurrency(std::vector{ServiceRig::Item("vp_small", "Card")});
  // The class of the granted item decides, not its catalogue entry: vp_small is worth 50 there but
  // arrives as a Card. The second update was the one for the gems.
  EXPECT_EQ(updates, 2) << "an item of another class changes nothing";
}

TEST_F(WalletTest, AFailedFetchKeepsTheAmountsAndStillReports) {
  Hold(100, 3);
  wallet.AddCurrency(Currency::Standard, 5);
  // Raises the cache's event directly with a failure, leaving the cached amounts alone. The delta
  // of 5 from the gain must drop to 0, or listeners would take it for a new change.
  rig.cache.UserCurrenciesUpdated.Raise(false);

  EXPECT_EQ(wallet.StandardAmount(), 105);
  EXPECT_EQ(wallet.StandardDeltaAmount(), 0);
  EXPECT_EQ(wallet.PremiumDeltaAmount(), 0);
  EXPECT_EQ(updates, 2);
}

}  // namespace
}  // namespace vorrak
