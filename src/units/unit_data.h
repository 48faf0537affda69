#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"
#include "engine/data/names.h"
#include "engine/enum_names.h"
#include "skills/actions/action_result.h"
#include "skills/effects/per_wave_stat_data.h"
#include "units/hero/skill_tree.h"
#include "units/skin.h"

namespace vorrak {

class Skill;
class UnitInfo;

enum class UnitRole { Tank, Healer, Support, Melee, MidRanged, FarRanged, Unknown };
VORRAK_ENUM(UnitRole, Tank, Healer, Support, Melee, MidRanged, FarRanged, Unknown)

enum class RatingType { Offense, Melee, MidRanged, FarRanged, Healing };

// What a figure in the description of a skill or card stands for.
enum class AttributeType {
  Nothing,
  Cooldown,
  Range,
  Health,
  Defense,
  CrowdControl,
  AtkSpeed,
  Movement,
  Heal,
  LifeSteal,
  Damage,
  CritChance,
  Debuff,
  Buff,
  TargetRadius,
  KnockbackRange,
  PullRadius,
  Duration,
  SpawnUnit,
};
VORRAK_ENUM(AttributeType, Nothing, Cooldown, Range, Health, Defense, CrowdControl, AtkSpeed, Movement, Heal,
            LifeSteal, Damage, CritChance, Debuff, Buff, TargetRadius, KnockbackRange, PullRadius, Duration,
            SpawnUnit)

struct GuardianSkillAttribute {
  static void Describe(Type<GuardianSkillAttribute>& type);

  AttributeType type = AttributeType::Nothing;
  std::string displayName;
  std::string value;
};

// A guardian's skill as the collection describes it.
struct GuardianSkillData {
  static void Describe(Type<GuardianSkillData>& type);

  std::string skillName;
  std::string description;
  std::vector<GuardianSkillAttribute> guardianSkillAttributes;
};

// One kind of unit, shared by all units with its catalog id. It starts as a packaged asset, and the
// balance document completes it.
class UnitData : public Asset {
 public:
  static void Describe(Type<UnitData>& type);

  // For the current wave.
  float MaxHP() const;
  // Only the server knows the growth per wave.
  float Power() const;
  Sprite SplashImage() const;
  // The unit component of this kind's template, which is inert.
  Handle<UnitInfo> Unit() const;
  UnitRole GetUnitRole() const;

  // What bots choose their guardians by.
  float GetRating(RatingType type) const;
  float GetSurvivalRating() const;
  float UnitRating() const;

  // The catalog id of the first unit of this one's upgrade line, and how many upgrades that one lists.
  std::string GetUnitLineRoot() const;
  int GetUpgradeCount() const;

  bool HasSkin(std::string_view skinId) const { return GetSkinPrefabId(skinId).has_value(); }
  std::optional<std::string> GetSkinPrefabId(std::string_view skinId) const;

  std::string assetID;
  std::string unitName = "New UnitData";
  // The group that the collection lists it in: "Hero" or "Guardian".
  std::string tag;
  std::string description;
  std::string lore;
  std::string role = "NOT_MEANT_TO_BE_USED";
  // The balance document's own word for the role, which `role` translates. The rules read this one.
  std::optional<std::string> untranslatedRole;
  // "comingsoon" for a unit that is announced but not yet on sale.
  std::string availability;
  std::string spriteName;
  std::string splashImageName;
  Sprite roleSprite;
  // These four are only shown.
  float attackrating = 0;
  float supportrating = 0;
  float defenserating = 0;
  int range = 0;
  std::vector<GuardianSkillData> guardianSkillMetaData;

  // The price to build it, or for an attacker the base of its bounty.
  int goldCost = 0;
  // The base of the bounty on a guardian.
  int incomeGranted = 0;
  int battlePointsCost = 0;
  int gloamPointsCost = 0;

  // Also the resistance that a side loses to it.
  int tier = 1;
  bool initialUnit = false;
  std::string downgrade;
  std::vector<std::string> upgrades;
  // The side of its footprint, in cells of the construction grid.
  int gridSize = 1;

  float maxHP = 1;
  std::optional<PerWaveStatData> perWaveHPStatData;
  float power = 1;
  std::optional<PerWaveStatData> perWavePowerStatData;
  float defense = 0;
  ElementType defenseType = ElementType::Undefined;
  // In percent.
  float evasionChance = 0;
  // From 0 to 1.
  float knockbackResistance = 0;
  float cardEffectResistance = 0;
  float movementSpeed = 1;

  std::vector<std::shared_ptr<Skill>> skillData;
  // Without trees for any unit but a hero.
  HeroicSkillSet heroSkillSet;
  std::vector<SkinData> skins;
  std::string selectedSkin;

 private:
  const UnitData& LineRoot() const;
};

// The sum of one rating over some skills. Empty slots count for nothing.
float SumRatings(const std::vector<std::shared_ptr<Skill>>& skills, RatingType type);

}  // namespace vorrak
