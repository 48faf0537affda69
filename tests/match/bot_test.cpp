/*
 * Checks bots at three depths: the generator alone, a builder called by hand inside a match whose
 * two humans stay silent, and whole matches that bots play themselves. The builder tests share one
 * fixture, which starts the match, keeps the server's world open and lets each test set a player's
 * gold before asking the builder what it would do. The whole matches are stepped from phase to
 * phase instead, and the tests then read the server's log and the players' running totals of gold,
 * plasma and units.
 */
#include "content/bots/bot_generator.h"
#include "content/settings/deck_system_settings.h"
#include "match/bot/bot_builder.h"
#include "match/flow/guardian_economy.h"
#include "match/match_fixture.h"
#include "skills/cards/card_skills_server_handler.h"
#include "skills/cards/deck_system_utility.h"
#include "units/hero/heroic_unit_controller.h"

namespace vorrak {
namespace {

using testing::MatchesRegex;

TEST(BotGeneration, GivesNamesAndLoadoutsThatSurviveACommandLine) {
  TestWorld world;
  // The deck size is set before the generator runs, and each bot below is expected to hold that
  // many cards.
  const auto deck = std::make_shared<DeckSystemSettings>();
  deck->deckSize = 6;
  DeckSystemUtility::Set(deck);
  const BotGenerator& generator =
      *Instantiate(Template("content/bot_generator")).GetComponent<BotGenerator>();

  std::set<std::string> names;
  for (int i = 0; i < 200; ++i) {
    // Both arguments lie outside the expected range: a rating of -5 has to come back as 0, and a
    // level of 25 as 20.
    const PlayerLoadoutData bot = generator.Generate(-5, 25);
    EXPECT_THAT(bot.AccountID, MatchesRegex("BOT[0-9]{1,7}"));
    // The pattern must match the whole name: one letter and then 2 to 19 letters or digits, so 3
    // to 20 characters with no space, quote or equals sign that a command line could split on.
    EXPECT_THAT(bot.DisplayName, MatchesRegex("[A-Za-z][A-Za-z0-9]{2,19}"));
    EXPECT_EQ(std::tuple(bot.Rating, bot.Level, bot.Cards().size()), std::tuple(0, 20, 6u));
    EXPECT_EQ(PlayerLoadoutData::FromEncoded(bot.ToEncoded()).Guardians(), bot.Guardians());
    names.insert(bot.DisplayName);
  }
  // The set drops repeats, so 200 bots may share some names, but more than half of the draws have
  // to be different.
  EXPECT_GT(names.size(), 100u);
  // Either flag alone must lead to the same name, which names drawn at random would hardly do.
  EXPECT_EQ(generator.Generate(0, 1, true).DisplayName, generator.Generate(0, 1, false, true).DisplayName);
  EXPECT_TRUE(Assets::Load<BotLoadouts>("settings/bot_loadouts")->ValidateUnits());
}

// A bot's builder at work for two humans who build nothing themselves.
class BotBuilding : public testing::Test {
 protected:
  // The match is stepped to its start before the scope opens, and the scope then stays open
  // through the test body, so the tests reach server components directly. If the start never
  // comes, the fatal assertion keeps the body from running.
  void SetUp() override {
    match.JoinAll(Strategy::Silent);
    ASSERT_TRUE(match.RunUntilLogged("Match Start"));
    scope.emplace(match.server);
  }

  // Not held back by what the silent people beside it have spent.
  BotBuilder BuilderFor(LaneId lane) {
    return {PlayerOn(match, lane), match.OnServer<GuardianEconomy>(), match.OnServer<ServerGameLogic>(),
            kUnheld};
  }
  // The unit as the content defines it, not one standing on a lane, so its stats are the base that
  // a bot's strengthening is measured against.
  const UnitInfo& Original(std::string_view id) { return *DataOf(match, id).Unit(); }

