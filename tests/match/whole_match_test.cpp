/*
 * Plays matches from joining to their end, stepping server and clients together, and checks what
 * each side was told. Code that depends on a current world runs through In, for the server or for
 * one seat. The evidence is the event log, the results each seat received and counted log lines.
 * Match time moves as a test steps it, so the order of the waits decides what a later one
 * measures.
 */
#include "content/stores/card_skill_data_store.h"
#include "match/match_fixture.h"
#include "match/protocol/guardian_match_usage.h"
#include "match/protocol/lane_switching_data.h"
#include "skills/cards/card_skill.h"
#include "skills/cards/card_skills_client_handler.h"
#include "units/hero/heroic_unit_controller.h"

namespace vorrak {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

TEST(WholeMatch, APlayerWhoBuildsNothingLosesToABotOnTheGamesOwnWaves) {
  // A low resistance for the person's team ends the match after fewer leaks, while the waves and
  // their timing stay the game's own.
  TestMatch match({.sceneOverrides = "Logic/TugOfWar: {teamAResistance: 30}", .isBrisk = false});
  const MatchSeat ada = match.Join("ada", Strategy::BuildsNothing);
  ASSERT_TRUE(match.RunUntilServerQuits());

  EXPECT_EQ(match.server.ExitCode(), 0);
  ASSERT_EQ(ada->results.size(), 2u);
  EXPECT_FALSE(ada->results[0].matchWon);
  EXPECT_TRUE(ada->results[1].matchWon);
  // A team has lost once it is below 2, so the last value seen is 1 or less.
  EXPECT_LE(ada->teamAResistance, 1);
  EXPECT_GT(ada->results[0].lanesLost, 0);
  EXPECT_EQ(ada->results[0].heroUsed, kHero);
  EXPECT_EQ(ada->results[1].totalGoldSpent, 0) << "a bot alone builds no further than the person has";
  EXPECT_THAT(match.EventLog(),
              Contains(HasSubstr("Match Losing Team { ada - " + match.AccountOf("ada") + ", }")));
}

TEST(WholeMatch, ThreeAgainstThreeIsTheSameForASeedAndDiffersForAnother) {
  const auto play = [](std::int64_t seed) {
    TestMatch match(
        {.lanes = {"ada", "bot", "bot", "ben", "bot", "bot"},
         .waves = {{{kGrub, "void_spitter", kGrub}}, {{"void_skitter", "void_carapace", "void_wisp"}}},
         .seed = seed});
    const std::vector<MatchSeat> seats = match.JoinAll();
    EXPECT_TRUE(match.RunUntilServerQuits());
    for (const MatchSeat& seat : seats) {
      // Each person is sent the results of all six lanes, the bots' included.
      EXPECT_EQ(seat->results.size(), 6u);
      EXPECT_EQ(seat->OwnResult().value().waveReached, 2);
      EXPECT_GT(seat->Record().unitsDefeated, 0);
    }
    // The whole log is compared, so a line that held anything not settled by the seed, such as the
    // real time, would break the equality below.
    return match.EventLog();
  };
  const std::vector<std::string> first = play(7);
  EXPECT_EQ(first, play(7));
  EXPECT_NE(first, play(8));
}

TEST(WholeMatch, PhasesFollowTheirTimers) {
  TestMatch match({.waves = LoneGrubs(2), .isBrisk = false});
  match.Join("ada");
  // Measures from the moment of the call, which is where the wait before it ended. Occurrences are
  // counted from the start of the log, so a line that is already there gives a wait of about zero.
  const auto secondsUntil = [&](std::string_view text, int occurrence) {
    const double start = In(match.server, Time::Now);
    EXPECT_TRUE(match.group.StepUntil([&] { return CountLogged(match.server, text) >= occurrence; }, 120))
        << text;
    return In(match.server, Time::Now) - start;
  };
  // Reads the timers from the scene the server loads, so the expected times follow a change of the
  // content.
  const auto timer = [](const char* component, const char* field) {
    return Assets::Document("scenes/Match_Server")["children"].Items().back()[component][field].AsDouble();
  };
  const double firstBuild =
      In(match.server, [&] { return timer("MatchStarter", "matchStartBuildPhaseTime"); });
  const double laterBuild = In(match.server, [&] { return timer("ServerGameLogic", "buildPhaseMaxTime"); });

  // Called only to move the match to a known moment; the seconds returned are dropped.
  secondsUntil("Player Entered Match", 1);
  EXPECT_NEAR(secondsUntil("Match Start", 1), 4, 0.1);
  secondsUntil("Match Beginning Wave { 1 }", 1);
  // With a first build phase of 20 seconds this would be 42.5.
  EXPECT_NEAR(secondsUntil("Match Entering Combat Phase", 1), 10 + 10 + firstBuild + 2.5, 0.15);
  // The first wave logs this line twice, so the second one marks the moment when the whole wave is
  // gone.
  secondsUntil(" wave dead.", 2);
  EXPECT_NEAR(secondsUntil("Match Beginning Wave { 2 }", 1), 1, 0.1);
  EXPECT_NEAR(secondsUntil("Match Entering Combat Phase", 2), 2.3 + laterBuild + 2.3 + 2.5, 0.15);

  ASSERT_TRUE(match.RunUntilLogged("Match over at wave 2"));
  EXPECT_FALSE(PlayerOn(match, 0).matchWon || PlayerOn(match, 1).matchWon) << "equal resistance is a draw";
}

TEST(WholeMatch, APracticeMatchSendsItsResultsAtOnceAndEarnsNothing) {
  TestMatch match({.isPractice = true});
  const MatchSeat ada = match.Join("ada");
  ASSERT_TRUE(match.RunUntilCombat());
  // Counted just before the end, so that any request made by the end of the match would show as a
  // difference.
  const int requests = match.backend.CountRequests("/server/");
  In(match.server, [&] {
    PlayerOn(match, 0).heroDeaths = 4;
    PlayerOn(match, 0).heroKills = 2;
  });
  EndWith(match, TEAM_ID::TeamA);
  // The short limit is what checks that the server does not linger.
  ASSERT_TRUE(match.RunUntilServerQuits(1));

  EXPECT_EQ(match.backend.CountRequests("/server/"), requests);
  const MatchResultsParams result = ada->OwnResult().value();
  EXPECT_TRUE(result.matchWon);
  EXPECT_EQ(result.currencyAward + result.xpGained + result.playerRating, 0);
  EXPECT_EQ(result.heroDeaths, 4) << "what happened in a practice is told, though it pays nothing";
  EXPECT_EQ(result.heroKills, 2);
  EXPECT_THAT(GuardianMatchUsage(ada->guardianUsage).GetUsageForUser(result.accountID),
              testing::IsSupersetOf({testing::Pair(kHero, 1), testing::Pair(kBastion, 1)}));
}

TEST(WholeMatch, ALocalMatchSeatsAnyoneAndSendsNoResults) {
  TestMatch match({.isLocal = true, .waves = LoneGrubs(1)});
  // The stock loadout is made in the server's world, since the guest's own exists only once Join
  // has returned.
  const MatchSeat guest = match.Join("guest", Strategy::Sensible,
                                     In(match.server, [] { return StockLoadout("FastMatch1", "Guest"); }));
  ASSERT_TRUE(match.RunUntilLogged("Match over at wave 1"));
  match.group.StepSeconds(2);

  EXPECT_EQ(guest->OwnLane(), 0);
  EXPECT_TRUE(guest->results.empty());
  // A local server stays up after the match, which is why the test waits for a log line and not
  // for the server to quit.
  EXPECT_FALSE(match.server.HasQuit());
  const auto& lanes = In(guest.world, [] { return InstanceOf<LaneSwitchingDataSyncer>()->LaneData(); });
  ASSERT_EQ(lanes.size(), 2u);
  EXPECT_EQ(lanes[0].username, "Guest");
  EXPECT_EQ(lanes[1].teamID, TEAM_ID::TeamB);
}

TEST(WholeMatch, ACardIsShownAtOnceChargedOnceReplayedForTheOtherAndBackAfterItsCooldown) {
  TestMatch match({.lanes = {"ada", "ben"}, .waves = LoneGrubs(3)});
  const MatchSeat ada = match.Join("ada", Strategy::BuildsNothing);
  const MatchSeat ben = match.Join("ben", Strategy::BuildsNothing);
  ASSERT_TRUE(match.RunUntilCombat());
  std::vector<std::string> adaHeard;
  std::vector<std::string> benHeard;
  // The handlers keep a reference to the caller's list, which must therefore outlive the stepping
  // of the match.
  const auto listen = [](const MatchSeat& seat, std::vector<std::string>& heard) {
    In(seat.world, [&] {
      auto& cards = *seat->GetComponent<CardSkillsClientHandler>();
      cards.CardExecuted.Add(cards, [&heard](const std::string& id) { heard.push_back("cast " + id); });
      cards.CardAvailable.Add(cards, [&heard](const std::string& id, int slot) {
        heard.push_back(fmt::format("ready {} in {}", id, slot));
      });
    });
  };
  listen(ada, adaHeard);
  listen(ben, benHeard);
  const LaneId lane = In(ada.world, [&] { return ada->OwnLane(); });
  const auto [card, cost] = In(ada.world, [&] {
    const auto skill =
        CardSkillDataStore::Instance()->GetCardByGroupIDAndLevel(ada->Orders().loadout.Cards()[0], 0);
    return std::pair(skill->id, skill->Configuration.PlasmaCharges);
  });
  // The half on top tells one charge from none: with a cost of 3 she has 3.5, and a single charge
  // leaves 0.5 and what has grown since.
  In(match.server, [&] { PlayerOn(match, lane).SetPlasma(static_cast<float>(cost) + 0.5f); });
  const auto play = [&] {
    In(ada.world, [&] {
      ada->GetComponent<CardSkillsClientHandler>()->ExecuteCard(lane, card, 2, ada->InOwnLane({0, 0, -40}),
                                                                lane);
    });
  };

  play();
  // No frame has been stepped since the cast, so this can only come from her own client.
  EXPECT_THAT(adaHeard, testing::ElementsAre("cast " + card)) << "before the server has heard of it";
  match.group.StepFrames(6);
  // Plasma keeps growing in combat, though by far less than a card costs in a fraction of a second.
  EXPECT_LT(PlayerOn(match, lane).CurrentPlasma(), 1.5f);
  EXPECT_THAT(benHeard, testing::ElementsAre("cast " + card));

  // Enough plasma again, so that only the cooldown can be the reason for a refusal.
  In(match.server, [&] { PlayerOn(match, lane).SetPlasma(static_cast<float>(cost)); });
  play();
  match.group.StepFrames(6);
  EXPECT_GE(PlayerOn(match, lane).CurrentPlasma(), static_cast<float>(cost)) << "refused while cooling down";
  match.group.StepSeconds(14);
  EXPECT_THAT(benHeard, testing::SizeIs(1));
  // The second entry is the refused cast, which her client showed before the server turned it
  // down; the other player did not hear of it.
  EXPECT_THAT(adaHeard, testing::SizeIs(2)) << "her own casts only";
  // Not ready after the 14 seconds and ready within 1.2 more, which pins the end of the cooldown
  // from both sides.
  match.group.StepSeconds(1.2);
  EXPECT_EQ(adaHeard.back(), fmt::format("ready {} in 2", card));
  EXPECT_THAT(benHeard, testing::SizeIs(1));
}

TEST(WholeMatch, AMatchWithoutHumansNeverStarts) {
  TestMatch match({.lanes = {"bot", "bot"}});
  ASSERT_TRUE(match.RunUntilServerQuits(70));
  // The bots were seated and their lanes furnished, so it is the start that is missing and not the
  // setup.
  EXPECT_THAT(match.EventLog(), Contains(HasSubstr("placedUnit=guardian_zuvodiv")));
  EXPECT_THAT(match.EventLog(), Not(Contains(HasSubstr("Match Start"))));
}

TEST(WholeMatch, NothingGoesOnAfterTheEnd) {
  // A local server does not quit when the match is over, which leaves a world to step and to
  // disturb.
  TestMatch match({.isLocal = true, .waves = LoneGrubs(3)});
  const MatchSeat guest = match.Join("guest", Strategy::BuildsNothing,
                                     In(match.server, [] { return StockLoadout("FastMatch1", "Guest"); }));
  ASSERT_TRUE(match.RunUntilBuildPhase(2));
  EndWith(match, TEAM_ID::TeamB);
  const std::size_t events = match.EventLog().size();
  // Beyond the line at about -83 that costs resistance while a match is running.
  SendAttacker(match, 0, kGrub, {0, 0, -86});
  Place(match, guest, kTank);
  match.group.StepSeconds(20);

  EXPECT_EQ(match.EventLog().size(), events) << "no bonus, phase, leak or purchase";
  EXPECT_TRUE(UnitsNamed(match, 1, kGrub).empty()) << "the wave was still to come";
}

}  // namespace
}  // namespace vorrak
