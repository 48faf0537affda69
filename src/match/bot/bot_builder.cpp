/*
 * Decides how a bot spends its gold on its lane, and carries the decision out.
 * UpdateDefensesWithRatings compares the lane with the current wave, and if it falls short, walks
 * a ranked list of builds and upgrades until one succeeds. Each success goes through the
 * GuardianEconomy and ends with the bot's mod on the resulting unit. Building also uses up points
 * of the construction square, which unitPositions remembers for as long as the builder lives.
 */
#include "match/bot/bot_builder.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "content/content_manager.h"
#include "content/player/player.h"
#include "content/stores/unit_prefab_store.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "match/flow/guardian_economy.h"
#include "match/flow/server_game_logic.h"
#include "match/lanes/enemy_wave_spawner.h"
#include "match/lanes/lane.h"
#include "skills/casters/skill.h"
#include "skills/effects/unit_mod.h"
#include "units/lanes/lane_utility.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

// The construction square: its centre in the lane's own space, its side, and the points along a side.
constexpr Vec3 kSquareCenter{0, 0, -31.01087f};
constexpr float kSquareSide = 13;
constexpr int kPointsPerSide = 5;
constexpr float kLongestMeleeRange = 3;

// With the bastion, the hero, summons and the fallen. From here on a bot only upgrades.
constexpr int kMostDefenders = 10;
// An action is dropped when it costs more than this many times the gold at hand, or is less efficient than
// this share of the average.
constexpr int kSavingHorizon = 2;
constexpr float kEfficiencyCutoff = 0.6f;

struct Strength {
  void Add(const UnitInfo& unit) {
    survival += unit.Data().GetSurvivalRating();
    offense += unit.GetOffenseRating();
  }

  float survival = 0;
  float offense = 0;
};

// Only the first skill counts. A unit without skills, or with a range of exactly 3, is treated as
// melee.
bool IsRanged(const UnitInfo& unit) {
  const auto& skills = unit.GetSkillData();
  return !skills.empty() && skills.front() &&
         skills.front()->Configuration.MainTargeting.Range > kLongestMeleeRange;
}

std::string Listing(const BotBuilder::Actions& actions) {
  std::string text;
  for (const DefensiveAction& action : actions) text += action.ToString() + "\n";
  return text;
}

// Takes the matching actions out of the list, and gives them.
template <class Condition>
BotBuilder::Actions Extract(BotBuilder::Actions& actions, Condition condition) {
  BotBuilder::Actions taken;
  std::ranges::copy_if(actions, std::back_inserter(taken), condition);
  std::erase_if(actions, condition);
  return taken;
}

}  // namespace

std::optional<int> OtherSidesSpendingForEachLane(ServerGameLogic& logic, const Player& player,
                                                 const std::function<int(const Player&)>& spentBy) {
  bool hasPeople = false;
  int rivals = 0;
  int spent = 0;
  for (LaneId lane = 0; lane < logic.NumTotalParticipants(); ++lane) {
    const Player* rival = logic.GetPlayer(lane);
    if (!rival || rival->TeamID() == player.TeamID()) continue;
    hasPeople |= !rival->IsBot();
    ++rivals;
    spent += spentBy(*rival);
  }
  // Also guards the division: once a person has been seen, there is at least one rival. Two rivals
  // who spent 300 and 500 give 400, and fractions are cut off.
  if (!hasPeople) return std::nullopt;
  return spent / rivals;
}

std::string DefensiveAction::ToString() const {
  return fmt::format("{} - {} - {} ({})", action == Kind::Build ? "Build" : "Upgrade", target, cost,
                     FloatText(efficiency));
}

BotBuilder::BotBuilder(Player& player, GuardianEconomy& economy, ServerGameLogic& logic, const Temper& temper)
    : player(player),
      economy(economy),
      logic(logic),
      timeToLiveMargin(temper.timeToLiveMargin),
      samenessPower(temper.samenessPower),
      leadOverPeople(temper.leadOverPeople),
      lane(LaneUtility::Get(player.LaneID())),
      modForUnits(Assets::Load<UnitMod>(temper.guardianMod)) {
  for (const std::string& id : player.LoadoutData.Guardians()) {
    // Ids for which the store has no unit are left out, so the list can be shorter than the
    // loadout.
    if (const Handle<UnitInfo> original = UnitPrefabStore::Instance()->GetUnitByAssetID(id))
      guardians.push_back(original);
  }
}

