/*
 * Runs a server and two clients as separate worlds in one process and checks that a played card
 * ends the same way in all of them. A client shows its card at once on its own copy of the units,
 * while the server decides whether the card counts, takes the plasma and passes it on to the other
 * client. Messages travel only as the group of worlds is stepped, so a check before a step sees
 * the prediction and one after it sees the outcome. Code that touches a world's state runs inside
 * that world, through In or a Scope.
 */
#include <numeric>

#include "content/settings/deck_system_settings.h"
#include "engine/audio/audio.h"
#include "match/protocol/card_level_verifier.h"
#include "net/network.h"
#include "skills/cards/card_skills_client_handler.h"
#include "skills/cards/card_skills_container.h"
#include "skills/cards/card_skills_server_handler.h"
#include "skills/cards/deck_system_utility.h"
#include "skills/casters/skills_container.h"
#include "skills/skill_arena.h"
#include "support/net/world_group.h"
#include "support/units/recording_seams.h"

namespace vorrak {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kPort = 9000;

// One program of the match, with its own copy of a guardian and three attackers in lane 0.
struct Side {
  // Each side builds the same things in the same order, so a unit has the same index and the same
  // id in every world and losses can be compared directly.
  explicit Side(LoggedWorld& world, std::string_view handler) : world(world) {
    const World::Scope scope(world);
    for (const std::string group : {"zap", "pop", "spare"}) {
      const std::string path = fmt::format("cards/test/{}", group);
      Assets::Provide(path, fmt::format("{{type: CardGroup, levels: [{0}_00, {0}_01]}}", group));
      // Pop grows with the wave as well.
      const std::string_view growth = group == "pop" ? ", power: {base: 40, growth: 10}" : "";
      // Level 0 deals 100 and level 1 deals 200, so the loss tells which level was really cast.
      // One shuffled target out of three attackers makes the pick random, and it agrees between
      // worlds only if they share the seed.
      for (int level : {0, 1}) {
        Assets::Provide(
            fmt::format("{}_0{}", path, level),
            fmt::format("{{type: CardSkill, config: {{cost: 3{}}}, effects: {{A: {{damage: {{amount: {}}}, "
                        "area: {{radius: 9, limit: 1, shuffle: true}}}}}}}}",
                        growth, 100 * (level + 1)));
      }
    }
    Instantiate(Template("content/data_stores"));
    // The view has id 1 in every world and only the handler differs, which pairs the clients'
    // handlers with the server's.
    logic = world.Build(fmt::format("{{NetworkView: {{id: 1}}, {}: {{}}}}", handler));
    // Built here and not as a plain member, because it has to be made while this world is the
    // current one.
    arena.emplace();
    const std::string guardian = arena->Define("");
    const std::string attacker = arena->Define("evasionChance: 30");
    units.emplace_back(arena->Place(guardian, UnitFaction::Defender, {0, 0, -3}));
    for (float x : {-3.0f, 0.0f, 3.0f})
      units.emplace_back(arena->Place(attacker, UnitFaction::Attacker, {x, 0, 1}));
  }

  // The order is the guardian, then the attackers from left to right. The scope is needed because
  // the units belong to this side's world, whichever one the caller is in.
  std::vector<float> Losses() const {
    const World::Scope scope(world);
    std::vector<float> losses;
    for (const Handle<UnitInfo>& unit : units) losses.push_back(Lost(*unit));
    return losses;
  }

  // For tests where it does not matter which attacker the shuffle picked.
  float TotalLoss() const {
    const std::vector<float> losses = Losses();
    return std::accumulate(losses.begin(), losses.end(), 0.0f);
  }

