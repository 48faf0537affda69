/*
 * Checks the notices and effects that a match shows over its world: the kill feed, the hero
 * arrival banner, the rising wave text and the marker of a cast card. Most tests seat four players
 * in MatchSettings, trigger a notice through its static Activate call and read the result from the
 * objects built for it. Which side counts as friendly follows from the team and lane in the
 * player's record, so the same event can change its words and colours with the viewer. The wave
 * text and the case without notices use a bare TestWorld instead of the fixture.
 */
#include <array>

#include "client_match/visuals/battle_card_cast_feedback.h"
#include "client_match/visuals/hero_feedback.h"
#include "client_match/visuals/wave_text_emitter.h"
#include "content/match_settings.h"
#include "content/stores/card_skill_data_store.h"
#include "content/stores/unit_data_store.h"
#include "core/loc.h"
#include "engine/draw/particle_system.h"
#include "engine/draw/renderer.h"
#include "engine/draw/world_text.h"
#include "engine/localization.h"
#include "engine/text.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "match_hud.h"
#include "services/service.h"
#include "skills/cards/card_skill.h"
#include "units/match_context.h"

namespace vorrak {
namespace {

// The player holds lane 0 of team A; lanes 1 and 3 are team B's, lane 2 a team-mate's.
class MatchFeedback : public MatchHud {
 protected:
  // The match settings must be registered before the first Seat, which appends to them. The
  // notices field is initialised before this body runs, so the notices are built while no seat
  // exists yet.
  MatchFeedback() {
    GameObject& services = world.Build("{name: Services, extends: content/data_stores}");
    Service::MatchSettings() = services.AddComponent<MatchSettings>();
    for (LaneId lane = 0; lane < 4; ++lane) Seat(lane, "Player " + std::to_string(lane));
    Record().AssignTeamAndLaneID(0, TEAM_ID::TeamA);
  }

  void Seat(LaneId lane, std::string name) {
    PlayerLoadoutData seat;
    seat.laneID = lane;
    seat.DisplayName = std::move(name);
    Service::MatchSettings()->PlayersInMatch.push_back(seat);
  }

  // A colour of the palette, by its name.
  Color Named(std::string_view name) {
    // Builds a throwaway Image so that the engine resolves the name, which keeps the expected
    // colours in step with the palette.
    return world.Build(fmt::format("Image: {{color: {}}}", name)).GetComponent<Image>()->color;
  }

