// A hero's levels, and the skill upgrades that they earn.
#include "content/content_manager.h"
#include "content/player/player.h"
#include "core/log.h"
#include "engine/engine.h"
#include "skills/casters/skill.h"
#include "skills/casters/skills_container.h"
#include "units/hero/hero_ai.h"
#include "units/hero/heroic_unit_aura_control.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr float kStatRowPollSeconds = 0.5f;

// Clamps at both ends: in a table of 5 rows, level 7 reads row 4 and level -1 reads row 0. The
// table must have at least one row, which is why CurrentRow tests for an empty one first.
template <class Table>
auto AtLevel(const Table& table, int level) {
  return table[std::clamp<int>(level, 0, std::ssize(table) - 1)];
}

}  // namespace

// Fills the cache on the first call after the download. An empty result isn't remembered as final,
// so a later call tries again.
const std::vector<HeroicUnitUpgradeStats>& HeroicUnitController::StatChangesPerLevel() const {
  if (statChangesPerLevel.empty() && ContentManager::IsHeroJsonLoaded()) {
    statChangesPerLevel = ContentManager::LoadJSONStatsForHero(Unit().assetID);
  }
  return statChangesPerLevel;
}

// If the data is already loaded, this hero has no rows in it and waiting would not help. Otherwise
// the level noted during the download is applied again, now with its stats; a level below 0
// becomes 0.
Task HeroicUnitController::WaitForStatRows() {
  Log::Warning("No stat upgrades found for hero: {}", Unit().assetID);
  if (ContentManager::IsHeroJsonLoaded()) co_return;
  Log::Warning("Starting Co-routine to wait on hero stats...");
  while (!ContentManager::IsHeroJsonLoaded()) co_await Seconds(kStatRowPollSeconds);
  Log::Message("Hero stats now loaded. Setting initial level.");
  ProcessUnitLevelStatChanges(std::max(level, 0));
}

HeroicUnitUpgradeStats HeroicUnitController::CurrentRow() const {
  return statChangesPerLevel.empty() ? HeroicUnitUpgradeStats{} : AtLevel(statChangesPerLevel, level);
}

// The amount is a running total, not a difference, as OnTotalGoldAcquired compares it with all the
// gold earned. At the maximum it is 0, which any total would meet, so callers must test
// IsAtMaxLevel first.
int HeroicUnitController::GetGoldToNextLevel() const {
  return IsAtMaxLevel() ? 0 : AtLevel(ContentManager::Leveling().goldAmountsToLevel, level + 1);
}

std::int16_t HeroicUnitController::DeathBounty() const {
  return static_cast<std::int16_t>(AtLevel(ContentManager::Leveling().deathBountiesPerLevel, level));
}

// A dead hero catches up with the first gold after it returns.
void HeroicUnitController::OnTotalGoldAcquired(std::int16_t totalGold) {
  // One payment can earn several levels. At level 2, with totals of 300, 450 and 700 for levels 3,
  // 4 and 5, a total of 500 calls LevelUp twice and stops at level 4.
  if (heroAI->CurrentNodeId() == HeroState::Dead && level > 0) return;
  while (!IsAtMaxLevel() && GetGoldToNextLevel() <= totalGold) LevelUp();
}

void HeroicUnitController::LevelUp() {
  AddSkillPoints(1);
  if (!ProcessUnitLevelStatChanges(level + 1)) return;
  if (Player* owner = Owner()) owner->heroLevel = level;
  Log::Message("Upgrading {} on lane {} to level {}", Host().Name(), int{Unit().CreatorLaneID()}, level);
  // Sends the level reached rather than a step up; the receiver adds the skill point itself.
  View().Call("NotifyLevelUpgradeToClients", To::Others, level);
}

void HeroicUnitController::NotifyLevelUpgradeToClients(int newLevel) {
  ProcessUnitLevelStatChanges(newLevel);
  AddSkillPoints(1);
}

// While the rows are still being downloaded the level is only noted.
bool HeroicUnitController::ProcessUnitLevelStatChanges(int newLevel) {
  // Levels count from 0, so 5 rows allow levels 0 to 4 and a request for 5 is refused. Calling
  // StatChangesPerLevel here also fills the rows that CurrentRow reads further down.
  const auto rows = std::ssize(StatChangesPerLevel());
  if (newLevel >= rows && ContentManager::IsHeroJsonLoaded()) {
    level = maxHeroLevel;
    Log::Error(
        "We are trying to level {} past the max level. maxHeroLevel={} newLevel={} "
        "statChangesPerLevel.Length={} \nSetting hero level to max level to avoid infinite loop.",
        Unit().assetID, maxHeroLevel, newLevel, rows);
    return false;
  }
  level = newLevel;
  RefreshHeroLevelStatChanges(true);
  // Listeners get the level counted from 1: level 0 is announced as 1.
  HeroLevelChanged.Raise(Unit(), level + 1);
  return true;
}

