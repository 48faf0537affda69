/*
 * Plays heroes on a server with two connected clients and checks that the copies agree. Input
 * mostly enters on a client, through the hero's own methods or as a named call to the server; the
 * server judges it and the outcome travels back as state. Everywhere reads one value from the
 * server and from both clients, so a single matcher can demand agreement. Messages take time, so a
 * test must step the clock between acting and checking, or it sees the old state. Gold raises
 * levels, and levels bring the skill points that Learn spends.
 */
#include "content/content_state.h"
#include "core/log.h"
#include "hits.h"
#include "skills/casters/skills_container.h"
#include "skills/casters/unit_skill_container.h"
#include "support/units/arena.h"
#include "units/hero/hero_ai.h"
#include "units/hero/hero_server.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/looks/unit_animator.h"
#include "units/movement/unit_movement_smoother.h"
#include "units/movement/unit_teleporter.h"

namespace vorrak {
namespace {

using enum HeroState;
using testing::Each;
using testing::ElementsAre;

// Twice the 3 of its level row.
constexpr float kHeroSpeed = 6;

// Client 0 owns the hero, and client 1 watches.
struct Hero : testing::Test, Arena {
  UnitInfo& hero;

  // The hero is spawned once the arena and its two clients stand. The half second lets both
  // clients receive their copies, which Copy needs to find before a test can use As or Everywhere.
  Hero() : Arena(2), hero(Spawn("champion")) {
    network.SetDelay(0.04, 0.04);
    StepSeconds(0.5);
  }