std::optional<DefensiveAction> BotBuilder::UpdateDefensesWithRatings() {
  // An empty lane facing a wave gives minus infinity, so the bot builds. If the difference is not
  // a number, as with neither defenders nor enemies, the comparison is false and nothing is built.
  if (CalculateTTLDifference() <= 0) {
    for (const DefensiveAction& action : BuildDefensiveActionsList()) {
      // The list may hold actions costing more than the gold at hand. Those fail in
      // ExecuteDefensiveAction, and the next best one gets its turn.
      if (!WouldOutspendThePeople(action.cost) && ExecuteDefensiveAction(action)) return action;
    }
  }
  return std::nullopt;
}

bool BotBuilder::WouldOutspendThePeople(int cost) {
  if (!leadOverPeople) return false;
  const std::optional<int> theirs = OtherSidesSpendingForEachLane(
      logic, player, [](const Player& rival) { return rival.TotalGoldSpent(); });
  // With a lead of 0, 350 spent and 400 on the other side, a cost of 50 is still allowed, while 60
  // is held back.
  return theirs && player.TotalGoldSpent() + cost > *theirs + *leadOverPeople;
}

float BotBuilder::CalculateTTLDifference() const {
  Strength wave;
  for (const auto& enemy : logic.WaveSpawner().GetListOfVoidEnemiesInWave(logic.CurrentWaveNumber()))
    wave.Add(*enemy);
  Strength defenders;
  for (const auto& unit : lane->GetUnitsOfFaction(UnitFaction::Defender, false)) defenders.Add(*unit);
  // Each side's survival over the other's offense is the time it lasts. Defenders with survival
  // 600 against offense 20 last 30, and a wave with 400 against 10 lasts 40. A margin of -12 makes
  // that 30 - 28 = 2, so the bot is content; a margin of 0 would give -10 and make it build.
  return defenders.survival / wave.offense - (wave.survival / defenders.offense + timeToLiveMargin);
}

BotBuilder::Actions BotBuilder::ListEveryAction() const {
  Actions actions;
  std::map<std::string, int> unitsOfLine;
  const Lane::Units defenders = lane->GetUnitsOfFaction(UnitFaction::Defender, false);
  for (const Handle<UnitInfo>& unit : defenders) {
    const UnitData& data = unit->Data();
    // Counted for every defender, even one without an upgrade, because the build ratings below
    // need the full count of each line.
    ++unitsOfLine[data.GetUnitLineRoot()];
    if (data.upgrades.empty() || data.upgrades.front().empty()) continue;
    if (const auto next = ContentManager::GetUnitDataByAssetID(data.upgrades.front())) {
      actions.push_back({DefensiveAction::Kind::Upgrade, unit->assetID,
                         next->UnitRating() / static_cast<float>(next->goldCost), next->goldCost});
    }
  }
  if (defenders.size() >= kMostDefenders) return actions;

  for (const Handle<UnitInfo>& original : guardians) {
    const UnitData& data = original->Data();
    // Rising, so that the bot spreads its gold over its lines.
    const auto sameness =
        std::pow(static_cast<float>(unitsOfLine[data.GetUnitLineRoot()]), static_cast<float>(samenessPower));
    // With a samenessPower of 3 and two guardians of the line standing, a unit rated 900 for 100
    // gold scores 9 - 8 = 1. A third one standing would take off 27 and leave -18.
    actions.push_back({DefensiveAction::Kind::Build, original->assetID,
                       data.UnitRating() / static_cast<float>(data.goldCost) - sameness, data.goldCost});
  }
  return actions;
}

BotBuilder::Actions BotBuilder::BuildDefensiveActionsList() const {
  Actions actions = ListEveryAction();
  const int gold = player.CurrentGoldAcquired();
  // These go before the average is taken, so that actions far out of reach do not raise the
  // cutoff. Those up to twice the gold stay and do raise it, which is how the bot comes to save.
  // With 100 gold, an action of efficiency 2 for 150 and one of 0.5 for 80 average 1.25. The
  // cutoff of 0.75 drops the cheap one, and the bot waits for the other.
  const Actions tooDear =
      Extract(actions, [&](const auto& action) { return action.cost > kSavingHorizon * gold; });

  // Taken before the weak actions are extracted, as the log reports how many the average was made
  // of.
  const std::size_t considered = actions.size();
  float sum = 0;
  for (const DefensiveAction& action : actions) sum += action.efficiency;
  const float average = sum / static_cast<float>(considered);
  const float cutoff = kEfficiencyCutoff * average;
  const Actions tooWeak = Extract(actions, [&](const auto& action) { return action.efficiency < cutoff; });
  // Stable, so that among equals the upgrades, which are listed first, come before the builds.
  std::ranges::stable_sort(actions, std::greater(), &DefensiveAction::efficiency);

  // Decides only whether to log. The list is returned even if nothing on it can be paid for yet.
  if (std::ranges::any_of(actions, [&](const auto& action) { return action.cost <= gold; })) {
    Log::Message(
        "--Lane {}--{}'s present forces against wave {}: {}\nPossible Actions with {}g are:\n{}\n"
        "\n--- Average Efficiency - {} in {} actions. Cuttoff at {}. Actions Removed:\n{}\n"
        "\n---Actions removed from all calculations due to excessively high cost:\n{}",
        player.LaneID(), player.accountName, logic.CurrentWaveNumber(), FloatText(CalculateTTLDifference()),
        gold, Listing(actions), FloatText(average), considered, FloatText(cutoff), Listing(tooWeak),
        Listing(tooDear));
  }
  return actions;
}