// The share of health has to be read before the new row changes the maximum. Without a refresh, a
// hero at 300 of 600 whose maximum becomes 800 ends at 400. A dead hero gets the new stats but no
// health, so a level can't revive it.
void HeroicUnitController::RefreshHeroLevelStatChanges(bool refreshHealth) {
  UnitStats& stats = Unit().Stats();
  const bool isAlive = stats.CurrentHp() > 0;
  const float healthShare = stats.GetHealthRatio();
  stats.HeroicUnitStats = CurrentRow();
  if (isAlive && refreshHealth) {
    Unit().ResetHealth();
  } else if (isAlive) {
    stats.SetCurrentHp(healthShare * stats.RecalculateMaxHp());
  }
  if (const auto aura = Host().GetComponentInChildren<HeroicUnitAuraControl>())
    aura->ActivateGlyphForLevel(level);
}

void HeroicUnitController::AddSkillPoints(int points) {
  skillPointsAvailable += points;
  SkillPointsAvailableChange.Raise(skillPointsAvailable);
}

HeroicSkillSet& HeroicUnitController::SkillSet() {
  if (!skillSet) skillSet = Unit().Data().heroSkillSet;
  return *skillSet;
}

std::optional<LeveledSkill> HeroicUnitController::ManualSkillFromButtonId(int button) {
  const SkillTree* tree = SkillSet().GetManualSkillTree(button);
  return tree ? tree->CurrentActiveSkill() : std::nullopt;
}

std::optional<LeveledSkill> HeroicUnitController::GetAutoAttackSkill() {
  return SkillSet().GetAutoSkillTree().CurrentActiveSkill();
}

// Gives an empty name when the button has no tree, or its tree has no active skill.
std::string HeroicUnitController::GetSkillName(int button) {
  const std::optional<LeveledSkill> entry = ManualSkillFromButtonId(button);
  return entry && entry->skill ? entry->skill->SkillName().name : "";
}

// Only asks. Nothing changes here until the server answers through NotifySkillUpgradeToClients.
void HeroicUnitController::UpgradeHero(int slot) {
  View().Call("ReceivedUpgradeRequestFromClient", To::Server, slot);
}

void HeroicUnitController::ReceiveUpgradeRequest(int slot, const CallInfo& call) {
  if (IsOwner(call.sender)) ReceivedUpgradeRequestFromClient(slot);
}

// Checks points, next upgrade and level, but not who asks; ReceiveUpgradeRequest does that for
// players. The level compared counts from 0: a requiredLevel of 3 is met at the level that
// HeroLevelChanged announces as 4.
void HeroicUnitController::ReceivedUpgradeRequestFromClient(int slot) {
  const SkillTree* tree = SkillSet().GetManualSkillTree(slot);
  const std::optional<LeveledSkill> next = tree ? tree->PeekNextUpgrade() : std::nullopt;
  if (skillPointsAvailable < 1 || !next || level < next->requiredLevel) return;
  // First, as a bot may ask for more from inside the spending.
  View().Call("NotifySkillUpgradeToClients", To::Others, slot);
  SpendSkillPoint(slot);
}

void HeroicUnitController::NotifySkillUpgradeToClients(int slot) {
  SpendSkillPoint(slot);
  UpgradeConfirmed.Raise(slot);
  SkillUpgraded.Raise(slot);
}

// Shared by the server and the clients. The tree is upgraded before the count drops, so a listener
// to SkillPointsAvailableChange already finds the new skill.
void HeroicUnitController::SpendSkillPoint(int slot) {
  if (SkillTree* tree = SkillSet().GetManualSkillTree(slot)) UpgradeSkill(*tree);
  AddSkillPoints(-1);
}

void HeroicUnitController::UpgradeSkill(SkillTree& tree) {
  // Must be read before TryUpgradeSkill moves the tree on, as it decides between replacing a skill
  // and adding a first one.
  const std::optional<LeveledSkill> previous = tree.CurrentActiveSkill();
  const std::optional<LeveledSkill> next = tree.TryUpgradeSkill();
  if (!next) return;
  if (!next->skill)
    return Log::Error("SKILL IS NULL {} - {} - {}", tree.Level(), tree.name, tree.skillTreeID);

  if (previous && previous->skill) {
    Unit().Skills().ReplaceSkill(*previous->skill, next->skill);
  } else {
    Unit().Skills().AddSkill(next->skill);
  }
  Log::Message("Upgraded hero skill to '{}'", next->skill->SkillID());
}

}  // namespace vorrak