  // Runs `work` on a client, with its copy of the hero.
  void As(int client, const std::function<void(HeroicUnitController&)>& work) {
    // The copy is looked up inside the client's world, because context such as
    // MatchContext::Current() belongs to the world that is entered.
    In(*clients[client], [&] { work(*Copy(client, hero).Hero()); });
  }
  // Calls the server by name and so skips whatever the client's own methods would check first.
  // This is how the tests send input that a well-behaved client would not, such as orders for
  // another player's hero.
  template <class... Args>
  void Send(int client, std::string_view call, const Args&... args) {
    As(client, [&](HeroicUnitController& copy) { copy.View().Call(call, To::Server, args...); });
  }
  // What the server and each client say of a unit.
  template <class Read>
  auto Everywhere(UnitInfo& unit, Read read) {
    const auto onClient = [&](int client) {
      return In(*clients[client], [&] { return read(Copy(client, unit)); });
    };
    // The order is server, client 0, client 1. The values are gathered in a vector, so `read` has
    // to return something, even where a test wants just its effect.
    return std::vector{read(unit), onClient(0), onClient(1)};
  }
  std::vector<HeroState> States() {
    return Everywhere(hero, [](UnitInfo& copy) { return copy.Hero()->StateMachine().CurrentNodeId(); });
  }
  std::vector<Vec3> Positions() {
    return Everywhere(hero, [](UnitInfo& copy) { return copy.Position(); });
  }
  // Moves the stick anew on each frame, since the hero stops soon after the input falls silent.
  // Rounding keeps a quotient just below a whole number from losing a frame.
  void Steer(Vec2 stick, double seconds) {
    for (int frame = 0; frame < std::lround(seconds / frameSeconds); ++frame) {
      As(0, [&](HeroicUnitController& own) { own.Move(stick); });
      StepFrames();
    }
  }
  void Learn(int slot) {
    // The request goes out from the owner's copy, and the wait leaves time for the way to the
    // server and back.
    As(0, [&](HeroicUnitController& own) { own.UpgradeHero(slot); });
    StepSeconds(0.3);
  }
  void Teleport(LaneId lane, Vec3 point) {
    As(0, [&](HeroicUnitController& own) { own.Unit().Teleporter().GoToLaneAndPoint(lane, point); });
    StepSeconds(0.3);
  }
};

TEST_F(Hero, WalksByItsOwnersStickInCombatAndEveryoneSeesIt) {
  // Outside combat the stick is ignored, so the hero has not left its place on any copy.
  Steer({0, 1}, 0.5);
  EXPECT_THAT(Positions(), Each(Vec3()));
  EXPECT_EQ(Copy(1, hero).Hero()->GetHeroOwnerName(), "Player0");

  StartCombat();
  // The stick is read relative to the camera. Turned by 180 degrees, forward becomes -z, and the
  // downward tilt of 50 has no effect on the way. A push of 0.3 still walks at full speed: 2 s at
  // 6 gives -12.
  Presenter(0).cameraRotation = FromEuler({50, 180, 0});
  Steer({0, 0.3f}, 2);
  EXPECT_THAT(States(), Each(MovingTo));
  StepSeconds(1);
  EXPECT_THAT(Positions(), Each(IsNear(Vec3(0, 0, -2 * kHeroSpeed), 0.3f)));
  EXPECT_THAT(States(), Each(CombatIdle));
  StartBuildPhase();
  EXPECT_THAT(States(), Each(Idle));
}

TEST_F(Hero, IsNoFasterForAFloodOrAnOversizedStick) {
  StartCombat();
  for (int frame = 0; frame < 30; ++frame) {
    // Twenty messages a frame, each a hundred long, must add up to no more than one normal step a
    // frame: 30 frames cover 6 units. The NaN message must not spoil the position either.
    for (int i = 0; i < 20; ++i) Send(0, "ReceivePlayerMovementInput", kForward * 100.0f);
    Send(0, "ReceivePlayerMovementInput", Vec3(std::nanf("")));
    StepFrames();
  }
  StepSeconds(1);
  EXPECT_THAT(hero.Position(), IsNear(kForward * kHeroSpeed, 0.3f));

  // The silent second earns no credit. The one message adds a single frame of walking to the 6
  // units already covered, not the distance of the whole pause.
  Send(0, "ReceivePlayerMovementInput", kForward);
  StepSeconds(0.5);
  EXPECT_THAT(hero.Position(), IsNear(kForward * kHeroSpeed * static_cast<float>(1 + frameSeconds), 0.05f))
      << "after a silence the first message moves it for one frame";
}

TEST_F(Hero, ObeysNoOtherPlayer) {
  StartCombat();
  UnitInfo& straw = Spawn("straw", {0, 0, 20});
  // Client 1 tries the hero's orders one after another. Movement, attack, skill, upgrade, teleport
  // and name each have a check below that would show if one had got through.
  Send(1, "ReceivePlayerMovementInput", kRight);
  Send(1, "HandleEngageTarget", straw.View().Id());
  Send(1, "AutoAttackTarget", straw.View().Id());
  Send(1, "HandleExecuteSkillWithTarget", "smite", straw.View().Id());
  Send(1, "HandleExecuteSkillWithPoint", "smite", straw.Position());
  Send(1, "ReceivedUpgradeRequestFromClient", 0);
  Send(1, "TeleportRequestFromClient", LaneId{2}, LaneCenter(2));
  Send(1, "ReceiveHeroUsernameFromClient", "Impostor");
  StepSeconds(2);

  EXPECT_THAT(Positions(), Each(Vec3()));
  EXPECT_EQ(Hp(straw), 100);
  EXPECT_EQ(hero.Hero()->SkillPointsAvailable(), 1);
  EXPECT_EQ(Copy(0, hero).Hero()->GetHeroOwnerName(), "Player0");

  // Tried in the build phase because the hero rests in Idle there. In combat it would already be
  // in CombatIdle, and an accepted call would not show.
  StartBuildPhase();
  Send(1, "TransitionProxyToCombatIdle");
  StepSeconds(0.5);
  EXPECT_THAT(States(), Each(Idle));
}

TEST_F(Hero, TakesItsNewsOnlyFromTheServer) {
  StartCombat();
  As(0, [](HeroicUnitController& own) {
    NetworkView& view = own.View();
    // Even the hero's owner may not announce such news, neither to the server nor to the other
    // client. The server logs an error that names each call, and the values below would show a
    // change on any copy.
    for (const To to : {To::Server, To::Others}) {
      view.Call("NotifyLevelUpgradeToClients", to, 5);
      view.Call("NotifySkillUpgradeToClients", to, 0);
      view.Call("NotifyHeroLaneChangeToClients", to, LaneId{2}, LaneCenter(2), Vec3(), 0.0);
      view.Call("ReportLaneLockStatusChange", to, true);
      view.Call("NetGameBuildUnitBasedOnRoleCallback", to, LaneId{2});
      view.Call("CastSkillAtPositionCallback", to, "smite", 1, Vec3(0, 0, 5));
    }
  });
  StepSeconds(1);
  for (const char* call :
       {"NotifyLevelUpgradeToClients", "NotifySkillUpgradeToClients", "NotifyHeroLaneChangeToClients",
        "ReportLaneLockStatusChange", "NetGameBuildUnitBasedOnRoleCallback", "CastSkillAtPositionCallback"}) {
    EXPECT_TRUE(server.TakeError(call)) << call;
  }
  EXPECT_THAT(Everywhere(hero, [](UnitInfo& copy) { return copy.Hero()->Level(); }), Each(0));
  EXPECT_THAT(Everywhere(hero, [](UnitInfo& copy) { return copy.Hero()->SkillPointsAvailable(); }), Each(1));
  EXPECT_THAT(Everywhere(hero, [](UnitInfo& copy) { return int{copy.GetLaneID()}; }), Each(0));
  EXPECT_THAT(Everywhere(hero, [](UnitInfo& copy) { return copy.Hero()->IsHeroLaneLocked(); }), Each(false));
  EXPECT_THAT(Positions(), Each(Vec3()));
}

TEST_F(Hero, SeeksATargetAndAttacksItUntilItFalls) {
  UnitInfo& straw = Spawn("straw", {0, 0, 12});
  StartCombat();
  EXPECT_THAT(States(), Each(Seeking));
  // The straw has 100 health, so 50 marks the moment after the first blow, with the hero still
  // engaged.
  ASSERT_TRUE(StepUntil([&] { return Hp(straw) == 50; }, 4));
  EXPECT_THAT(States(), Each(Engaging));
  StepSeconds(2.5);
  EXPECT_THAT(Everywhere(straw, Hp), Each(0));
  EXPECT_THAT(States(), Each(CombatIdle));
  // The hero stops about 3.3 short of the straw at 12 and stays there after the kill instead of
  // walking home.
  EXPECT_THAT(Positions(), Each(IsNear(Vec3(0, 0, 8.7f), 0.3f)));
  EXPECT_EQ(authority.bounties[0], 12);
  EXPECT_THAT(Everywhere(hero, [](UnitInfo& copy) { return copy.Mods().GetStackCount("tough"); }), Each(1));

  UnitInfo& grub = Spawn("grub", {0, 0, 30});
  EXPECT_TRUE(StepUntil([&] { return grub.isDead; }, 8)) << "it fights what comes into reach";
}

// In the tutorial a player's hero waits where it was left, beside its guardians, rather than walking off
// alone to the void, until it is sent.
TEST_F(Hero, InTheTutorialGoesAtATargetOnlyWhenSent) {
  MatchContext::Current().heroesWaitToBeSent = true;
  // Each world keeps its own MatchContext, so the setting has to be made on the server and on both
  // clients.
  for (const auto& client : clients) In(*client, [] { MatchContext::Current().heroesWaitToBeSent = true; });
  UnitInfo& straw = Spawn("straw", {0, 0, 12});
  StartCombat();
  StepSeconds(1);
  // The same straw at 12 draws the hero at once when this setting is off.
  EXPECT_THAT(States(), Each(CombatIdle));
  EXPECT_THAT(Positions(), Each(Vec3()));
  As(0, [&](HeroicUnitController& own) { own.MoveHeroToTarget(Copy(0, straw)); });
  EXPECT_TRUE(StepUntil([&] { return straw.isDead; }, 8));
}

TEST_F(Hero, TurnsToATargetItIsSentAtWhileFightingAnother) {
  UnitInfo& straw = Spawn("straw", {0, 0, 12});
  UnitInfo& grub = Spawn("grub", {0, 0, 13});
  StartCombat();
  ASSERT_TRUE(StepUntil([&] { return Hp(straw) < 100; }, 4));
  // Both targets stand close together, so the hero could go on with the straw. The order has to
  // win over the fight it is in.
  Send(0, "AutoAttackTarget", grub.View().Id());
  EXPECT_TRUE(StepUntil([&] { return grub.isDead; }, 8));
  // An ordinary change of mind, which the log does not hold as a fault.
  for (const char* line : {"targets don't match", "No target found"}) {
    EXPECT_FALSE(server.HasLogged(line)) << line;
    for (const auto& client : clients) EXPECT_FALSE(client->HasLogged(line)) << line;
  }
}

TEST_F(Hero, LevelsWithGoldAndSpendsOnlyThePointsItHas) {
  const auto levels = [&] { return Everywhere(hero, [](UnitInfo& copy) { return copy.Hero()->Level(); }); };
  const auto skills = [&] {
    return Everywhere(hero, [](UnitInfo& copy) {
      std::string ids;
      for (const auto& skill : copy.Skills().GetSkillsList()) ids += skill->SkillID() + " ";
      return ids + std::to_string(copy.Hero()->SkillPointsAvailable());
    });
  };
  EXPECT_THAT(levels(), Each(0));
  EXPECT_THAT(Everywhere(hero, Hp), Each(500));
  // Slots 1, 2 and -1 leave the single point unspent. The first 0 spends it on blast, and the
  // second 0 finds none left.
  for (const int slot : {1, 2, -1, 0, 0}) Learn(slot);
  EXPECT_THAT(skills(), Each("smite toughen blast 0"));

  // Two levels raise the health to 500 + 2 * 100 = 700, and the wounded hero is filled up to it.
  // The two new points go to blast2, which takes the place of blast, and to rally.
  hero.SetUnitHealth(10);
  authority.players[0].GrantGold(200);
  for (const int slot : {0, 0, 1}) Learn(slot);
  EXPECT_THAT(levels(), Each(2));
  EXPECT_THAT(Everywhere(hero, Hp), Each(700));
  EXPECT_THAT(skills(), Each("smite toughen blast2 rally 0"));
  // The skill set in the unit's data still reads level 0, so what a hero has learned is not kept
  // there.
  EXPECT_EQ(hero.Data().heroSkillSet.GetManualSkillTree1().Level(), 0);

  authority.players[0].GrantGold(30000);
  StepSeconds(0.3);
  EXPECT_THAT(levels(), Each(9));
  EXPECT_EQ(authority.players[0].heroLevel, 9);
}

TEST_F(Hero, KeepsItsLevelWhenItsRowsArriveLate) {
  // Client 1 has no hero rows when the level arrives. It has to remember level 3 and apply it once
  // the rows are loaded: 500 + 3 * 100 = 800.
  In(*clients[1], [] { ContentState::Current().heroes.reset(); });
  UnitInfo& late = Spawn("champion", {}, 2);
  StepFrames();
  authority.players[2].GrantGold(300);
  StepSeconds(1);
  In(*clients[1], LoadSparringHeroLevels);
  StepSeconds(1);
  EXPECT_EQ(Copy(1, late).Hero()->Level(), 3);
  EXPECT_EQ(Hp(Copy(1, late)), 800);
}

TEST_F(Hero, StopsAtItsLastRowAndPaysTheLastBounty) {
  // With two rows there is nothing beyond level 1. Gold for level 3 logs an error and leaves the
  // health of the last row, 500 + 100 = 600.
  InEveryWorld([] { LoadSparringHeroRows(2); });
  UnitInfo& shortLived = Spawn("champion", {}, 2);
  StepFrames();
  authority.players[2].GrantGold(300);
  StepSeconds(0.3);
  EXPECT_TRUE(server.TakeError("past the max level"));
  EXPECT_EQ(Hp(shortLived), 600) << "the last row stays";

  StartCombat();
  Strike(Spawn("grub", {}, 1), shortLived, kFatalHit);
  EXPECT_EQ(authority.bounties[1], 49);
}

TEST_F(Hero, CastsAnAimedSkillEverywhereAndOnlyOffCooldown) {
  StartCombat();
  UnitInfo& straw = Spawn("straw", {0, 0, 15});
  Learn(0);
  // A valid aim would show ExecutingSkill after the same 0.3 s, as the cast below does, so
  // CombatIdle means that this one was dropped.
  Send(0, "HandleExecuteSkillWithPoint", "blast", Vec3(std::nanf("")));
  StepSeconds(0.3);
  EXPECT_THAT(States(), Each(CombatIdle)) << "an aim at no point is dropped";
  const auto blast = [&](HeroicUnitController& own) {
    own.ActivateSkill(*own.Unit().Skills().GetSkillById("blast"), Vec3(0, 0, 14));
  };
  As(0, blast);
  StepSeconds(0.3);
  EXPECT_THAT(States(), Each(ExecutingSkill));
  EXPECT_FALSE(Presenter(0).areHeroTapsEnabled);
  StepSeconds(1.2);
  EXPECT_THAT(States(), Each(CombatIdle));
  EXPECT_TRUE(Presenter(0).areHeroTapsEnabled);

  // The skill is still cooling down, so neither the owner's method nor the direct call may cast it
  // again. The straw has lost 30 once, and the watching client has shown that number once.
  As(0, blast);
  Send(0, "HandleExecuteSkillWithPoint", "blast", Vec3(0, 0, 14));
  StepSeconds(1.5);
  EXPECT_THAT(Everywhere(straw, Hp), Each(70));
  EXPECT_THAT(Presenter(1).numbers, ElementsAre(-30));
}

TEST_F(Hero, IsNotStuckWhenAnUpgradeReplacesTheSkillItIsCasting) {
  StartCombat();
  authority.players[0].GrantGold(100);
  Learn(0);
  As(0, [](HeroicUnitController& own) {
    own.ActivateSkill(*own.Unit().Skills().GetSkillById("blast"), kForward);
  });
  // The upgrade arrives while the cast is still running. The state must end although the skill
  // that started it is no longer in the hero's list.
  Learn(0);
  StepSeconds(1.5);
  EXPECT_THAT(States(), Each(CombatIdle));
}

TEST_F(Hero, NeverAttacksItself) {
  StartCombat();
  authority.players[0].GrantGold(100);
  Learn(1);
  // A skill cast on a unit could be followed by an attack on that unit, and here the unit is the
  // hero itself. Full health of 600 at level 1 shows that no blow landed.
  As(0, [](HeroicUnitController& own) {
    own.ActivateSkill(*own.Unit().Skills().GetSkillById("rally"), own.Unit());
  });
  UnitInfo& bot = Spawn("champion", {}, 2);
  StartCombat();
  ApplyMod(bot, "duration: 1", "damage: {amount: 5}");
  StepSeconds(3);
  EXPECT_THAT(Everywhere(hero, [](UnitInfo& copy) { return copy.Mods().HasMod("rallied"); }), Each(true));
  EXPECT_EQ(Hp(hero), 600);
  // Exactly the 5 of the mod is missing, so the damage did not set the bot's hero on itself.
  EXPECT_EQ(Hp(bot), 495);
}

// The copies that hear of a unit-targeted cast answer it with an auto-attack on that unit.
TEST_F(Hero, NeverAttacksAFriendItCastsOn) {
  StartCombat();
  authority.players[0].GrantGold(100);
  Learn(1);
  UnitInfo& friendly = Spawn("post", {0, 0, 3});
  StepSeconds(0.3);
  As(0, [&](HeroicUnitController& own) {
    own.ActivateSkill(*own.Unit().Skills().GetSkillById("rally"), Copy(0, friendly));
  });
  StepSeconds(2);
  EXPECT_THAT(Everywhere(friendly, [](UnitInfo& copy) { return copy.Mods().HasMod("rallied"); }), Each(true));
  EXPECT_THAT(Everywhere(friendly, [](UnitInfo& copy) { return Hp(copy); }), Each(500));
}

TEST_F(Hero, StandsStillWhileStunnedOrPaused) {
  StartCombat();
  Steer({0, 1}, 0.2);
  StepSeconds(0.1);
  // The mod lasts 5 s, but the stun ends after its own length of 1. The 0.8 s of steering falls
  // inside that second, and the next half second goes past it.
  ApplyMod(hero, "duration: 5", "status: {flags: Stun, length: 1}");
  StepFrames();
  const Vec3 stunnedAt = hero.Position();
  Steer({1, 0}, 0.8);
  EXPECT_THAT(States(), Each(Stunned));
  EXPECT_EQ(hero.Position(), stunnedAt);
  StepSeconds(0.5);
  EXPECT_THAT(States(), Each(CombatIdle));

  HeroAI& mind = hero.Hero()->StateMachine();
  mind.Pause();
  StepFrames();
  // A phase change does not end the pause. Unpausing with true then puts the hero in CombatIdle
  // although the build phase has begun.
  StartBuildPhase();
  EXPECT_EQ(mind.CurrentNodeId(), Paused);
  mind.Unpause(true);
  StepFrames();
  EXPECT_EQ(mind.CurrentNodeId(), CombatIdle);
}

TEST_F(Hero, DiesEvenWhileStunnedAndStaysDeadUntilItIsBroughtBack) {
  StartCombat();
  UnitInfo& killer = Spawn("grub", {}, 1);
  UnitInfo& straw = Spawn("straw", {0, 0, 30});
  authority.players[0].GrantGold(100);
  ApplyMod(hero, "duration: 1", "status: {flags: Stun, length: 1}");
  StepSeconds(0.2);
  // Death has to win over the stun. The orders that follow come from the hero's real owner, so
  // they are refused because the hero is dead and not because of who sent them.
  Strike(killer, hero, kFatalHit);
  Send(0, "AutoAttackTarget", straw.View().Id());
  Send(0, "HandleEngageTarget", straw.View().Id());
  Send(0, "TransitionProxyToCombatIdle");
  Teleport(2, LaneCenter(2));
  // Sent home while down, as a wave's settlement or a leaving player's recall sends a hero, it stays down.
  hero.Hero()->ChangeLane(hero.CreatorLaneID());
  authority.players[0].GrantGold(100);
  StepSeconds(2);
  EXPECT_THAT(States(), Each(Dead));
  EXPECT_THAT(Everywhere(hero, [](UnitInfo& copy) { return copy.isDead; }), Each(true));
  EXPECT_EQ(hero.currentLane, 0);
  EXPECT_EQ(hero.Hero()->Level(), 1);
  EXPECT_EQ(authority.bounties[1], 41);

  // Health and enabling bring the hero back on the server, and the clients follow. The gold earned
  // while it lay dead is not lost: one more coin is enough to reach level 2.
  hero.ResetHealth();
  hero.ServerEnableUnit();
  StepSeconds(0.2);
  StartBuildPhase();
  EXPECT_THAT(Everywhere(hero, [](UnitInfo& copy) { return copy.IsAlive() && !copy.isDead; }), Each(true));
  authority.players[0].GrantGold(1);
  EXPECT_EQ(hero.Hero()->Level(), 2);
  // Clears the cooldowns so that none of them holds up the fight with the straw.
  hero.Skills().ResetCoolDowns();
  StartCombat();
  EXPECT_TRUE(StepUntil([&] { return straw.isDead; }));
}

TEST_F(Hero, DiesWhilePaused) {
  StartCombat();
  // Just the server's copy is paused, and the kill still has to bring all three copies to Dead.
  hero.Hero()->StateMachine().Pause();
  StepFrames();
  hero.SetUnitHealth(1);
  Strike(Spawn("grub", {}, 1), hero, kFatalHit);
  StepSeconds(0.5);
  EXPECT_THAT(States(), Each(Dead));
  EXPECT_THAT(Everywhere(hero, [](UnitInfo& copy) { return copy.isDead; }), Each(true));
}

TEST_F(Hero, TeleportsOnlyToOpenLanesAndOffCooldown) {
  const auto lanes = [&] { return Everywhere(hero, [](UnitInfo& copy) { return int{copy.GetLaneID()}; }); };
  StartCombat();
  Log::Settings().printDebugs = false;
  // Lane 1 is still locked at this point. The jumps to lane 4 and to an infinite point are refused
  // as well, and the hero stays in lane 0.
  Teleport(1, LaneCenter(1));
  EXPECT_TRUE(server.HasLogged("Is lane locked: True")) << "whether debug lines print or not";
  Teleport(4, LaneCenter(4));
  Teleport(2, Vec3(kInfinity));
  EXPECT_THAT(lanes(), Each(0));

  // A unit to fight in lane 1 opens it. The jump straight on to lane 2 comes too soon after the
  // first and is dropped.
  Spawn("straw", {0, 0, 40}, 1);
  Teleport(1, LaneCenter(1) + kUp);
  Teleport(2, LaneCenter(2));
  EXPECT_THAT(lanes(), Each(1));
  // The target was one unit above the centre, and the hero is set down on the ground. In lane 1 it
  // counts as an attacker, in its own lane and in lane 2 as a defender.
  EXPECT_THAT(Positions(), Each(IsNear(LaneCenter(1), 0.02f)));
  EXPECT_THAT(Everywhere(hero, [](UnitInfo& copy) { return copy.faction; }), Each(UnitFaction::Attacker));
  EXPECT_THAT(Presenter(1).arrivals, ElementsAre("Player0"));
  EXPECT_EQ(Presenter(0).teleportEffects, 2);

  StepSeconds(3);
  Teleport(2, LaneCenter(2));
  EXPECT_EQ(authority.players[0].CurrentHeroLane, 2);
  EXPECT_EQ(hero.faction, UnitFaction::Defender);
  hero.Teleporter().TeleportHeroBackToZuvodiv();
  StepSeconds(0.8);
  EXPECT_EQ(hero.GetLaneID(), 0) << "the check after the earlier jump leaves it there";
}

TEST_F(Hero, IsLockedWithAnOpposingBotHeroUntilOneFalls) {
  UnitInfo& bot = Spawn("champion", {}, 3);
  StartCombat();
  Spawn("straw", {0, 0, 45});
  // Called on the server for a bot, which has no client of its own to send the request.
  bot.Teleporter().TeleportRequestFromClient(0, {0, 0, 8});
  StepFrames(2);
  bot.GetComponent<HeroServer>()->EngageTarget(hero);
  StepSeconds(3);
  const auto isLocked = [](UnitInfo& copy) { return copy.Hero()->IsHeroLaneLocked(); };
  EXPECT_THAT(Everywhere(hero, isLocked), Each(true));
  EXPECT_THAT(Everywhere(bot, isLocked), Each(true));
  EXPECT_THAT(Copy(1, bot).Position(), IsNear(bot.Position(), 0.4f));

  // One point of health lets the hero's next blow decide the duel. The fall must open the lane
  // again on every copy and be credited as a kill.
  bot.SetUnitHealth(1);
  ASSERT_TRUE(StepUntil([&] { return bot.isDead; }, 3));
  StepSeconds(0.3);
  EXPECT_THAT(Everywhere(hero, isLocked), Each(false));
  EXPECT_EQ(authority.players[0].heroKills, 1);
}

// A bot's hero falls in the thick of a fight: every copy shows the fall, and none stands it up again,
// whatever reaches it afterwards, until it is brought back.
TEST_F(Hero, ABotsHeroThatFallsStaysDownOnEveryCopy) {
  UnitInfo& bot = Spawn("champion", {}, 2);
  UnitInfo& foe = Spawn("grub", {0, 0, 4}, 2);
  Spawn("grub", {2, 0, 5}, 2);
  StartCombat();
  StepFrames(2);
  bot.GetComponent<HeroServer>()->EngageTarget(foe);
  StepSeconds(1.5);
  // Makes sure that the hero falls in the middle of a fight; otherwise the checks below would
  // prove less.
  ASSERT_EQ(bot.Hero()->StateMachine().CurrentNodeId(), Engaging);
  // Where a hologram still plays over it, as after a return home, the fall is shown all the same.
  Presenter(1).isTeleportAnimationRunning = true;
  Strike(foe, bot, kFatalHit);
  // The flag alone is not enough, as a copy could be marked dead and still be shown standing.
  const auto isDown = [](UnitInfo& copy) {
    return copy.isDead && copy.Animator().CurrentStateInfo().IsName(UnitAnimator::kDeath);
  };
  const auto states = [&] {
    return Everywhere(bot, [](UnitInfo& copy) { return copy.Hero()->StateMachine().CurrentNodeId(); });
  };
  for (int step = 0; step < 20; ++step) {
    StepSeconds(0.25);
    // The first second is left for the fall to reach the clients. After that each quarter second
    // up to 5 s is checked, so that even a short rise is noticed.
    if (step < 4) continue;
    ASSERT_THAT(Everywhere(bot, isDown), Each(true)) << "at " << (step + 1) * 0.25 << " s";
    ASSERT_THAT(states(), Each(Dead));
  }
  // What may still reach it: a step or an idle sent as it fell, a blow of its replayed, a skill of its set
  // off, on the server and on each client.
  bot.Animator().SendAnimationToClient(UnitAnimator::kWalk);
  bot.Animator().SendAnimationToClient(UnitAnimator::kIdle);
  const std::string attack = bot.Skills().GetAutoAttackSkill()->SkillID();
  bot.View().Call("CastSkillCallback", To::Others, attack, 1, foe.View().Id());
  const auto setOff = [&](UnitInfo& copy) {
    copy.Hero()->SkillActivated.Raise(*copy.Skills().GetSkillById(attack));
    // The value is not used; Everywhere needs one to collect from each world.
    return true;
  };
  Everywhere(bot, setOff);
  StepSeconds(1);
  EXPECT_THAT(Everywhere(bot, isDown), Each(true));
  EXPECT_THAT(states(), Each(Dead));
}

// The player's hero strikes the bot's hero in the bot's lane before the view has come over to it (as just
// after a jump), and the blow is shown as a fall that the server never dealt: the copy may not stand there
// at no health, without its bar, while the hero fights on. Its true fall is shown, and stays.
TEST_F(Hero, ABlowShownAsAFallThatTheServerNeverDealtIsTakenBack) {
  UnitInfo& bot = Spawn("champion", {0, 0, 3}, 2);
  StartCombat();
  StepSeconds(1);
  // Puts the hero in the bot's lane by hand, on the server and on client 0, without a teleport.
  // Client 0 goes on watching its former lane until watchedLane is set below.
  hero.currentLane = 2;
  In(*clients[0], [&] { Copy(0, hero).currentLane = 2; });
  // Struck inside client 0's world alone, so the server's bot keeps its health while this copy
  // shows a fall.
  In(*clients[0], [&] { Strike(Copy(0, hero), Copy(0, bot), {.amount = 1e6f, .isDummy = true}); });
  StepSeconds(0.25);
  Presenter(0).watchedLane = 2;
  StepSeconds(1);
  const auto hp = [&] { return In(*clients[0], [&] { return Hp(Copy(0, bot)); }); };
  // Needed before the comparison: if the bot had truly died, both sides would be 0 and agree for
  // the wrong reason.
  ASSERT_GT(Hp(bot), 0);
  EXPECT_FLOAT_EQ(hp(), Hp(bot));

  // This time the server deals the blow, so taking back false falls must leave this one alone.
  Strike(hero, bot, kFatalHit);
  StepSeconds(1);
  const auto isDown = [](UnitInfo& copy) {
    return copy.isDead && copy.Animator().CurrentStateInfo().IsName(UnitAnimator::kDeath);
  };
  EXPECT_THAT(Everywhere(bot, isDown), Each(true));
  EXPECT_EQ(hp(), 0);
}

}  // namespace
}  // namespace vorrak