  GameObject& notices = world.Build("extends: match/feedback/notices");
};

// The forces and the portrait beside them are those of the lane whose units struck: the guardians of a lane
// of the other side, or the void that the lane opposite sends down one of the hero's own side.
TEST_F(MatchFeedback, AKillNoticeNamesTheForcesThatKilledAHeroFromThePlayersSide) {
  const std::array<std::string, 4> heroes = {"guardian_delta_watch", "guardian_ember_regent",
                                             "guardian_lumen_oracle", "guardian_tide_warden"};
  for (PlayerLoadoutData& seat : Service::MatchSettings()->PlayersInMatch)
    seat.SelectedHero = heroes[seat.laneID];
  struct Case {
    std::string_view what;
    // The values give the killer's lane, the victim's lane, the lane where it happened and whether
    // forces rather than a hero struck. With forces, the killer is worked out from the third
    // value: {2, 1, 1, true} has the hero of lane 1 fall on its own lane, so the void came from
    // lane 0 opposite, and the notice says "your forces" although the first value is 2. In {0, 3,
    // 2, true} lane 2 belongs to the other side, so its guardians struck. Lanes 0 and 1 face each
    // other, as do 2 and 3.
    HeroDeath death;
    std::string killer;
    LaneId killerPortrait;
    bool isGoodNews;
  };
  for (const Case& c : {
           Case{"a team-mate's hero by void units on the own lane",
                {1, 2, 0, true},
                "Match/enemy_forces",
                1,
                false},
           Case{"an opponent's hero by the guardians of the own lane",
                {2, 1, 0, true},
                "Match/your_forces",
                0,
                true},
           Case{"an opponent's hero by the void on its own lane, across from the player's",
                {2, 1, 1, true},
                "Match/your_forces",
                0,
                true},
           Case{"an opponent's hero by the void on its own lane, across from a team-mate's",
                {2, 1, 3, true},
                "Match/allied_forces",
                2,
                true},
           Case{"an opponent's hero by the guardians of a team-mate's lane",
                {0, 3, 2, true},
                "Match/allied_forces",
                2,
                true},
           Case{"the own hero by the guardians of an opponent's lane",
                {3, 0, 1, true},
                "Match/enemy_forces",
                1,
                false},
           Case{"the own hero by a hero", {1, 0, 0, false}, "", 1, false},
       }) {
    SCOPED_TRACE(c.what);
    HeroDeathFeedbackSpawner::Activate(c.death);
    // Notices of earlier cases may still be in the feed; the newest is its last child.
    GameObject& notice = *notices.FindChild("Kill Feed")->Children().back();
    const std::string killer = c.killer.empty() ? "Player 1" : Loc::Get(c.killer);
    EXPECT_EQ(notice.FindChild("Words/Killer")->GetComponent<Text>()->GetText(), killer);
    EXPECT_EQ(notice.FindChild("Killer Portrait")->GetComponent<Image>()->sprite,
              UnitDataStore::Instance()->GetSpriteByAssetID(heroes[c.killerPortrait]));
    EXPECT_EQ(notice.FindChild("Words/Line/Victim")->GetComponent<Text>()->GetText(),
              "Player " + std::to_string(c.death.victim));
    // The verb takes the colour of the news for the viewer: an opponent's fall is plasma, a fall
    // on the own side is enemy.
    EXPECT_EQ(notice.FindChild("Words/Line/Defeated")->GetComponent<Text>()->color,
              Named(c.isGoodNews ? "plasma" : "enemy"));
  }
}

// A notice reads as one sentence in either language: the names and the verb between them keep their case.
TEST_F(MatchFeedback, AKillNoticeReadsAsASentenceInThePlayersLanguage) {
  for (const auto& [language, line] : {std::pair{"English", "Your forces defeated Player 1"},
                                       {"Spanish", "Tu ejército derrotó a Player 1"}}) {
    SCOPED_TRACE(language);
    Localization::SetLanguage(language);
    // The hero of lane 1 falls to the void on its own lane, sent from the player's lane 0, so the
    // killer reads as the player's own forces.
    HeroDeathFeedbackSpawner::Activate({2, 1, 1, true});
    GameObject& notice = *notices.FindChild("Kill Feed")->Children().back();
    std::string shown;
    for (const char* part : {"Words/Killer", "Words/Line/Defeated", "Words/Line/Victim"}) {
      // As the letters are laid out to be drawn.
      const GameObject& label = *notice.FindChild(part);
      // Reads the placed glyphs instead of the text property, so a change of case made during
      // layout would show up here. The block is laid out at the label's actual size.
      const TextBlock& block =
          label.GetComponent<Text>()->Block(label.GetComponent<RectTransform>()->ActualSize());
      std::u32string letters;
      for (const PlacedGlyph& glyph : block.glyphs) letters += glyph.character;
      shown += (shown.empty() ? "" : " ") + EncodeUtf8(letters);
    }
    EXPECT_EQ(shown, line);
  }
}

TEST_F(MatchFeedback, AKillNoticeCallsGuestsCommanderAndAnUnseatedLaneUnknown) {
  // Drops the four seats made by the fixture, so that only the two names below can be found.
  Service::MatchSettings()->PlayersInMatch.clear();
  Seat(0, "guest_4411");
  // Begins with the word "Guest" but is a chosen name, so it has to be shown as it is; only the
  // generated form of lane 0 turns into "Commander".
  Seat(1, "Guest of honour");
  HeroDeathFeedbackSpawner::Activate({1, 0, 0, false});
  GameObject& notice = *notices.FindChild("Kill Feed")->Children().back();
  EXPECT_EQ(notice.FindChild("Words/Line/Victim")->GetComponent<Text>()->GetText(), "Commander");
  EXPECT_EQ(notice.FindChild("Words/Killer")->GetComponent<Text>()->GetText(), "Guest of honour");
  // No seat holds lane 5, so the notice falls back to a general name and the miss is logged.
  HeroDeathFeedbackSpawner::Activate({5, 0, 0, false});
  EXPECT_EQ(notices.FindChild("Kill Feed")
                ->Children()
                .back()
                ->FindChild("Words/Killer")
                ->GetComponent<Text>()
                ->GetText(),
            "Unknown commander");
  EXPECT_TRUE(world.HasLogged("LaneID not found in MatchSettings."));
}

TEST_F(MatchFeedback, AnArrivingHeroIsAnnouncedInTheColourOfItsTeam) {
  GameObject& banner = *notices.FindChild("Hero Arrival");
  EXPECT_FALSE(banner.IsActiveSelf());
  // The viewer is on team A, so team B arrives in the enemy colour. The second arrival comes while
  // the banner is still up and must recolour both the edge and the flare.
  for (auto [team, colour] : {std::pair{TEAM_ID::TeamB, "enemy"}, {TEAM_ID::TeamA, "plasma"}}) {
    HeroArrivalFeedback::Activate("Ada", team);
    EXPECT_TRUE(banner.IsActiveSelf());
    EXPECT_EQ(banner.FindChild("Name")->GetComponent<Text>()->GetText(), "Ada");
    EXPECT_EQ(banner.FindChild("Edge")->GetComponent<Image>()->color, Named(colour));
    EXPECT_EQ(banner.FindChild("Flare")->GetComponent<Image>()->color, Named(colour));
  }
}

// A hero who came in during the last seconds of a combat is news of that combat; the build phase's buttons
// beside the banner are left clear as soon as it begins.
TEST_F(MatchFeedback, AnArrivalLateInACombatGoesAsTheBuildPhaseBegins) {
  GameObject& banner = *notices.FindChild("Hero Arrival");
  MatchContext::Current().phase = MatchPhase::Combat;
  HeroArrivalFeedback::Activate("Ada", TEAM_ID::TeamB);
  // A second of combat alone does not take the banner down, so its disappearance below is due to
  // the change of phase.
  world.StepSeconds(1);
  EXPECT_TRUE(banner.IsActiveSelf()) << "through the combat";
  MatchContext::Current().phase = MatchPhase::Build;
  world.StepFrames(2);
  EXPECT_FALSE(banner.IsActiveSelf());
  MatchContext::Current().phase = MatchPhase::Undefined;
}

// Uses no fixture, because MatchFeedback builds the notices. Both calls must survive the lack of
// an instance and report it as an error.
TEST(MatchFeedbackWithoutNotices, LogsAndShowsNothing) {
  TestWorld world;
  HeroArrivalFeedback::Activate("Ada", TEAM_ID::TeamA);
  HeroDeathFeedbackSpawner::Activate({1, 0, 0, false});
  EXPECT_TRUE(world.TakeError("Trying to display Hero Arrival Feedback without element in UI"));
  EXPECT_TRUE(world.TakeError("Trying to display Hero Death Feedback, but no instance found."));
}

TEST(WaveBanner, RisesAheadOfTheOwnGridAndFadesOutAfterFourSeconds) {
  TestWorld world;
  // The emitter finds its place through these object names. The grid stands at z 40 and is turned
  // 90 degrees about x, which tells its own axes apart from the world's.
  world.Build(R"(
name: PlayerLanes
children:
  - name: PlayerLaneGameComponents
    position: [0, 0, 40]
    rotation: [90, 0, 0]
    children: [{name: UnitCreationSpace}, {name: null_position_forWaveLost_txt}]
)");
  WaveTextEmitter& emitter =
      *world.Build("extends: match/feedback/wave_text_emitter").GetComponent<WaveTextEmitter>();
  world.StepFrames();
  emitter.EmitWaveStartText("WAVE 7");
  // The text is not created in the call itself or in the frame before it, but on the next step.
  EXPECT_TRUE(emitter.Host().Children().empty()) << "a frame later";
  world.StepFrames();
  ASSERT_EQ(emitter.Host().Children().size(), 1u);
  GameObject& text = emitter.Host().Child(0);
  EXPECT_EQ(text.GetComponentInChildren<WorldText>()->text, "WAVE 7");
  // The grid's up axis lies along the lane here.
  const Vec3 start{0, -0.5f, 50};
  // Ten units along the lane from the grid at z 40, and half a unit below it.
  EXPECT_NEAR(glm::distance(text.Position(), start), 0, 0.05f);
  world.StepSeconds(2);
  // The text rises along the world's up axis, not the grid's: half a unit in two seconds.
  EXPECT_NEAR(glm::distance(text.Position(), start + kUp * 0.5f), 0, 0.05f);
  // Brings the total to about 4.1 s, just past the four seconds of its life.
  world.StepSeconds(2.1);
  EXPECT_TRUE(emitter.Host().Children().empty());
}

TEST_F(MatchFeedback, ACardMarkerTakesTheCastersSideAndShrinksItsRangeForASecondAfterASecond) {
  const std::shared_ptr<CardSkill> card =
      CardSkillDataStore::Instance()->GetCardByGroupIDAndLevel("card_meteor", 0);
  ASSERT_TRUE(card);
  const float range = card->Configuration.CardRange;
  // The ring shrinks until its scale is small, so a tiny range would leave nothing to measure.
  ASSERT_GT(range, 1);
  // Moves the viewer to team B, which makes caster 3 an ally and caster 0 an enemy, the reverse of
  // the fixture's seating.
  Record().AssignTeamAndLaneID(1, TEAM_ID::TeamB);
  GameObject& marker = world.Build(R"(
BattleCardCastFeedback: {alliedColor: ally, enemyColor: enemy, rangeIndicator: Range, cardQuad: Card, glowQuad: Glow}
children: [{name: Range, Quad: {}}, {name: Card, Quad: {}}, {name: Glow, Quad: {}}, {name: Motes, ParticleSystem: {}}]
)");
  struct Case {
    LaneId caster;
    std::string_view colour;
  };
  for (const Case& c : {Case{3, "ally"}, Case{0, "enemy"}}) {
    SCOPED_TRACE(c.colour);
    // The same marker is started twice, so the second start must restore the full range and
    // replace the colours left by the first.
    marker.GetComponent<BattleCardCastFeedback>()->StartEffect(*card, c.caster);
    EXPECT_NEAR(glm::distance(marker.Forward(), -kForward), 0, 1e-4f) << "turned to team B's view";
    EXPECT_EQ(marker.FindChild("Motes")->GetComponent<ParticleSystem>()->startColor, Named(c.colour));
    EXPECT_EQ(marker.FindChild("Glow")->GetComponent<Quad>()->OwnMaterial().color, Named(c.colour));
    GameObject& ring = *marker.FindChild("Range");
    EXPECT_EQ(ring.LocalScale(), Vec3(range));
    // Stops just short of the one-second hold, when the ring must still have its full size.
    world.StepSeconds(0.95);
    EXPECT_EQ(ring.LocalScale(), Vec3(range)) << "held for a second";
    world.StepSeconds(3);
    // A tenth a frame, until the scale vector is half a unit long; a range of 5 gets there within the second.
    ASSERT_EQ(range, 5);
    // A scale of 5 on each axis has a length of about 8.66. Multiplied by 0.9 a frame, it is about
    // 0.504 after 27 frames and 0.453 after 28, where it stops.
    EXPECT_LE(glm::length(ring.LocalScale()), 0.5f);
    // The last step starts above 0.5 and keeps nine tenths, so a length of 0.45 or less would mean
    // that the shrinking went on too long.
    EXPECT_GT(glm::length(ring.LocalScale()), 0.5f * 0.9f);
  }
}

}  // namespace
}  // namespace vorrak
