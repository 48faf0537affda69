/*
 * Decides, move by move, what a scripted player does with its gold, hero and cards. Start fills
 * the card queue and launches Play, a routine that wakes at a fixed interval until the player is
 * cut off or finished. In a build phase it spends gold as far as the pace allows; with `fights`
 * set it also spends skill points, and in combat it teleports, fights or plays a card. Decisions
 * rest on the player's copy of the match and go out through its requests, the hero's controller or
 * the card handler.
 */
#include "tools/scripted_player/sensible_strategy.h"

#include "content/content_manager.h"
#include "content/stores/card_skill_data_store.h"
#include "engine/engine.h"
#include "match/lanes/lane.h"
#include "match/lanes/lane_sides.h"
#include "match/protocol/match_network_operations_fascade.h"
#include "skills/cards/card_group.h"
#include "skills/cards/card_skill.h"
#include "skills/cards/card_skills_client_handler.h"
#include "skills/casters/skills_container.h"
#include "skills/casters/unit_skill_container.h"
#include "tools/scripted_player/scripted_player.h"
#include "units/hero/hero_ai.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/lanes/lane_utility.h"
#include "units/lanes/teleport_point_references.h"
#include "units/match_context.h"
#include "units/movement/unit_teleporter.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// Long enough for the answer to the last request to have come.
constexpr float kSecondsBetweenMoves = 0.6f;
// Until it has this many guardians, and so many more for each wave, it builds rather than upgrades.
constexpr int kGuardiansAtFirst = 5;
// Wave 3 gives 5 + 1 * 3 = 8: with 7 guardians ordered it still wants another, with 8 it turns to
// upgrades.
constexpr int kGuardiansPerWave = 1;
// The hero waits among the guardians for the wave to come this near.
constexpr float kEngageDistance = 12;
// A person's pace, in seconds: looking over the grid as a build phase opens, and then picking a card, a cell
// and Place, or a guardian and Upgrade.
constexpr double kSecondsToLookOver = 3;
constexpr double kSecondsForEachOrder = 4;
// One who looks again before each order: a look and then a card, a cell and Place, or a guardian and Upgrade.
constexpr double kSecondsForEachLookAndOrder = 8;

bool HasAttackers(LaneId lane) {
  return LaneUtility::HowManyVoidLeftOnLane(lane, false) > 0;
}

}  // namespace

void SensibleStrategy::Start() {
  const PlayerLoadoutData::Ids& deck = player.Orders().loadout.Cards();
  readyCards.assign(deck.begin(), deck.end());
  // An available card arrives by its own id and is queued under its group's id, which is what
  // PlayCard looks up. It joins at the back, so cards take turns.
  GetComponent<CardSkillsClientHandler>()->CardAvailable.Add(
      *this, [this](const std::string& card, int) { readyCards.emplace_back(CardGroup::GroupOf(card)); });
  StartRoutine(Play());
}

Task SensibleStrategy::Play() {
  MatchContext& match = MatchContext::Current();
  while (true) {
    co_await Seconds(kSecondsBetweenMoves);
    if (player.isCutOff || player.stage == ScriptedPlayer::Stage::Finished) co_return;
    // Remembers the last phase other than Build, by which IsReadyToBuild recognizes a newly opened
    // build phase.
    if (match.phase != MatchPhase::Build) lastPhase = match.phase;
    // The phase is tested first because IsReadyToBuild has side effects: it marks the phase as
    // seen and may use up the turn to order.
    if (match.phase == MatchPhase::Build && IsReadyToBuild()) SpendGold();
    if (!fights || !player.Hero()) continue;
    LearnSkill();
    const bool isFighting =
        match.phase == MatchPhase::Combat && player.Hero()->StateMachine().CurrentNodeId() != HeroState::Idle;
    // A teleport takes up the whole move; fighting and cards wait for the next one.
    if (!isFighting || GoWhereNeeded()) continue;
    Fight();
    PlayCard();
  }
}

