/*
 * Turns the state of the lanes into orders for a bot's hero. Lanes are compared by the hit points
 * of friends against enemies, and TeleportHero or RecallHero acts on a choice of lane. Within a
 * lane, AttemptToGetTarget starts fights and HeroCommands casts skills, both preferring the enemy
 * with the lowest health. Two events subscribed to in the constructor feed the rest: attacks on
 * the hero delay its teleports, and new skill points are spent as they arrive.
 */
#include "match/bot/bot_hero_pilot.h"

#include "content/player/player.h"
#include "engine/engine.h"
#include "match/lanes/lane.h"
#include "match/lanes/lane_sides.h"
#include "skills/casters/skills_container.h"
#include "skills/casters/unit_skill_container.h"
#include "skills/effects/unit_mod.h"
#include "units/hero/hero_ai.h"
#include "units/hero/hero_server.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/lanes/teleport_point_references.h"
#include "units/movement/unit_teleporter.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr float kMostAgressiveness = 0.1f;
// The hero does not flee from a fight.
constexpr double kQuietSecondsBeforeTeleport = 3;

}  // namespace

BotHeroPilot::BotHeroPilot(const Player& player, HeroicUnitController& hero)
    : player(player), hero(hero), agressiveness(Random::Shared().Range(0.0f, kMostAgressiveness)) {
  hero.SkillPointsAvailableChange.Add(*this, &BotHeroPilot::OnSkillPointsAvailableChange);
  hero.Unit().AttackedByOtherUnit.Add(*this, [this] { lastAttackedTime = Time::Now(); });
}

LaneId BotHeroPilot::CurrentLane() const {
  return hero->Unit().currentLane;
}

void BotHeroPilot::AttemptToGetTarget() {
  if (hero->Unit().Stats().CurrentHp() <= 0 || MatchContext::Current().phase == MatchPhase::Build) return;
  // A hero in any other state is left to what it is doing.
  if (hero->StateMachine().CurrentNodeId() != HeroState::CombatIdle) return;
  if (const Handle<UnitInfo> target = GetLowestHealthHeroEnemy())
    hero->GetComponent<HeroServer>()->EngageTarget(*target);
}

Handle<UnitInfo> BotHeroPilot::GetLowestHealthHeroEnemy() const {
  return GetLowestHealthUnit(EnemiesIn(CurrentLane(), player.LaneID()), CurrentLane());
}

LaneId BotHeroPilot::DetermineWhatLaneNeedsAttention() const {
  const LaneId home = player.LaneID();
  LaneId chosen = kNoLane;
  float weakest = kInfinity;
  bool isHomeOpen = false;
  std::string report;
  for (const LaneId lane : LaneUtility::RegisteredLanes()) {
    if (LaneUtility::IsLaneLocked(lane, home)) continue;
    // Lower means more in need. With an agressiveness of 0.05, a home standing of 2 counts as 0.1
    // and beats another lane's 0.5. As the factor is at most 0.1, another lane must be about ten
    // times worse off than home to draw the hero away.
    const float standing = StandingIn(lane) * (lane == home ? agressiveness : 1);
    isHomeOpen |= lane == home;
    report += fmt::format("{}({}) assigns a value of {} to intervening in lane {}({})\n", home,
                          player.TeamID(), FloatText(standing), lane, LaneUtility::GetTeamForLane(lane));
    // A tie goes to home, whichever lane is seen first. That also makes home the choice when no
    // open lane has enemies, as its infinite standing equals the starting value. A standing that
    // is not a number fails both comparisons, so an empty lane is passed over.
    if (standing < weakest || (standing == weakest && lane == home)) {
      weakest = standing;
      chosen = lane;
    }
  }
  if (chosen != home && isHomeOpen) {
    LogInfo("{}Lane {} chosen. (Agressiveness: {})", report, chosen, FloatText(agressiveness));
  }
  return chosen;
}