  LoggedWorld& world;
  std::optional<SkillArena> arena;
  Handle<GameObject> logic;
  std::vector<Handle<UnitInfo>> units;
  std::vector<std::string> heard;
};

// Ann has lane 0, and Bob lane 1 of the other team. Both own their cards at level 0. The other
// two players are bots.
class NetworkedCasts : public testing::Test {
 protected:
  void SetUp() override {
    In(server.world, [&] {
      Network::InitializeServer({.port = kPort});
      MatchContext::Current().authority = seating;
      const auto rules = std::make_shared<DeckSystemSettings>();
      // Each client sends three cards, so the third, spare, does not fit into its deck. Later
      // tests use it as a card that the player owns but may not play.
      rules->deckSize = 2;
      DeckSystemUtility::Set(rules);
      // The bots take the two remaining lanes with empty decks.
      for (const LaneId lane : {2, 3}) {
        seating.players[lane].AssignTeamAndLaneID(lane, LaneUtility::GetTeamForLane(lane));
        server.logic->GetComponent<CardSkillsServerHandler>()->RegisterCards({}, seating.players[lane]);
      }
    });
    auto& levels =
        In(server.world, [&]() -> auto& { return server.logic->AddComponent<CardLevelVerifier>(); });
    // Clients join one after the other. The half second lets the connection complete before the
    // client's network identity is read and tied to its seat.
    for (const auto [lane, client] : {std::pair<LaneId, Side*>{0, &ann}, {1, &bob}}) {
      In(client->world, [] { Network::Connect("127.0.0.1", kPort); });
      group.StepSeconds(0.5);
      Player& player = seating.players[lane];
      player.networkPlayer = In(client->world, &Network::Self);
      player.playerAccountID = fmt::format("a{}", lane);
      In(server.world, [&] {
        player.AssignTeamAndLaneID(lane, LaneUtility::GetTeamForLane(lane));
        // Enough for two cards at 3 each, with 0.5 left over.
        player.SetPlasma(6.5f);
        // Has to come before the client registers its cards, so that the server knows the levels
        // it owns by then.
        levels.FetchCardLevelsForUser(player.playerAccountID, {"zap", "pop", "spare"}, {}, true);
      });
      Listen(*client);
      In(client->world, [&] { Cards(*client).RegisterCardsWithServer({"zap", "pop", "spare"}); });
    }
    group.StepSeconds(0.5);
  }

  static CardSkillsClientHandler& Cards(Side& client) {
    return *client.logic->GetComponent<CardSkillsClientHandler>();
  }

  // Notes both events in one list, so a test can check their order as well as their number.
  static void Listen(Side& client) {
    CardSkillsClientHandler& cards = Cards(client);
    cards.CardExecuted.Add(cards, [&client](const std::string& id) { client.heard.push_back("cast " + id); });
    cards.CardAvailable.Add(cards, [&client](const std::string& id, int slot) {
      client.heard.push_back(fmt::format("ready {} in {}", id, slot));
    });
  }

  // asLane is the lane the sender claims to be and onLane the one the card falls on; they are
  // apart so that a test can claim a seat that is not the client's. The fixed 2 is the slot, which
  // comes back in the ready event.
  void Play(Side& client, LaneId asLane, const std::string& card, LaneId onLane = 0,
            Vec3 at = SkillArena::kCentre) {
    In(client.world, [&] { Cards(client).ExecuteCard(onLane, card, 2, at, asLane); });
  }

  float Plasma(LaneId lane) const { return seating.players[lane].CurrentPlasma(); }