bool SensibleStrategy::IsReadyToBuild() {
  const double now = Time::Now();
  // Sets lastPhase to Build and keeps what it was, so `previous` differs from Build only on the
  // first call in each build phase that Play has told apart from the one before.
  const MatchPhase previous = std::exchange(lastPhase, MatchPhase::Build);
  switch (pace) {
    case Pace::Quick:
      return true;
    case Pace::Unhurried:
      if (previous != MatchPhase::Build) buildPhaseOpened = now;
      // A phase first seen at 100 allows an order from 103 on, and after one at 103 the next from
      // 107 on. The time counts as used even when the gold does not suffice for anything.
      if (now < buildPhaseOpened + kSecondsToLookOver || now < lastBuilt + kSecondsForEachOrder) return false;
      lastBuilt = now;
      return true;
    case Pace::Deliberate:
      // The hero's placement takes the first look of the match.
      if (previous == MatchPhase::Undefined) {
        // Two spans of eight seconds, one for the hero and one for the first guardian. If the
        // phase opens at 20 and this runs at 15, the first order is due at 36; counting from the
        // later of both times keeps the intro out of it.
        nextOrder = std::max(now, player.firstBuildPhaseOpens) + 2 * kSecondsForEachLookAndOrder;
      } else if (previous != MatchPhase::Build) {
        nextOrder = now + kSecondsForEachLookAndOrder;
      }
      if (now < nextOrder) return false;
      nextOrder = now + kSecondsForEachLookAndOrder;
      return true;
  }
  return true;
}

bool SensibleStrategy::WantsAnotherGuardian(int guardians, int wave) {
  return guardians < kGuardiansAtFirst + kGuardiansPerWave * wave;
}

// While it wants more guardians, a found but unaffordable one also ends the move, so that gold is
// saved rather than spent on upgrades. Past that number, or with no room left, upgrades come
// first, and building is tried again only if no guardian can be upgraded.
void SensibleStrategy::SpendGold() {
  if (WantsAnotherGuardian(guardiansOrdered, MatchContext::Current().wave) && BuildNext()) return;
  if (!UpgradeCheapest()) BuildNext();
}

bool SensibleStrategy::BuildNext() {
  const PlayerLoadoutData::Ids& choices = player.Orders().loadout.Guardians();
  for (std::size_t skipped = 0; skipped < choices.size(); ++skipped) {
    // Starts one choice further with each order, which keeps the mix even: with 3 choices and 4
    // ordered it begins at index 1. Choices that find no spot are passed over, and an empty list
    // never reaches the modulo.
    const std::string& id = choices[(guardiansOrdered + skipped) % choices.size()];
    const UnitData& guardian = *ContentManager::GetUnitDataByAssetID(id);
    // Reserves on a copy, so a guardian that cannot be paid for yet leaves no mark on the real
    // grid.
    BuildGrid planned = grid;
    const std::optional<Vec3> spot = planned.Reserve(guardian);
    if (!spot) continue;
    if (guardian.goldCost > player.Record().CurrentGoldAcquired()) return true;

    grid = planned;
    // Counted as the order goes out, not when the server confirms it, so the next move already
    // plans with it.
    ++guardiansOrdered;
    player.Requests().InstantiateGuardian(id, player.InOwnLane(*spot),
                                          LaneUtility::Get(player.OwnLane())->LaneObj->Rotation(), false);
    return true;
  }
  return false;
}

bool SensibleStrategy::UpgradeCheapest() {
  Handle<UnitInfo> cheapest;
  int lowestCost = 0;
  for (const Handle<UnitInfo>& unit :
       LaneUtility::Get(player.OwnLane())->GetUnitsOfFaction(UnitFaction::Defender, false)) {
    const ContentManager::Units upgrades = ContentManager::GetGuardianUpgrades(unit->Data());
    // Leaves out units without an upgrade. Only a strictly lower price replaces the choice, so the
    // first of equally cheap units stays; lowestCost means nothing until `cheapest` is set.
    if (upgrades.empty() || !upgrades.front() || (cheapest && upgrades.front()->goldCost >= lowestCost))
      continue;
    cheapest = unit;
    lowestCost = upgrades.front()->goldCost;
  }
  if (cheapest && lowestCost <= player.Record().CurrentGoldAcquired()) {
    player.Requests().RegisterMatchUnitUpgraded(*cheapest);
  }
  // True even when the gold fell short, which makes SpendGold save for this upgrade instead of
  // building.
  return static_cast<bool>(cheapest);
}