// The hit points of the hero's friends over those of their enemies: infinite without enemies, and not a
// number without either.
float BotHeroPilot::StandingIn(LaneId lane) const {
  const UnitFaction friendly = FriendsIn(lane, player.LaneID());
  float friends = 0;
  float enemies = 0;
  for (const Handle<UnitInfo>& unit : LaneUtility::Get(lane)->GetAliveUnits()) {
    // The hero itself is left out, so that its own hit points do not make the lane it stands in
    // look less in need.
    if (unit->IsZuvodiv() || unit == &hero->Unit()) continue;
    (unit->faction == friendly ? friends : enemies) += unit->Stats().CurrentHp();
  }
  // Friends with 500 hit points against enemies with 1000 give 0.5.
  return friends / enemies;
}

bool BotHeroPilot::TeleportHero(LaneId laneToGoTo) {
  const UnitInfo& unit = hero->Unit();
  // A hero attacked at second 100 is free again from 103 on, unless it is stunned or rooted. Each
  // further attack starts the wait anew.
  const bool isFree = !unit.Mods().HasStatusEffect(UnitStatusEffects::Stun | UnitStatusEffects::Root) &&
                      Time::Now() >= lastAttackedTime + kQuietSecondsBeforeTeleport;
  if (!isFree || !unit.Teleporter().CanTeleport() || !hero->StateMachine().CanTeleport()) return false;
  if (laneToGoTo == unit.currentLane) return false;

  if (laneToGoTo != player.LaneID())
    LogInfo("Hero from lane {} teleporting to lane {}.", player.LaneID(), laneToGoTo);
  unit.Teleporter().TeleportRequestFromClient(
      laneToGoTo, TeleportPointReferences::ArrivalPoint(laneToGoTo, player.LaneID()));
  return true;
}

void BotHeroPilot::RecallHero() {
  if (CurrentLane() == player.LaneID()) return;
  // TeleportHero can turn this down, for instance just after an attack. The hero then stays away
  // until a later call.
  TeleportHero(player.LaneID());
  LogInfo("Lane {} determined no lanes need attention and his hero's not home; recalling him.",
          player.LaneID());
}

bool BotHeroPilot::HeroCommands() {
  // Button 0 has priority. Button 1 gets its turn when the first skill is not learnt, is cooling
  // down or has no target in range.
  for (const int button : {0, 1}) {
    const std::optional<LeveledSkill> learnt = hero->ManualSkillFromButtonId(button);
    if (!learnt || !learnt->skill) continue;
    const Handle<UnitSkillContainer> skill = hero->Unit().Skills().GetSkillById(learnt->skill->SkillID());
    if (!skill || skill->IsInCooldown()) continue;

    const TargetingType aim = skill->SkillConfig().MainTargeting.TargetingType.typeSelected;
    if (aim == TargetingType::Automatic) {
      LogWarning("Tried to call Automatic Skill?");
      // Ends the turn although nothing was cast.
      return true;
    }
    if (aim == TargetingType::Instant) {
      // An instant skill needs no enemy and is cast on the hero itself.
      hero->ActivateSkill(*skill, hero->Unit());
      return true;
    }
    const Handle<UnitInfo> weakest = GetLowestHealthHeroEnemy();
    // Without an enemy the search stops here, and a remaining button is not looked at.
    if (!weakest) return false;
    const LaneId lane = player.CurrentHeroLane;
    // The nearest enemy is tried only if the weakest is out of range.
    if (CastIfInRange(*skill, weakest) ||
        CastIfInRange(*skill, GetNearestUnit(EnemiesIn(lane, player.LaneID()), lane, hero->Position()))) {
      return true;
    }
  }
  return false;
}

bool BotHeroPilot::CastIfInRange(UnitSkillContainer& skill, const Handle<UnitInfo>& target) {
  // A missing target counts as out of range, so callers can pass a search result on unchecked. A
  // target at exactly the skill's range can be hit.
  if (!target ||
      glm::distance(hero->Position(), target->Position()) > skill.SkillConfig().MainTargeting.Range) {
    return false;
  }
  hero->ActivateSkill(skill, target->Position());
  return true;
}

void BotHeroPilot::OnSkillPointsAvailableChange(int skillPointsAvailable) {
  // The lowest bit of the level picks the button, so the skills are learnt in turn: level 4 asks
  // for button 0 and level 5 for button 1.
  if (skillPointsAvailable > 0) hero->ReceivedUpgradeRequestFromClient(hero->Level() & 1);
}

}  // namespace vorrak