  // The group comes first because each side keeps a reference to a world that the group holds.
  WorldGroup group;
  RecordingAuthority seating;
  Side server{group.Add({.isServer = true}), "CardSkillsServerHandler"};
  Side ann{group.Add({.omitsClientData = true}), "CardSkillsClientHandler"};
  Side bob{group.Add({.omitsClientData = true}), "CardSkillsClientHandler"};
};

TEST_F(NetworkedCasts, ACardIsPredictedChargedReplayedAndComesBack) {
  // Ann asks for level 1 but owns level 0, so even her own prediction deals 100 and not 200. Bob
  // later hears the card as zap_00.
  Play(ann, 0, "zap_01");
  EXPECT_EQ(ann.TotalLoss(), 100) << "at once, and at the level that she owns";
  EXPECT_EQ(server.TotalLoss(), 0);

  group.StepSeconds(0.5);
  EXPECT_EQ(server.TotalLoss(), 100);
  EXPECT_EQ(bob.Losses(), server.Losses());
  EXPECT_EQ(Plasma(0), 3.5f);

  // Sent while the card cools down. Ann still hears her own cast, but the server refuses it: the
  // plasma stays at 3.5 and Bob hears of one cast only. The card is not back after 14.5 seconds
  // and is back after 15.5.
  Play(ann, 0, "zap_00");
  group.StepSeconds(14);
  EXPECT_EQ(Plasma(0), 3.5f) << "still cooling down";
  EXPECT_THAT(ann.heard, ElementsAre("cast zap_01", "cast zap_00"));
  group.StepSeconds(1);
  EXPECT_EQ(ann.heard.back(), "ready zap_00 in 2");
  EXPECT_THAT(bob.heard, ElementsAre("cast zap_00"));

  Play(ann, 0, "zap_00");
  group.StepSeconds(0.5);
  EXPECT_EQ(Plasma(0), 0.5f);
  EXPECT_EQ(server.TotalLoss(), 200);
}

TEST_F(NetworkedCasts, OnlyTheServerGrowsACardWithTheWave) {
  // The wave is raised in all three worlds, so the different amounts come from the role of the
  // world and not from different data.
  for (Side* side : {&server, &ann, &bob}) In(side->world, [] { MatchContext::Current().wave = 3; });
  Play(ann, 0, "pop_00");
  EXPECT_EQ(ann.TotalLoss(), 100) << "the stored amount";
  group.StepSeconds(0.5);
  EXPECT_EQ(server.TotalLoss(), 70) << "40 and 10 for each wave before, counted 0, 1 and 2 times";
}

TEST_F(NetworkedCasts, OnAnOpposingLaneACardFightsForTheAttackers) {
  // Bob sits in lane 1 but plays onto lane 0, which belongs to the other team. His card hits the
  // guardian there and leaves the attackers alone.
  Play(bob, 1, "zap_00");
  group.StepSeconds(0.5);
  EXPECT_THAT(server.Losses(), ElementsAre(100, 0, 0, 0));
  EXPECT_EQ(ann.Losses(), server.Losses());
}

TEST_F(NetworkedCasts, ARefusedCardCostsNothingAndReachesNoOne) {
  // In turn: a card left out of the deck, one never registered, an id that is no card id, a seat
  // that belongs to Bob, a lane past the four of the match, and a place that is not finite. Bob's
  // plasma is checked too, so the false claim to his seat must not charge him.
  Play(ann, 0, "spare_00");
  Play(ann, 0, "card_meteor_00");
  Play(ann, 0, "z");
  Play(ann, 1, "zap_00");
  Play(ann, 0, "zap_00", 4);
  Play(ann, 0, "zap_00", 0, {kInfinity, 0, 0});
  group.StepSeconds(0.5);
  EXPECT_THAT((std::array{Plasma(0), Plasma(1)}), Each(6.5f));

  // Just short of the cost of 3. Exactly 3 is enough further down and leaves 0, and that same card
  // could not be played if a refusal had started its cooldown.
  In(server.world, [&] { seating.players[0].SetPlasma(2.9f); });
  Play(ann, 0, "zap_00");
  group.StepSeconds(0.5);
  EXPECT_EQ(Plasma(0), 2.9f);
  EXPECT_EQ(server.TotalLoss(), 0);
  EXPECT_THAT(bob.heard, IsEmpty());

  In(server.world, [&] { seating.players[0].SetPlasma(3); });
  Play(ann, 0, "zap_00");
  group.StepSeconds(0.5);
  EXPECT_EQ(Plasma(0), 0) << "no refusal started the cooldown";
}

TEST_F(NetworkedCasts, ADeckIsRegisteredOnce) {
  // The second registration is ignored as a whole: the deck keeps the first two cards of the first
  // one, at the level owned.
  In(ann.world, [&] { Cards(ann).RegisterCardsWithServer({"spare"}); });
  group.StepSeconds(0.5);
  EXPECT_THAT(server.logic->GetComponent<CardSkillsServerHandler>()->CardHandler().CardsOf(0)->GetCardIds(),
              ElementsAre("zap_00", "pop_00"));
}

TEST_F(NetworkedCasts, OneSeedGivesTheSameRollsEverywhereButOnlyTheServerKills) {
  using Rolls = std::vector<std::pair<OutputEvents, int>>;
  // Casts with 30 seeds and lists each output with the id of its target, or 0 if there is none.
  // Evasion, critical hits, the shuffle and the chance of B all draw random numbers, so a single
  // draw out of step would make the lists differ.
  const auto castMany = [](Side& side) {
    const World::Scope scope(side.world);
    UnitSkillContainer& skill = side.arena->Teach(
        *side.units[0],
        "effects: {A: {damage: {amount: 1, crit: 40}, target: TargetNone, onCritical: [B],"
        "              area: {source: Self, radius: 9, limit: 2, shuffle: true, individual: true}},"
        "          B: {damage: {amount: 1}, trigger: {chance: 50}}}");
    Rolls rolls;
    skill.EffectsNotifications.OnEffectOutput.Add(skill, [&rolls](const OutputNotification& note) {
      const auto& target = note.data.InputTargetContainer;
      rolls.emplace_back(note.OutputType, target ? target->Info->View().Id().id : 0);
    });
    for (int seed = 0; seed < 30; ++seed)
      side.units[0]->Skills().CastSkill(skill.SkillID(), side.units[1], seed);
    return rolls;
  };
  const Rolls decided = castMany(server);
  EXPECT_EQ(castMany(ann), decided);
  // Guards against lists that agree only because nothing random happened.
  EXPECT_THAT(decided, testing::Contains(testing::Key(OutputEvents::OnMiss)));
  EXPECT_THAT(decided, testing::Contains(testing::Key(OutputEvents::OnCritical)));

  // The damage is far above the unit's health in both worlds, but the client leaves the unit
  // enabled and only the server takes it out.
  for (Side* side : {&ann, &server}) {
    const World::Scope scope(side->world);
    const auto& skill =
        side->arena->Teach(*side->units[0], "effects: {A: {damage: {amount: 5000, ignoreEvasion: true}}}");
    side->units[0]->Skills().CastSkill(skill.SkillID(), side->units[1], 0);
    EXPECT_EQ(side->units[1]->IsEnabled(), side == &ann);
  }
}

TEST_F(NetworkedCasts, OnlyClientsShowEffectsAndOnlyInTheLaneThatTheyWatch) {
  // The cast always happens in lane 0, so the watched lane decides whether its visuals are shown.
  const auto cast = [](Side& side, LaneId watchedLane) {
    const World::Scope scope(side.world);
    auto& presenter = PerWorld<RecordingPresenter>();
    presenter.watchedLane = watchedLane;
    MatchContext::Current().presenter = presenter;
    const auto& skill = side.arena->Teach(
        *side.units[0],
        "config: {shake: {intensity: 1}}, effects: {A: {damage: {amount: 1}}, B: {sound: weapons/blade},"
        "C: {particle: {effect: spark, at: TargetDefined, follow: true}}}");
    side.units[0]->Skills().CastSkill(skill.SkillID(), side.units[1], 0);
    return std::pair(presenter.effects.size(), Audio::Voices().size());
  };
  using EffectsAndSounds = std::pair<std::size_t, std::size_t>;
  // The server shows nothing even though it watches the right lane. Bob watches lane 1 and gets
  // the sound without the particle, while Ann gets both. The last check is an assertion because
  // the lines after it read the first effect.
  EXPECT_EQ(cast(server, 0), EffectsAndSounds(0, 0));
  EXPECT_EQ(cast(bob, 1), EffectsAndSounds(0, 1));
  ASSERT_EQ(cast(ann, 0), EffectsAndSounds(1, 1));

  const auto& shown = ann.world.Get<RecordingPresenter>();
  // A particle that follows hangs on its target's object and sits where that target's projectiles
  // start.
  EXPECT_EQ(shown.effects[0]->Parent(), &ann.units[1]->Host());
  EXPECT_THAT(shown.effects[0]->Position(), IsNear(ann.units[1]->projectileOrigin->Position(), 0.01f));
  EXPECT_EQ(shown.shakes, 1);
  EXPECT_EQ(bob.world.Get<RecordingPresenter>().shakes, 0);
}

}  // namespace
}  // namespace vorrak