  // Takes two values from full strength and leaves leadOverPeople at its default, so that spending
  // isn't tied to the humans.
  static constexpr BotBuilder::Temper kUnheld{.timeToLiveMargin = BotBuilder::kFullStrength.timeToLiveMargin,
                                              .guardianMod = BotBuilder::kFullStrength.guardianMod};
  TestMatch match{
      {.lanes = {"ada", "ben"}, .waves = {{{"void_boss_maw", "void_boss_maw", "void_boss_maw"}}}}};
  // Declared after the match, so it is destroyed first and the world is left before the match goes
  // away.
  std::optional<World::Scope> scope;
};

TEST_F(BotBuilding, FillsItsSquareFromTheFrontForMeleeAndFromTheBackForRanged) {
  for (const auto& [lane, front] : {std::pair<LaneId, float>{0, 1}, {1, -1}}) {
    BotBuilder builder = BuilderFor(lane);
    // The two lanes face each other, so front flips every z offset but no x offset. On lane 0 the
    // square's centre lies 31.01 behind the lane object, tanks start at z +6.5 and snipers at
    // -6.5; on lane 1 those signs are reversed. The second tank goes 2.6 further along x in the
    // same row.
    const Vec3 center = LaneUtility::Get(lane)->LaneObj->Position() - kForward * (31.01087f * front);
    EXPECT_THAT(*builder.DetermineBuildPoint(Original(kTank)),
                IsNear(center + Vec3(-6.5f, 0, 6.5f * front), 0.001f));
    EXPECT_THAT(*builder.DetermineBuildPoint(Original(kTank)),
                IsNear(center + Vec3(-3.9f, 0, 6.5f * front), 0.001f));
    EXPECT_THAT(*builder.DetermineBuildPoint(Original(kSniper)),
                IsNear(center + Vec3(-6.5f, 0, -6.5f * front), 0.001f));

    // The loop ends only when the builder returns no point, so a builder that gave points out
    // again would never leave it.
    int left = 0;
    while (builder.DetermineBuildPoint(Original(kTank))) ++left;
    EXPECT_EQ(left, 23) << "each of its 25 points is given once";
  }
}

TEST_F(BotBuilding, ConsidersOnlyWhatItCanSaveUpForAndStopsAtTenDefenders) {
  Player& player = PlayerOn(match, 0);
  BotBuilder builder = BuilderFor(0);
  const auto considers = [&](int gold) {
    player.SetCurrentGold(gold);
    return !builder.BuildDefensiveActionsList().empty();
  };
  int cheapest = INT_MAX;
  for (const std::string& id : player.LoadoutData.Guardians())
    cheapest = std::min(cheapest, DataOf(match, id).goldCost);
  // The builder looks at guardians costing up to twice its gold. With a cheapest cost of 75, 37
  // gold reaches 74 and finds nothing, while 38 reaches 76 and finds it; the rounding works for
  // even costs too.
  EXPECT_FALSE(considers((cheapest - 1) / 2));
  EXPECT_TRUE(considers((cheapest + 1) / 2));

  // Gold is plentiful from here on, so only the count of ten can rule out another guardian. A
  // refused placement ends the test instead of looping forever.
  player.SetCurrentGold(30000);
  while (LaneUtility::Get(0)->UnitCollection.Length() < 10) ASSERT_TRUE(builder.Place(Original(kTank)));
  const BotBuilder::Actions actions = builder.BuildDefensiveActionsList();
  // Each also passes on an empty list; the upgrade asserted next shows that there was something to
  // do.
  EXPECT_THAT(actions,
              testing::Each(testing::Field(&DefensiveAction::action, DefensiveAction::Kind::Upgrade)));
  ASSERT_TRUE(builder.UpdateDefensesWithRatings());
  // The upgraded guardian has to carry the bot's strengthening as well, and at(0) throws if no
  // second-tier unit came of the update.
  EXPECT_TRUE(UnitsNamed(match, 0, "guardian_bulwark_2").at(0)->Mods().HasMod("Bot Multiplier"));

  // The top of a line names no upgrade, and leaves the bot nothing to do with it.
  GuardianEconomy& economy = match.OnServer<GuardianEconomy>();
  // The tiers must go from lowest to highest: each pass lifts what the pass before it made, and
  // units already a tier ahead simply wait for theirs. After three passes all ten stand at the
  // fourth.
  for (const char* tier : {kTank, "guardian_bulwark_2", "guardian_bulwark_3"}) {
    for (const Handle<UnitInfo>& unit : UnitsNamed(match, 0, tier)) {
      player.SetCurrentGold(30000);
      ASSERT_TRUE(economy.RegisterMatchUnitUpgraded(player, *unit)) << tier;
    }
  }
  ASSERT_EQ(UnitsNamed(match, 0, "guardian_bulwark_4").size(), 10u);
  EXPECT_TRUE(builder.BuildDefensiveActionsList().empty());
}

// A bot at full strength fields guardians a little stronger than a player's; a practice bot hardly so.
TEST_F(BotBuilding, StrengthensItsGuardiansMoreAtFullStrengthThanInAPractice) {
  const float plain = Original(kTank).Stats().RecalculateMaxHp();
  std::vector<float> built;
  for (const auto& [lane, temper] :
       {std::pair<LaneId, BotBuilder::Temper>{0, BotBuilder::kCalm}, {1, BotBuilder::kFullStrength}}) {
    Player& player = PlayerOn(match, lane);
    // With one guardian in the loadout and gold for exactly one, the builder can only place a
    // single tank, whose health is then compared.
    player.LoadoutData.SelectedGuardians = PlayerLoadoutData::Ids{kTank};
    BotBuilder builder{player, match.OnServer<GuardianEconomy>(), match.OnServer<ServerGameLogic>(), temper};
    player.SetCurrentGold(DataOf(match, kTank).goldCost);
    ASSERT_TRUE(builder.UpdateDefensesWithRatings()) << lane;
    built.push_back(UnitsNamed(match, lane, kTank).at(0)->Stats().RecalculateMaxHp());
  }
  // The results follow the order of the loop: the calm temper first, then full strength. A tank of
  // 1000 health would come out at 1010 and 1050.
  EXPECT_NEAR(built[0], plain * 1.01f, 0.5f);
  EXPECT_NEAR(built[1], plain * 1.05f, 0.5f);
}

// Against people a bot builds no further ahead of what they have spent than its temper lets it, and once they
// spend it follows them; a bot without that bound builds as far as the coming wave asks.
TEST_F(BotBuilding, AgainstPeopleSpendsNoFurtherAheadOfThemThanItsTemperLets) {
  constexpr int kLead = 150;
  const auto spendAll = [&](LaneId lane, const BotBuilder::Temper& temper) {
    Player& bot = PlayerOn(match, lane);
    BotBuilder builder{bot, match.OnServer<GuardianEconomy>(), match.OnServer<ServerGameLogic>(), temper};
    bot.SetCurrentGold(30000);
    // Runs until the builder finds nothing more to do. With 30000 gold to spend, what stops it is
    // meant to be the temper's bound or the wave's demand, not an empty purse.
    while (builder.UpdateDefensesWithRatings()) {
    }
    // This is a running total, so a second call for the same lane includes what the first one
    // spent.
    return bot.TotalGoldSpent();
  };
  BotBuilder::Temper held = kUnheld;
  held.leadOverPeople = kLead;
  const int first = spendAll(0, held);
  EXPECT_GT(first, 0);
  EXPECT_LE(first, kLead) << "the person on the other side has spent nothing yet";

  // Taking gold away counts as spending, so the bound on lane 0 rises from 150 to 750 without the
  // person building anything.
  PlayerOn(match, 1).SubstractGold(600);
  const int second = spendAll(0, held);
  EXPECT_GT(second, kLead);
  EXPECT_LE(second, 600 + kLead);

  // Lane 1's total already includes the 600 taken above; the unbounded builder has to add enough
  // to pass the held one by more than its lead.
  EXPECT_GT(spendAll(1, kUnheld), second + kLead);
}

// Even lanes form one side, so the bot on lane 2 is ada's ally. She builds nothing, which leaves
// her lane in need of help.
TEST(BotPlay, BuildsFightsCastsAndGoesToHelpAnAllyButInAPracticeLeavesItsHeroWhereItStands) {
  const std::vector<std::string> row(4, kGrub);
  for (const bool isPractice : {false, true}) {
    SCOPED_TRACE(isPractice ? "practice" : "rated");
    TestMatch match(
        {.lanes = {"ada", "bot", "bot", "bot"},
         .isPractice = isPractice,
         .waves = {{row, row}, {row, row}},
         .sceneOverrides = "Logic/PlasmaGenerator: {plasmaGenRateRanges: [{range: [1, 9], rate: 2}]}"});
    match.Join("ada", Strategy::BuildsNothing);
    ASSERT_TRUE(match.RunUntilCombat());
    // Three more attackers spread across ada's lane give her ally's hero a reason to come over.
    for (const float x : {-5.0f, 0.0f, 5.0f}) SendAttacker(match, 0, "void_carapace", {x, 0, 14});
    ASSERT_TRUE(match.RunUntilBuildPhase(2));

    const Player& ally = PlayerOn(match, 2);
    // Both log lines are required in the rated match and forbidden in the practice, so the same
    // pressure on the lane tests both rules.
    EXPECT_EQ(match.server.HasLogged("Hero from lane 2 teleporting to lane 0."), !isPractice);
    EXPECT_EQ(match.server.HasLogged(ally.accountName + "(2) is casting card"), !isPractice);
    EXPECT_GT(ally.unitsDefeated, 0) << "its hero and guardians fight in its own lane";
    if (isPractice) continue;
    EXPECT_GT(ally.unitsBuilt, 2) << "besides the bastion and the hero";
    const Handle<HeroicUnitController> hero = match.OnServer<ServerGameLogic>().Heroes().GetHeroByLaneId(2);
    EXPECT_EQ(hero->Unit().currentLane, 2) << "home again between waves";
    In(match.server, [&] { PlayerOn(match, 2).GrantGold(1000); });
    EXPECT_TRUE(hero->ManualSkillFromButtonId(0) && hero->ManualSkillFromButtonId(1))
        << "it learns both skills";
  }
}

// Alone against a person, a bot at full strength builds and casts no further than the person has: against one
// who has built and cast nothing it does neither, however hard the wave, and once the person spends gold and
// plasma it follows, never ahead of them.
TEST(BotPlay, AloneAgainstAPersonBuildsAndCastsNoFurtherThanThePersonHas) {
  const std::vector<std::string> row(4, kGrub);
  TestMatch match(
      {.lanes = {"ada", "bot"},
       .isPractice = false,
       .waves = {{row, row}, {row, row}, {row, row}},
       .sceneOverrides = "Logic/PlasmaGenerator: {plasmaGenRateRanges: [{range: [1, 9], rate: 2}]}"});
  match.Join("ada", Strategy::BuildsNothing);
  ASSERT_TRUE(match.RunUntilCombat());
  // The bot's own lane is put under pressure, so its restraint can't be put down to a quiet wave.
  for (const float x : {-5.0f, 0.0f, 5.0f}) SendAttacker(match, 1, "void_carapace", {x, 0, 14});
  ASSERT_TRUE(match.RunUntilBuildPhase(2));
  const Player& person = PlayerOn(match, 0);
  const Player& bot = PlayerOn(match, 1);
  const auto& cards = match.OnServer<CardSkillsServerHandler>();
  EXPECT_EQ(bot.TotalGoldSpent(), 0);
  EXPECT_EQ(cards.PlasmaSpentBy(1), 0);
  EXPECT_FALSE(match.server.HasLogged(bot.accountName + "(1) is casting card"));

  // The person builds and plays a card of their own.
  In(match.server, [&] { PlayerOn(match, 0).SubstractGold(200); });
  // The 200 gold was spent while the second build phase was still open, which gives the bot time
  // to follow before combat.
  ASSERT_TRUE(match.RunUntilCombat());
  In(match.server, [&] {
    Player& ada = PlayerOn(match, 0);
    ada.SetPlasma(20);
    // Cards are tried in turn until the server accepts one; if it refuses them all, the check on
    // plasma spent below fails.
    for (const std::string& card : ada.LoadoutData.Cards()) {
      if (match.OnServer<CardSkillsServerHandler>().ExecuteCardInternal(card + "_00", 0, 0, {0, 0, 10}, 0,
                                                                        ada.networkPlayer))
        break;
    }
  });
  const int theirPlasma = cards.PlasmaSpentBy(0);
  ASSERT_GT(theirPlasma, 0);
  for (const float x : {-5.0f, 0.0f, 5.0f}) SendAttacker(match, 1, "void_carapace", {x, 0, 14});
  ASSERT_TRUE(match.RunUntilBuildPhase(3));
  EXPECT_GT(bot.TotalGoldSpent(), 0);
  EXPECT_LE(bot.TotalGoldSpent(), person.TotalGoldSpent());
  EXPECT_GT(cards.PlasmaSpentBy(1), 0);
  EXPECT_LE(cards.PlasmaSpentBy(1), theirPlasma);
}

// Alone, a bot at full strength fields guardians a little stronger than a player's; beside a partner, whose
// hero and cards come into the same lanes as its own, no stronger than a practice bot's.
TEST(BotPlay, StrengthensItsGuardiansLessBesideAPartnerThanAlone) {
  for (const auto& [lanes, strength] : {std::pair<std::vector<std::string>, float>{{"ada", "bot"}, 1.05f},
                                        {{"ada", "bot", "bot", "bot"}, 1.01f}}) {
    SCOPED_TRACE(fmt::format("{} lanes", lanes.size()));
    TestMatch match({.lanes = lanes, .isPractice = false, .waves = LoneGrubs(2)});
    // Builds, so that a bot held to its pace builds too.
    match.Join("ada", Strategy::Builder);
    ASSERT_TRUE(match.RunUntilBuildPhase(2));
    const World::Scope scope(match.server);
    int built = 0;
    for (const std::string& id : PlayerOn(match, 1).LoadoutData.Guardians()) {
      const float plain = DataOf(match, id).Unit()->Stats().RecalculateMaxHp();
      // Units are looked up by exact id, so only guardians still at the tier named in the loadout
      // are compared with their own base health. The count makes sure that at least one was.
      for (const Handle<UnitInfo>& unit : UnitsNamed(match, 1, id)) {
        EXPECT_NEAR(unit->Stats().RecalculateMaxHp(), plain * strength, 0.5f) << id;
        ++built;
      }
    }
    EXPECT_GT(built, 0);
  }
}

// The hero and the first guardian id name nothing in the content. The bot must pass over both and
// still place the tank, and the match must reach its second build phase.
TEST(BotPlay, GoesOnWithoutAHeroOrWithUnknownGuardians) {
  TestMatch match({.bots = {{.AccountID = "BOT1",
                             .SelectedHero = "nobody",
                             .SelectedCards = PlayerLoadoutData::Ids{"card_meteor"},
                             .SelectedGuardians = PlayerLoadoutData::Ids{"nothing", kTank},
                             .DisplayName = "Lame"}},
                   .waves = LoneGrubs(2)});
  match.Join("ada");
  ASSERT_TRUE(match.RunUntilBuildPhase(2));
  EXPECT_FALSE(UnitsNamed(match, 1, kTank).empty());
}

}  // namespace
}  // namespace vorrak
