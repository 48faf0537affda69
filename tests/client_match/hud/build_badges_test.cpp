/*
 * Runs the build-phase badges of one client and counts those that are active. The fixture spawns
 * units through the arena, gives them half a second, then builds the badge manager and its canvas
 * inside the client's world. Each test raises phase events or calls the manager there through In,
 * lets time pass where the change needs it, and counts again.
 */
#include "client_match/hud/build_phase_indicators.h"

#include "client_match/hud/hud_test.h"
#include "engine/ui/widgets.h"
#include "support/units/arena.h"

namespace vorrak {
namespace {

// Lane 0's guardians, hero and attackers, and the badges of lane 0's player, client 0.
struct BuildBadges : testing::Test, Arena {
  BuildBadges() : Arena(1) {
    Spawn("champion");
    Spawn("swordsman", {2, 0, 4});
    Spawn("monk", {-2, 0, 4});
    Spawn("straw", {0, 0, 30});
    Spawn("swordsman", {0, 0, 4}, 1);
    StepSeconds(0.5);
    In(client, [&] {
      client.Build("NetworkView: {observed: .}\nPlayerDataSynchronizer: {}");
      logic = client.Build("PrototypeLogic: {waveTextEmitterPrefab: match/feedback/wave_text_emitter}")
                  .GetComponent<PrototypeLogic>();
      canvas = client.Build("Canvas: {}");
      badges = client.Build("BuildPhaseIndicatorManager: {indicatorPrefab: ui/match/build_badge}")
                   .GetComponent<BuildPhaseIndicatorManager>();
      badges->Init(*canvas);
    });
    // The player's record starts.
    StepFrames();
  }

  // Counts by each badge's own active flag, so a hidden layer alone would not bring the count to
  // 0. That is why the first test checks the layer separately.
  int ShownBadges() {
    return In(client, [&] {
      int shown = 0;
      for (const Handle<GameObject>& badge : badges->Layer()->Children())
        shown += badge->IsActiveSelf() ? 1 : 0;
      return shown;
    });
  }

  LoggedWorld& client = *clients[0];
  Handle<PrototypeLogic> logic;
  Handle<GameObject> canvas;
  Handle<BuildPhaseIndicatorManager> badges;
};

// At once, so that an upgrade's price shows from the build phase's first frame.
TEST_F(BuildBadges, ComeForTheOwnGuardiansAsTheBuildPhaseOpensAndGoInCombat) {
  In(client, [&] { badges->ToggleIndicators(true); });
  // Five units were spawned, and only the swordsman and the monk of lane 0 count.
  EXPECT_EQ(ShownBadges(), 2) << "not the hero, an attacker or another lane's guardian";

  In(client, [&] { logic->MatchPhaseChanged.Raise(MatchPhase::Build); });
  In(client, [&] { logic->MatchPhaseChanged.Raise(MatchPhase::Combat); });
  StepFrames();
  EXPECT_EQ(ShownBadges(), 0);
  EXPECT_FALSE(In(client, [&] { return badges->Layer()->IsActiveSelf(); }));
}

TEST_F(BuildBadges, ShowOneBadgeForAGuardianThatTheGridAnnouncesOnceTheyAreUp) {
  In(client, [&] { badges->ToggleIndicators(true); });
  StepSeconds(1);
  // As the grid announces a guardian that it has just registered.
  In(client, [&] {
    // The filter picks one guardian that is due a badge anyway, and the break keeps it to a single
    // announcement. A second badge for it would make the final count 3.
    for (const Handle<UnitInfo>& unit : FindComponents<UnitInfo>()) {
      if (unit->faction == UnitFaction::Defender && !unit->IsHero() && unit->CreatorLaneID() == 0) {
        badges->SetupUnit(*unit);
        break;
      }
    }
  });
  StepSeconds(4);
  EXPECT_EQ(ShownBadges(), 2);
}

TEST_F(BuildBadges, GoInTheFirstCombatWhenTheMatchBeganWithCombat) {
  In(client, [&] { badges->ToggleIndicators(true); });
  StepSeconds(4.5);
  ASSERT_EQ(ShownBadges(), 2);
  // No Build event came before this one, unlike in the first test.
  In(client, [&] { logic->MatchPhaseChanged.Raise(MatchPhase::Combat); });
  StepFrames();
  EXPECT_EQ(ShownBadges(), 0) << "only a first build phase is passed over";
}

}  // namespace
}  // namespace vorrak
