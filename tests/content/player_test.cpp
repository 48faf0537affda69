/*
 * Checks a player's gold, plasma and transfer over the network. Amounts are changed through the
 * player's own methods, which announce new totals through events, and the tests record those
 * events to check their values and order.
 */
#include "content/player/player.h"

#include "content/catalogs/economy_catalog.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

using testing::ElementsAre;
using testing::Pair;

TEST(Player, AnnouncesGoldAndWholeChargesBeforeStoringThem) {
  TestWorld world;
  Player player;
  std::vector<std::pair<int, int>> totals;
  std::vector<std::pair<int, int>> charges;
  // Each handler notes the stored value next to the announced one. The first of every pair is
  // still the old value, which shows that the event comes before the change.
  player.TotalGoldAcquiredEvent.Add(
      world, [&](int total) { totals.emplace_back(player.TotalGoldAcquired(), total); });
  player.PlasmaChargesAvailableEvent.Add(
      world, [&](int count) { charges.emplace_back(player.ChargesAvailable(), count); });

  // Granting 0 changes nothing and is not announced. Spending lowers the current gold but not the
  // total, so it raises no event either.
  for (int gold : {100, 0, 50}) player.GrantGold(gold);
  player.SubstractGold(30);
  // Only whole charges count: 0.9 is still none, 3.0 announces 3, 3.9 is the same 3 and stays
  // silent, and 2.0 announces 2.
  for (float plasma : {0.9f, 3.0f, 3.9f, 2.0f}) player.SetPlasma(plasma);

  EXPECT_THAT(totals, ElementsAre(Pair(0, 100), Pair(100, 150)));
  EXPECT_THAT(charges, ElementsAre(Pair(0, 3), Pair(3, 2)));
  EXPECT_EQ(player.CurrentGoldAcquired(), 120);
}

TEST(Player, TotalsStopAtSixteenBits) {
  TestWorld world;
  Player player;
  for (int round = 0; round < 2; ++round) {
    player.GrantGold(20000);
    player.GrantGold(20000);
    player.SubstractGold(30000);
    player.AddLeaks(200);
  }
  // In each round the gold is capped at 32767 before 30000 is spent, which leaves 2767. The second
  // round starts from there, reaches the cap again and ends at the same amount. Without the cap
  // the sum would overflow 16 bits.
  EXPECT_EQ(player.CurrentGoldAcquired(), 2767);
  EXPECT_EQ(player.TotalGoldAcquired(), 32767);
  EXPECT_EQ(player.TotalGoldSpent(), 32767);
  EXPECT_EQ(player.TotalLeaks(), 400);
}

TEST(Player, BuysPlasmaLevelsUpToTheLast) {
  TestWorld world;
  const EconomyCatalog catalog{.plasmaProductionLevels = {{1, 1, 4, 0, 50}, {2, 3, 4, 0, 100}}};
  Player player;
  player.AssignTeamAndLaneID(3, TEAM_ID::TeamB);
  std::vector<std::pair<int, float>> upgrades;
  player.PlasmaProductionUpgraded.Add(world,
                                      [&](int lane, float factor) { upgrades.emplace_back(lane, factor); });

  player.GrantGold(99);
  EXPECT_TRUE(player.UpgradePlasmaProduction(catalog)) << "the first is free";
  // After the first upgrade this is already the rate of the next level, not of the one just
  // bought.
  EXPECT_EQ(player.PlasmaIncreaseRate(), 0.8f);
  // The next level costs 100 and the player has 99.
  EXPECT_FALSE(player.UpgradePlasmaProduction(catalog));
  player.GrantGold(20001);
  EXPECT_TRUE(player.UpgradePlasmaProduction(catalog));
  // 20000 gold would cover the 9999 asked after the last level, so it is the end of the list that
  // refuses here and not the price.
  EXPECT_FALSE(player.UpgradePlasmaProduction(catalog));

  EXPECT_EQ(player.CurrentGoldAcquired(), 20000);
  EXPECT_EQ(player.PlasmaIncreaseCost(), 9999);
  // Rates of 0.25 and 0.75 round to the even digits 0.2 and 0.8.
  EXPECT_THAT(upgrades, ElementsAre(Pair(3, 1), Pair(3, 4)));
}

TEST(Player, TravelsAsTwentyNineValuesInAFixedOrder) {
  using S = std::int16_t;
  using B = std::int8_t;
  TestWorld world;
  // Most numbers equal their place in the order, so two swapped fields would show. The explicit
  // types matter because they decide how many bytes each value takes.
  BitStream wire = BitStream::Of("Ada", "BOT7", Peer{3}, true, false, true, S{7}, S{8}, S{9}, S{10}, S{11},
                                 S{12}, S{13}, TEAM_ID::TeamB, B{5}, S{16}, S{17}, S{18}, 19.5f, S{20}, 21,
                                 "knight", S{23}, S{24}, S{25}, 26.5f, B{1}, S{28}, S{29});
  Player player;
  int announced = 0;
  player.TotalGoldAcquiredEvent.Add(world, [&](int total) { announced += total; });
  player.PlasmaChargesAvailableEvent.Add(world, [&](int charges) { announced += charges; });

  BitStream truncated(std::span(wire.Bytes()).first(wire.Bytes().size() - 1));
  // One missing byte at the end must leave the player untouched, so everything is read before
  // anything is stored.
  EXPECT_THROW(player.ManualDeserialize(truncated), WireError);
  EXPECT_EQ(player.accountName, "");

  player.ManualDeserialize(wire);
  // Reading announces the total gold of 16 and the 19 whole charges in 19.5. The refused stream
  // announced nothing, or the sum would be larger.
  EXPECT_EQ(announced, 16 + 19);
  EXPECT_TRUE(player.IsBot() && player.matchWon && player.hasZuvodivBeenLostThisWave);
  EXPECT_THAT(
      (std::vector<int>{player.waveReached, player.unitsBuilt, player.unitsLost, player.unitsUpgraded,
                        player.unitsDefeated, player.offensiveCardsUsed, player.defensiveCardsUsed,
                        player.LaneID(), player.lanesLost, player.lanesTaken, player.CurrentPlasmaLevel(),
                        player.TotalLeaks(), player.CurrentGoldAcquired(), player.PlasmaIncreaseCost(),
                        player.CurrentHeroLane, player.heroKills, player.heroDeaths}),
      ElementsAre(7, 8, 9, 10, 11, 12, 13, 5, 17, 18, 20, 23, 24, 25, 1, 28, 29));

  // Writing the player again must give the same bytes, which ties the order of writing to that of
  // reading.
  BitStream again;
  player.ManualSerialize(again);
  EXPECT_EQ(again.Bytes(), wire.Bytes());
}

}  // namespace
}  // namespace vorrak