bool BotBuilder::ExecuteDefensiveAction(const DefensiveAction& action) {
  if (player.CurrentGoldAcquired() < action.cost) return false;
  // A build target can be dereferenced because it was copied from a template which the constructor
  // got from this same store.
  const Handle<UnitInfo> unit = action.action == DefensiveAction::Kind::Build
                                    ? Place(*UnitPrefabStore::Instance()->GetUnitByAssetID(action.target))
                                    : Upgrade(action.target);
  if (unit) unit->Stats().ApplyMod(modForUnits);
  return static_cast<bool>(unit);
}

Handle<UnitInfo> BotBuilder::Upgrade(const std::string& assetID) {
  for (const Handle<UnitInfo>& unit : lane->GetUnits()) {
    if (!unit || unit->assetID != assetID) continue;
    // Several guardians can share an asset id. If the economy turns one down, the next with that
    // id is tried.
    if (const Handle<UnitInfo> upgraded = economy.RegisterMatchUnitUpgraded(player, *unit)) return upgraded;
  }
  return {};
}

Handle<UnitInfo> BotBuilder::Place(const UnitInfo& original) {
  // The point is marked as used before the economy is asked, so a refused guardian does not get
  // the same point on the next try.
  const std::optional<Vec3> point = DetermineBuildPoint(original);
  if (!point) return {};
  return economy.InstantiateGuardian(player, original.Host().Name(), *point, lane->LaneObj->Rotation());
}

std::optional<Vec3> BotBuilder::DetermineBuildPoint(const UnitInfo& original) {
  Log::Message("Lane {} determining Build Point for {}", player.LaneID(), original.assetID);
  constexpr float kSpacing = kSquareSide / kPointsPerSide;
  // Mirrors the layout along z for TeamB, both the centre of the square and the side which counts
  // as its front.
  const float towardsRift = player.TeamID() == TEAM_ID::TeamB ? -1 : 1;
  const Vec3 center = lane->LaneObj->Position() + kSquareCenter * towardsRift;
  // Melee units fill the square from the front, and ranged ones from the back.
  const float firstSide = IsRanged(original) ? -towardsRift : towardsRift;
  // The points are 13 / 5 = 2.6 apart, so a unit with a gridSize of 2 needs a radius of 5.2
  // without units.
  const float clearance = kSpacing * static_cast<float>(original.Data().gridSize);

  for (int row = 0; row < kPointsPerSide; ++row) {
    for (int column = 0; column < kPointsPerSide; ++column) {
      // Columns run from -6.5 to 3.9 in x. Rows start 6.5 from the centre on the unit's first side
      // and end 3.9 beyond it on the other, so melee and ranged units share four rows and each
      // have one of their own.
      const Vec3 point = center + Vec3(kSpacing * static_cast<float>(column) - kSquareSide / 2, 0,
                                       firstSide * (kSquareSide / 2 - kSpacing * static_cast<float>(row)));
      // Compared approximately, since a shared row is reached from opposite sides by different
      // float arithmetic.
      const bool isUsed =
          std::ranges::any_of(unitPositions, [&](Vec3 used) { return Approximately(used, point); });
      // A point that is merely blocked is not recorded, so it can be handed out later once the
      // units near it are gone.
      if (isUsed || !Physics::OverlapSphere(point, clearance, Layers::Mask("Unit")).empty()) continue;
      return unitPositions.emplace_back(point);
    }
  }
  Log::Warning("No build point found by lane {} for {}", player.LaneID(), original.assetID);
  return std::nullopt;
}

}  // namespace vorrak