void SensibleStrategy::LearnSkill() {
  HeroicUnitController& hero = *player.Hero();
  if (hero.SkillPointsAvailable() < 1) return;
  HeroicSkillSet& skills = hero.SkillSet();
  // Spends one point per move on the tree that is behind: levels 2 and 1 give index 1, while equal
  // levels give index 0.
  hero.UpgradeHero(skills.GetManualSkillTree1().Level() > skills.GetManualSkillTree2().Level() ? 1 : 0);
}

// Returns true only if it has sent the hero off. A hero stays while its present lane has
// attackers, or while either its teleporter or its state forbids the jump.
bool SensibleStrategy::GoWhereNeeded() {
  const HeroicUnitController& hero = *player.Hero();
  const UnitInfo& unit = hero.Unit();
  if (HasAttackers(unit.currentLane) || !unit.Teleporter().CanTeleport() ||
      !hero.StateMachine().CanTeleport()) {
    return false;
  }
  for (const LaneId lane : LaneUtility::GetTeamLanes(player.OwnLane())) {
    if (!HasAttackers(lane)) continue;
    // Comes before the teleport, while currentLane still names the lane being left.
    player.Requests().SetUnitSendRateForLane(unit.currentLane, kUnitSendRateForUnobservedLane);
    player.Requests().SetUnitSendRateForLane(lane, kUnitSendRateForObservedLane);
    unit.Teleporter().GoToLaneAndPoint(lane, TeleportPointReferences::ArrivalPoint(lane, player.OwnLane()));
    return true;
  }
  return false;
}

void SensibleStrategy::Fight() {
  HeroicUnitController& hero = *player.Hero();
  UnitInfo& unit = hero.Unit();
  const Handle<UnitInfo> enemy = GetNearestUnit(UnitFaction::Attacker, unit.currentLane, unit.Position());
  if (!enemy || unit.Stats().CurrentHp() <= 0) return;
  const float distance = glm::distance(unit.Position(), enemy->Position());

  // Button 0 has priority over button 1, and the first skill that is learnt, off cooldown and in
  // range ends the move. Instant skills are cast on the hero's own unit, the others at the enemy's
  // position.
  for (const int button : {0, 1}) {
    const std::optional<LeveledSkill> learnt = hero.ManualSkillFromButtonId(button);
    const Handle<UnitSkillContainer> skill =
        learnt ? unit.Skills().GetSkillById(learnt->skill->SkillID()) : nullptr;
    if (!skill || skill->IsInCooldown() || !skill->IsWithinAttackRange(enemy)) continue;
    if (skill->SkillConfig().MainTargeting.TargetingType.typeSelected == TargetingType::Instant) {
      return hero.ActivateSkill(*skill, unit);
    }
    return hero.ActivateSkill(*skill, enemy->Position());
  }
  const bool isWaveEngaged =
      distance < kEngageDistance || GetLowestHealthUnit(UnitFaction::Attacker, unit.currentLane);
  // Only a hero standing idle in combat is sent, so one already busy is not given a new order at
  // every move.
  if (isWaveEngaged && hero.StateMachine().CurrentNodeId() == HeroState::CombatIdle)
    hero.MoveHeroToTarget(*enemy);
}

// Cards without a target are passed over but keep their place. With A lacking a target and B
// costing 3 charges when 2 are there, nothing is played, even if C behind them would be
// affordable.
void SensibleStrategy::PlayCard() {
  const LaneId lane = player.Hero()->Unit().currentLane;
  for (auto group = readyCards.begin(); group != readyCards.end(); ++group) {
    const std::shared_ptr<CardSkill> card =
        CardSkillDataStore::Instance()->GetCardByGroupIDAndLevel(*group, 0);
    const Handle<UnitInfo> target = ChooseCardTarget(*card, lane, player.OwnLane());
    if (!target) continue;
    // It saves up for the card whose turn it is.
    if (card->Configuration.PlasmaCharges > player.Record().ChargesAvailable()) return;
    // Taken out before it is played, as `group` would no longer be valid if playing it added to
    // the queue; `card` holds the data on its own.
    readyCards.erase(group);
    return GetComponent<CardSkillsClientHandler>()->ExecuteCard(lane, card->id, 0, target->Position(),
                                                                player.OwnLane());
  }
}

}  // namespace vorrak
