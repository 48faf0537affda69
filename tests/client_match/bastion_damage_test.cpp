/*
 * Drives a ZuvodivVisualStateManager through the TugOfWarValueChanged event and reads the outcome
 * back from the particle systems and the text under each lane's bastion. The fixture registers
 * three lanes and only then builds the manager; Update raises the event with both teams' values, a
 * lane and a last-instance flag. Updates within a test build on each other, so their order
 * matters.
 */
#include "client_match/visuals/zuvodiv_visuals.h"
#include "engine/draw/particle_system.h"
#include "engine/draw/world_text.h"
#include "match/lanes/player_lane_identity.h"
#include "match_hud.h"

namespace vorrak {
namespace {

// Lanes 0 and 2 of team A, lane 1 of team B, each with its bastion; the player holds lane 0.
class BastionDamage : public MatchHud {
 protected:
  BastionDamage() {
    Record().AssignTeamAndLaneID(0, TEAM_ID::TeamA);
    for (LaneId id = 0; id < 3; ++id) {
      GameObject& lane =
          world.Build("{PlayerLaneIdentity: {}, children: [{extends: maps/look/bastion_damage}]}");
      lane.GetComponent<PlayerLaneIdentity>()->RegisterAs(id);
      // The position in this vector is the lane id, which lets the helpers below index it with a
      // LaneId.
      lanes.push_back(lane);
    }
    manager = world.Build("ZuvodivVisualStateManager: {}").GetComponent<ZuvodivVisualStateManager>();
    world.StepFrames();
  }

  // Which depths burn on a lane's bastion, "12" for the first two.
  std::string Burning(LaneId lane) {
    std::string depths;
    for (const char* name :
         {"zuvodiv sparks 1", "zuvodiv smoke 2", "zuvodiv flames 3", "zuvodiv leak 4", "zuvodiv blaze 5"}) {
      if (Bastion(lane).FindChild(name)->GetComponent<ParticleSystem>()->isEmitting)
        depths += name[std::strlen(name) - 1];
    }
    return depths;
  }
  GameObject& Bastion(LaneId lane) { return lanes[lane]->Child(0); }
  WorldText& Number(LaneId lane) {
    return *Bastion(lane).FindChild("Resistance Lost")->GetComponent<WorldText>();
  }
  ParticleSystem& Explosion(LaneId lane, std::string_view part = "") {
    GameObject& explosion = *Bastion(lane).FindChild("zuvodivExplosion_wavefail_effect");
    return *(part.empty() ? explosion : *explosion.FindChild(part)).GetComponent<ParticleSystem>();
  }
  void Update(int teamA, int teamB, LaneId lane, bool lastInstance = false) {
    Logic().TugOfWarValueChanged.Raise(teamA, teamB, lane, lastInstance);
  }

  std::vector<Handle<GameObject>> lanes;
  Handle<ZuvodivVisualStateManager> manager;
};

TEST_F(BastionDamage, BurnsDeeperOnTheLosingTeamsBastionsTenPointsOfShareAtATime) {
  struct Case {
    int teamA;
    int teamB;
    std::string teamAFires;
    std::string teamBFires;
  };
  // The expected fires follow team A's share cut down to whole tenths, and its distance from five:
  // 190/390 gives 4, so A burns one deep; 190/350 gives 5, so nothing burns; 170/200 gives 8, so B
  // burns three deep. With 0/0, A burns to the full. One manager runs through all cases, so fires
  // must also go out again.
  for (const Case& c :
       {Case{190, 200, "1", ""}, Case{190, 160, "", ""}, Case{170, 30, "", "123"}, Case{200, 200, "", ""},
        Case{1, 99, "12345", ""}, Case{0, 0, "12345", ""}, Case{200, 0, "", "12345"}}) {
    SCOPED_TRACE(testing::Message() << c.teamA << "/" << c.teamB);
    Update(c.teamA, c.teamB, 1);
    EXPECT_EQ(Burning(0), c.teamAFires);
    EXPECT_EQ(Burning(2), c.teamAFires);
    EXPECT_EQ(Burning(1), c.teamBFires);
  }
}

TEST_F(BastionDamage, ShowsOnTheOwnBastionOnlyWhatALeakThereCostTheOwnTeam) {
  Update(190, 200, 0);
  EXPECT_EQ(Number(0).text, "-10");
  world.StepSeconds(0.5);
  EXPECT_GT(Number(0).color.a, 0);
  world.StepSeconds(0.6);
  EXPECT_EQ(Number(0).color.a, 0) << "faded out after its second";

  Update(180, 200, 2);
  Update(150, 150, -1);
  EXPECT_EQ(Number(2).text, "") << "a team-mate's lane";
  // The loss is counted from the last update that named a lane: lane 2 left the team at 180, so
  // 175 shows -5, and the 150 in between does not count.
  Update(175, 200, 0);
  EXPECT_EQ(Number(0).text, "-5") << "an update without a lane is no news, not even of resistance";
}

TEST_F(BastionDamage, BlowsUpTheBastionOfALostLaneWithTwoBurstsOfRocks) {
  Update(190, 200, 1);
  EXPECT_TRUE(Explosion(1).Particles().empty());
  // The flag sets off the explosion: 30 rocks at once and 20 more within 0.2 seconds, while lane 0
  // stays quiet.
  Update(190, 180, 1, true);
  EXPECT_EQ(Explosion(1).Particles().size(), 1u);
  EXPECT_TRUE(Bastion(1).FindChild("zuvodivExplosion_wavefail_effect/ZuvodivExplosion_VFX")->IsActiveSelf());
  EXPECT_EQ(Explosion(1, "rocks").Particles().size(), 30u);
  world.StepSeconds(0.2);
  EXPECT_EQ(Explosion(1, "rocks").Particles().size(), 50u);
  EXPECT_TRUE(Explosion(0).Particles().empty());
}

}  // namespace
}  // namespace vorrak
