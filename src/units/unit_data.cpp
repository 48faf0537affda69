/*
 * Describes a kind of unit to the type system and derives figures from its data. Ratings add up
 * what SkillRatingCalculator makes of each skill, with survival worked out from the unit's own
 * stats. Questions about the upgrade line go through LineRoot(), which follows the downgrade ids
 * through UnitDataStore. Nothing derived is cached, so results follow the current wave and data.
 */
#include "units/unit_data.h"

#include <cmath>
#include <set>

#include "content/stores/unit_data_store.h"
#include "content/stores/unit_prefab_store.h"
#include "engine/engine.h"
#include "skills/actions/skill_rating_calculator.h"
#include "skills/casters/skill.h"
#include "units/match_context.h"

namespace vorrak {
namespace {

float Rate(const Skill& skill, RatingType type) {
  const SkillRatingCalculator calculator(skill);
  switch (type) {
    case RatingType::Offense:
      return calculator.GetOffenseRating();
    case RatingType::Melee:
      return calculator.GetMeleeRating();
    case RatingType::MidRanged:
      return calculator.GetMidRangedRating();
    case RatingType::FarRanged:
      return calculator.GetFarRangedRating();
    case RatingType::Healing:
      return calculator.GetHealingRating();
  }
  return 0;
}

}  // namespace

VORRAK_TYPE(UnitData);

void GuardianSkillAttribute::Describe(Type<GuardianSkillAttribute>& type) {
  type.Field("type", &GuardianSkillAttribute::type)
      .Field("displayName", &GuardianSkillAttribute::displayName)
      .Field("value", &GuardianSkillAttribute::value);
}

void GuardianSkillData::Describe(Type<GuardianSkillData>& type) {
  type.Field("skillName", &GuardianSkillData::skillName)
      .Field("description", &GuardianSkillData::description)
      .Field("guardianSkillAttributes", &GuardianSkillData::guardianSkillAttributes);
}

// `untranslatedRole` has no entry here, so this description doesn't cover it and it has to be set
// by other means.
void UnitData::Describe(Type<UnitData>& type) {
  type.Field("assetID", &UnitData::assetID)
      .Field("unitName", &UnitData::unitName)
      .Field("tag", &UnitData::tag)
      .Field("description", &UnitData::description)
      .Field("lore", &UnitData::lore)
      .Field("role", &UnitData::role)
      .Field("availability", &UnitData::availability)
      .Field("spriteName", &UnitData::spriteName)
      .Field("splashImageName", &UnitData::splashImageName)
      .Field("roleSprite", &UnitData::roleSprite)
      .Field("attackrating", &UnitData::attackrating)
      .Field("supportrating", &UnitData::supportrating)
      .Field("defenserating", &UnitData::defenserating)
      .Field("range", &UnitData::range)
      .Field("guardianSkillMetaData", &UnitData::guardianSkillMetaData)
      .Field("goldCost", &UnitData::goldCost)
      .Field("incomeGranted", &UnitData::incomeGranted)
      .Field("battlePointsCost", &UnitData::battlePointsCost)
      .Field("gloamPointsCost", &UnitData::gloamPointsCost)
      .Field("tier", &UnitData::tier)
      .Field("initialUnit", &UnitData::initialUnit)
      .Field("downgrade", &UnitData::downgrade)
      .Field("upgrades", &UnitData::upgrades)
      .Field("gridSize", &UnitData::gridSize)
      .Field("maxHP", &UnitData::maxHP)
      .Field("perWaveHPStatData", &UnitData::perWaveHPStatData)
      .Field("power", &UnitData::power)
      .Field("perWavePowerStatData", &UnitData::perWavePowerStatData)
      .Field("defense", &UnitData::defense)
      .Field("defenseType", &UnitData::defenseType)
      .Field("evasionChance", &UnitData::evasionChance)
      .Field("knockbackResistance", &UnitData::knockbackResistance)
      .Field("cardEffectResistance", &UnitData::cardEffectResistance)
      .Field("movementSpeed", &UnitData::movementSpeed)
      .Field("skillData", &UnitData::skillData)
      .Field("heroSkillSet", &UnitData::heroSkillSet)
      .Field("skins", &UnitData::skins)
      .Field("selectedSkin", &UnitData::selectedSkin);
}

float UnitData::MaxHP() const {
  // Growth data replaces `maxHP` altogether and is not added to it. Only then is the current match
  // consulted for its wave.
  return perWaveHPStatData ? perWaveHPStatData->GetPowerForWave(MatchContext::Current().wave) : maxHP;
}

float UnitData::Power() const {
  return PerWaveStatData::ForThisProcess(perWavePowerStatData, power);
}

Sprite UnitData::SplashImage() const {
  return Sprite{"units/" + splashImageName};
}

Handle<UnitInfo> UnitData::Unit() const {
  return UnitPrefabStore::Instance()->GetUnitByAssetID(assetID);
}

UnitRole UnitData::GetUnitRole() const {
  // If the untranslated word is present but names no role, the result is Unknown; `role` is not
  // tried as a second choice. The default text of `role` names none either.
  return ParseEnum<UnitRole>(untranslatedRole.value_or(role)).value_or(UnitRole::Unknown);
}

float UnitData::GetRating(RatingType type) const {
  return SumRatings(skillData, type);
}

float UnitData::GetSurvivalRating() const {
  // Defense scales the hit points: 0 gives a factor of 1 and 9 gives 2, as the root of 25 less 3.
  // With 100 hit points, 9 defense, 50 percent evasion and speed 2 the rating is 2 + 2 * 150 =
  // 302. Defense must not fall below -16, where the root stops being a number.
  return movementSpeed + (std::sqrt(defense + 16) - 3) * (MaxHP() * (evasionChance * 0.01f + 1));
}

float UnitData::UnitRating() const {
  // Survival rests on MaxHP(), so the rating of a unit with growth data changes from wave to wave.
  return GetRating(RatingType::Offense) + GetSurvivalRating() + GetRating(RatingType::Healing);
}

std::string UnitData::GetUnitLineRoot() const {
  return LineRoot().assetID;
}

int UnitData::GetUpgradeCount() const {
  // Counts the root's list, not this unit's, so units that share a root report the same number.
  return static_cast<int>(LineRoot().upgrades.size());
}

const UnitData& UnitData::LineRoot() const {
  const UnitData* root = this;
  std::set<std::string> seen{assetID};
  // `seen` ends the walk when the ids form a loop. If A names B and B names A, a walk from A stops
  // at B, as A is already in the set.
  while (!root->downgrade.empty() && seen.insert(root->downgrade).second) {
    const auto below = UnitDataStore::Instance()->GetUnitDataByAssetID(root->downgrade);
    // An id that the store doesn't know ends the line at the last unit found.
    if (!below) break;
    // Only the bare pointer survives this pass of the loop, so the store has to keep the data
    // alive for as long as the returned reference is used.
    root = below.get();
  }
  return *root;
}

std::optional<std::string> UnitData::GetSkinPrefabId(std::string_view skinId) const {
  const auto skin = std::ranges::find(skins, skinId, &SkinData::skinId);
  // An empty id means no skin, even if an entry in the list has an empty id itself. Of entries
  // with the same id the first wins.
  if (skinId.empty() || skin == skins.end()) return std::nullopt;
  return skin->prefabID;
}

// Ratings of 3 and 4 with an empty slot between them give 7; an empty list gives 0.
float SumRatings(const std::vector<std::shared_ptr<Skill>>& skills, RatingType type) {
  float sum = 0;
  for (const auto& skill : skills) {
    if (skill) sum += Rate(*skill, type);
  }
  return sum;
}

}  // namespace vorrak
