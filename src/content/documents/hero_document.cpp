/*
 * Reads a hero's growth per level and the contents of its info screen from one JSON object, whose
 * keys are the asset ID itself and that ID with endings such as "_info" and "_skill1". The JSON
 * decides how many rows, upgrades and values there are, while the names and descriptions come from
 * Loc, under terms built from the same ID and running indexes. ReadLevels logs its faults and
 * returns an empty list, whereas ReadInfo lets DataError reach the caller.
 */
#include "content/documents/hero_document.h"

#include "content/documents/document_values.h"
#include "core/loc.h"
#include "skills/casters/skill.h"
#include "units/unit_data.h"

namespace vorrak {
namespace {

// A stat that is missing or holds no string is logged and stays 0, without costing the row its
// other stats. upgradeCost and deathBounty are not read and keep their default.
HeroicUnitUpgradeStats ReadLevel(const Value& row) {
  const auto stat = [&](std::string_view key) { return ParseJsonAs<float>(row, key); };
  return {.power = stat("power"),
          .health = stat("hp"),
          .attackSpeed = stat("atkspd"),
          .criticalPerc = stat("crit%"),
          .bonusRange = stat("bonusrange"),
          .defense = stat("def"),
          .evasion = stat("eva"),
          .movementSpeed = stat("movespd"),
          .ccResist = stat("ccresist")};
}

HeroBasicStats ReadBasicStats(const Value& entry, const std::string& termPrefix) {
  if (ArrayOf(entry).empty()) entry.Fail("a hero's basic stats are missing");
  const Value& row = entry.Items().front();
  // A figure that is missing becomes "0", but one that is there and holds no string throws.
  const auto figure = [&](std::string_view key) { return row.Find(key) ? StringOf(row[key]) : "0"; };
  return {.dmgMin = figure("dmgmin"),
          .dmgMax = figure("dmgmax"),
          .range = figure("range"),
          .passiveName = Loc::Get(termPrefix + "_passiveName"),
          .description = Loc::Get(termPrefix + "_description"),
          .passiveDescription = Loc::Get(termPrefix + "_passiveDescription"),
          .cooldown = figure("cooldown")};
}

HeroStatUpgrades ReadStatUpgrades(const Value& row, const std::string& termPrefix) {
  HeroStatUpgrades upgrades{.level = StringOf(row.At("level"))};
  for (const char* key : {"statupgrade1", "statupgrade2", "statupgrade3"}) {
    if (ParseUnitJson<std::string>(row, key).empty()) continue;
    // Terms are numbered by the upgrades kept so far, not by the key: with "statupgrade1" empty
    // and "statupgrade2" filled, the latter gets "_stat_upgrade_0".
    upgrades.statUpgrades.push_back(
        Loc::Get(fmt::format("{}_stat_upgrade_{}", termPrefix, upgrades.statUpgrades.size())));
  }
  return upgrades;
}

// The row's own texts only decide its shape; what is shown comes from the terms.
HeroSkillStat ReadSkillRow(const Value& row, const std::string& termPrefix) {
  // The result is dropped; the call is there to throw for a row without this text.
  StringOf(row.At("skillDescripiton"));
  HeroSkillStat stat{.description = Loc::Get(termPrefix + "_description"),
                     .name = Loc::Get(termPrefix + "_name"),
                     .skillName = Loc::Get(termPrefix + "_skillName")};
  // Without both of these the row is a mere description, with the default attribute type and no
  // values.
  if (!row["displayName"].IsString() || !row["attributeType"].IsNumber()) return stat;

  stat.attributeType = AttributeType{Truncate(row["attributeType"].AsDouble())};
  for (std::size_t index = 0; index < row["values"].Items().size(); ++index) {
    stat.values.push_back(Loc::Get(fmt::format("{}_value_{}", termPrefix, index)));
  }
  return stat;
}

// The last element of `entry` is no row.
HeroSkillStats ReadSkillTable(const Value& entry, std::span<const LeveledSkill> skills,
                              const std::string& termPrefix) {
  const std::vector<Value>& rows = ArrayOf(entry);
  // The one extra is the last element, which is skipped below: a tree of 4 skills allows 5
  // elements. This bound also keeps skills[index] in range.
  if (rows.size() > skills.size() + 1) entry.Fail("there are more rows than the hero's tree has skills");
  HeroSkillStats table;
  // Adding 1 to the index, rather than taking 1 from the unsigned size, keeps an empty array from
  // wrapping round.
  for (std::size_t index = 0; index + 1 < rows.size(); ++index) {
    HeroSkillStat row = ReadSkillRow(rows[index], fmt::format("{}_stat_{}", termPrefix, index));
    // HeroInfo::GetSkillStats finds the tree by this id, which stays empty for a position without
    // a skill.
    if (skills[index].skill) row.id = skills[index].skill->name;
    table.heroSkillStats.push_back(std::move(row));
  }
  return table;
}

}  // namespace

HeroDocument::HeroDocument(Value json) : root(std::move(json)) {
  if (!root.IsMap()) root.Fail("expected a JSON object");
}

std::vector<HeroicUnitUpgradeStats> HeroDocument::ReadLevels(std::string_view assetID) const {
  if (assetID.empty()) {
    Log::Warning("Hero missing its asset ID.  Possible names for unit are :  Hero Name - ");
    return {};
  }
  if (!root.Find(assetID)) {
    Log::Warning("Hero {} is not in the JSON file.", assetID);
    return {};
  }
  try {
    // Sorts the rows by level and keeps rows that share one, in document order. The level itself
    // is then dropped, so gaps close: rows for levels 4 and 1 end at positions 1 and 0.
    std::multimap<int, HeroicUnitUpgradeStats> byLevel;
    for (const Value& row : ArrayOf(root[assetID])) {
      if (!row.IsMap()) row.Fail("expected a JSON object");
      const int level = ParseJsonAs<int>(row, "level");
      byLevel.emplace(level, ReadLevel(row));
    }
    std::vector<HeroicUnitUpgradeStats> levels;
    for (const auto& [level, stats] : byLevel) levels.push_back(stats);
    return levels;
  } catch (const DataError& error) {
    Log::Error("Error in hero stat reading from JSON for hero {}: {}", assetID, error.what());
    return {};
  }
}

HeroInfo HeroDocument::ReadInfo(const std::string& assetID, const HeroicSkillSet& skillSet) const {
  const std::string termPrefix = "HeroInfo/" + assetID + "_hero";
  HeroInfo info{.ID = assetID,
                .BasicStats = ReadBasicStats(root.At(assetID + "_info"), termPrefix + "_basic_stats")};
  for (const Value& row : ArrayOf(root.At(assetID + "_statupgrades"))) {
    info.StatUpgrades.push_back(
        ReadStatUpgrades(row, fmt::format("{}_stat_upgrades_{}", termPrefix, info.StatUpgrades.size())));
  }
  for (std::size_t tree = 0; tree < info.SkillStats.size(); ++tree) {
    // A tree that the skill set lacks keeps this empty span, so its entry may hold one element at
    // most. Document keys count from 1 and terms from 0: tree 0 reads "_skill1" and uses
    // "_skill_stats_0".
    std::span<const LeveledSkill> skills;
    if (tree < skillSet.skillTrees.size()) skills = skillSet.skillTrees[tree].skills;
    info.SkillStats[tree] = ReadSkillTable(root.At(fmt::format("{}_skill{}", assetID, tree + 1)), skills,
                                           fmt::format("{}_skill_stats_{}", termPrefix, tree));
  }
  return info;
}

}  // namespace vorrak
