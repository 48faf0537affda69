/*
 * Checks the level curve, currency conversion and rewards of XpLevelProgress and the lookup of
 * lobby servers, each against a small asset written inline.
 */
#include "content/settings/lobby_servers.h"
#include "content/settings/xp_level_progress.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

TEST(XpLevelProgress, FollowsTheCurveOnePastItsLastLevel) {
  TestWorld world;
  world.Build(R"(
XpLevelProgress:
  rewardSettings: {maxXpLevels: 3, xpLevelMultiplier: 100, xpLevelSlopeModifier: 1,
                   currencyToXpConversionRate: 0.5, xpLevelRewards: [coins, crate]})");
  // The levels end at 100, 300 and 600 XP, that is 100, then 200 more, then 300 more. Each end
  // still belongs to its level, and 601 gives level 4 although the maximum is 3.
  for (const auto& [xp, level] : {std::pair{0, 1}, {100, 1}, {101, 2}, {300, 2}, {600, 3}, {601, 4}}) {
    EXPECT_EQ(XpLevelProgress::GetLevel(xp), level) << xp;
  }
  // Level 2 ended at 300, so 350 is 50 into level 3.
  EXPECT_EQ(XpLevelProgress::GetXpProgressAtLevel(350), 50);
  // Halves go to the even number: 2.5 becomes 2 and 3.5 becomes 4.
  EXPECT_EQ(XpLevelProgress::ConvertCurrencyToXp(5), 2);
  EXPECT_EQ(XpLevelProgress::ConvertCurrencyToXp(7), 4);
  EXPECT_EQ(XpLevelProgress::GetRewardForLevel(1), "crate");
  EXPECT_FALSE(XpLevelProgress::GetRewardForLevel(2) || XpLevelProgress::GetRewardForLevel(-1));
}

TEST(LobbyServers, GivesARegionsFirstEntryForTheEnvironment) {
  TestWorld world;
  Assets::Provide("fixture/lobbies", R"(
type: LobbyServers
regions:
  Virginia: [{environment: Staging, port: 1}, {environment: Release1, port: 2}, {environment: Release1, port: 3}])");
  const auto lobbies = Assets::Load<LobbyServers>("fixture/lobbies");
  EXPECT_EQ(lobbies->GetBy(Region::Virginia, Environments::Release1).value().port, 2);
  EXPECT_FALSE(lobbies->GetBy(Region::Virginia, Environments::Release2));
  EXPECT_FALSE(lobbies->GetBy(Region::Seoul, Environments::Staging));
}

}  // namespace
}  // namespace vorrak
