/*
 * Writes units, skills and a bare lane as asset text and provides them to the current world, so
 * they load through the asset system like other content. Each unit becomes two assets, a template
 * and a data record, which share its id. Hero levels are generated separately and put into the
 * content state. A program with several worlds has to repeat all this in each.
 */
#include "support/units/sparring_content.h"

#include "content/content_state.h"
#include "engine/engine.h"
#include "skills/effects/unit_mod.h"

namespace vorrak {
namespace {

// `base` names a template under units/base. `unitInfo` and `data` are lists of fields without
// outer braces, since they are pasted into a mapping that already has them.
struct SparringUnit {
  const char* id;
  const char* base;
  const char* unitInfo;
  const char* data;
};

// These ids share the `sparring/` prefix with the names in kAssets, so a name may stand in only
// one of the two tables.
constexpr SparringUnit kUnits[] = {
    {"post", "guardian", "", "maxHP: 500, incomeGranted: 10, movementSpeed: 4, defenseType: Physical"},
    {"wall", "guardian", "", "maxHP: 100000"},
    {"swordsman", "guardian", "newSkills: [sparring/slash]",
     "maxHP: 400, movementSpeed: 4, evasionChance: 20"},
    {"bouncer", "guardian", "newSkills: [sparring/shove]", "maxHP: 400, movementSpeed: 4"},
    {"monk", "guardian", "newSkills: [sparring/slash, sparring/toughen]", "maxHP: 400, movementSpeed: 4"},
    {"straw", "attacker", "", "maxHP: 100, goldCost: 10, tier: 2, movementSpeed: 4"},
    {"grub", "attacker", "newSkills: [sparring/bite]", "maxHP: 100, goldCost: 10, tier: 2, movementSpeed: 5"},
    {"Great_BOSS", "attacker", "isBoss: true", "maxHP: 1000, goldCost: 100, knockbackResistance: 0.5"},
    {"summon", "summon", "newSkills: [sparring/bite]", "maxHP: 50, movementSpeed: 5"},
    {"bastion", "bastion", "", "maxHP: 60"},
    {"champion", "hero", "", R"(maxHP: 400, heroSkillSet: {
        autoSkillID: auto, manualTreeId1: first, manualTreeId2: second, passiveSkillOrder: [passive],
        skillTrees: [
          {skillTreeID: auto, isInitiallyUpgraded: true, skills: [{skill: sparring/smite}]},
          {skillTreeID: passive, isInitiallyUpgraded: true, skills: [{skill: sparring/toughen}]},
          {skillTreeID: first, skills: [{skill: sparring/blast}, {skill: sparring/blast2}]},
          {skillTreeID: second, skills: [{skill: sparring/rally, requiredLevel: 1}]}]})"},
};

// Most skills extend another and name only what differs. Strike hits for 10, bite is the same, and
// slash raises the amount to 20 and adds a crit value. Blast2 doubles the 30 of blast and repeats
// neither its radius nor its cooldown.
constexpr std::pair<const char*, const char*> kAssets[] = {
    {"strike", R"(
type: Skill
config:
  {startsReady: true, cooldown: 1, length: 1, states: [Attack1], clip: {triggers: {Strike: 0.5}}, targeting: {range: 0.5}}
effects: {Hit: {trigger: {animation: Strike}, damage: {amount: 10, element: Undefined}}})"},
    {"bite", "{extends: sparring/strike}"},
    {"slash",
     "{extends: sparring/strike, info: {name: Sparring/slash}, effects: {Hit: {damage: {amount: 20, crit: "
     "30}}}}"},
    {"shove", R"(
extends: sparring/strike
config: {cooldown: 60}
effects: {Hit: {onHit: [Push]}, Push: {force: {distance: 6, time: 0.4}}})"},
    {"smite", R"(
extends: sparring/strike
config: {clip: {triggers: {LaneLockCheck: 0.5}}}
effects: {Hit: {damage: {amount: 50}}})"},
    {"blast", R"(
extends: sparring/strike
config: {cooldown: 5, targeting: {range: 20, aim: {kind: Radial}}}
effects: {Hit: {area: {radius: 3}, damage: {amount: 30}}})"},
    {"blast2", "{extends: sparring/blast, effects: {Hit: {damage: {amount: 60}}}}"},
    {"rally", R"(
type: Skill
config: {startsReady: true, cooldown: 5, length: 0.5, targeting: {aim: {kind: Instant}}}
effects: {Rally: {mod: {config: {name: rallied, duration: 5}}}})"},
    {"toughen", R"(
type: Skill
config: {cast: Passive, startsReady: true}
effects: {Toughen: {mod: {config: {name: tough, permanent: true}}}})"},
    {"lane", R"(
PlayerLaneIdentity: {unitCollection: Units, ground: .}
NavSurface: {enabled: false, size: [20, 100]}
children: [{name: Units}])"},
};

// Counts the mods made in one world, for their asset names.
struct ModCount {
  int made = 0;
};

}  // namespace

void ProvideSparringRoster() {
  for (const auto& [name, text] : kAssets) Assets::Provide(fmt::format("sparring/{}", name), text);
  for (const SparringUnit& unit : kUnits) {
    // Doubled braces are literal ones in the format. The row for straw gives {extends:
    // units/base/attacker, UnitInfo: {assetID: straw, }}, where the empty `unitInfo` leaves just a
    // trailing comma.
    Assets::Provide(fmt::format("sparring/{}", unit.id),
                    fmt::format("{{extends: units/base/{}, UnitInfo: {{assetID: {}, {}}}}}", unit.base,
                                unit.id, unit.unitInfo));
    Assets::Provide(fmt::format("units/data/{}", unit.id),
                    fmt::format("{{type: UnitData, assetID: {}, {}}}", unit.id, unit.data));
  }
}

void LoadSparringHeroLevels() {
  LoadSparringHeroRows(HeroLeveling::kLevels);
}

void LoadSparringHeroRows(int rowCount) {
  std::vector<std::string> rows;
  // Runs through all levels even when fewer rows are wanted, because gold and bounties are set for
  // each level and only the stat rows stop at `rowCount`. Level 0 has 100 health, 0 gold and a
  // bounty of 40; level 3 has 400, 300 and 43.
  for (int level = 0; level < HeroLeveling::kLevels; ++level) {
    if (level < rowCount)
      rows.push_back(fmt::format(R"({{"level": "{}", "hp": "{}", "movespd": "3", "power": "0", "atkspd": "0",
        "crit%": "0", "bonusrange": "0", "def": "0", "eva": "0", "ccresist": "0"}})",
                                 level, 100 * (level + 1)));
    ContentManager::Leveling().goldAmountsToLevel[level] = 100 * level;
    ContentManager::Leveling().deathBountiesPerLevel[level] = 40 + level;
  }
  // Replaces the whole hero document, so `champion` is the only hero in it afterwards.
  ContentState::Current().heroes =
      HeroDocument(Value::ParseJson("{\"champion\": [" + Join(rows, ",") + "]}", "heroes"));
}

std::shared_ptr<UnitMod> MakeMod(const std::string& config, const std::string& carrier) {
  // A new path for each mod, from sparring/mod_1 upwards in every world, so that one mod's text
  // never takes the place of an earlier one's.
  const std::string path = fmt::format("sparring/mod_{}", ++PerWorld<ModCount>().made);
  Assets::Provide(path, fmt::format("{{type: UnitMod, config: {{{}}}, carrier: {{{}}}}}", config, carrier));
  return Assets::Load<UnitMod>(path);
}

}  // namespace vorrak
