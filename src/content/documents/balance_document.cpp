/*
 * Reads the balance document, a JSON tree with one section for each sheet, into units, card power,
 * levelling, economy and maps. The constructor checks that the sections are there, and the readers
 * then index them directly. Units and cards are found by id, and their errors are logged one by
 * one so that the remaining entries still load. Levelling and plasma rows are found by position
 * behind their headings, and an error there passes to the caller.
 */
#include "content/documents/balance_document.h"

#include "content/documents/document_values.h"
#include "core/loc.h"
#include "skills/cards/card_skill.h"
#include "units/unit_data.h"

namespace vorrak {
namespace {

constexpr std::array kSections{"Units",     "SummonUnits",  "Economy",     "PlasmaLevels",
                               "CardPower", "HeroLeveling", "LevelManager"};
// The sheets behind the document begin with rows of headings.
constexpr int kPlasmaHeadings = 1;
// Level index 0 is therefore read from entry 2, index 1 from entry 3, and so on.
constexpr int kLevelingHeadings = 2;

template <class Field>
void Read(const Value& entry, std::string_view key, Field& field) {
  // The declared type of the field picks the conversion, so changing a member's type in UnitData
  // also changes how its text is parsed.
  field = ParseUnitJson<Field>(entry, key);
}

// `number` is 1 or 2. The terms are shifted against their names: the description takes "desc1a", and the
// four labels take the three after it and then the "info" term.
GuardianSkillData ReadSkill(const Value& entry, const std::string& termPrefix, int number) {
  // For the prefix "GuardianInfo/x" and number 1 the name term is "GuardianInfo/x_skill1name" and
  // the description term "GuardianInfo/x_skill1name_desc1a".
  const std::string nameTerm = fmt::format("{}_skill{}name", termPrefix, number);
  const auto descTerm = [&](int letter) { return fmt::format("{}_desc{}{:c}", nameTerm, number, letter); };
  const std::string infoTerm = nameTerm + (number == 1 ? "_info1a" : "_info1b");

  GuardianSkillData skill{.skillName = Loc::Get(nameTerm), .description = Loc::Get(descTerm('a'))};
  for (const char letter : {'a', 'b', 'c', 'd'}) {
    // Type and value use the letter as it stands, while the label is one further on: "enum1a" and
    // "data1a" go with the term ending in "desc1b", and "enum1d" with the one ending in "info1a".
    skill.guardianSkillAttributes.push_back(
        {.type = AttributeType{ParseUnitJson<int>(entry, fmt::format("enum{}{}", number, letter))},
         .displayName = Loc::Get(letter == 'd' ? infoTerm : descTerm(letter + 1)),
         .value = ParseUnitJson<std::string>(entry, fmt::format("data{}{}", number, letter))});
  }
  return skill;
}

void ReadCombatStats(const Value& entry, UnitData& unit) {
  Read(entry, "defense", unit.defense);
  Read(entry, "knockbackresistance", unit.knockbackResistance);
  Read(entry, "evasion", unit.evasionChance);
  Read(entry, "movespeed", unit.movementSpeed);
  Read(entry, "cardeffectresistance", unit.cardEffectResistance);
}

// By name in any case, or by number.
ElementType ToElement(const std::string& text) {
  const std::optional<int> number = ParseInt(text);
  // A number is turned into its name first, so both spellings pass through the same parse. Text
  // that matches no element ends as Undefined.
  const std::string name = number ? EnumName(ElementType{*number}) : std::string(Trim(text));
  return ParseEnum<ElementType>(name, true).value_or(ElementType::Undefined);
}

void ReadGuardian(const Value& entry, const std::string& id, bool isHero, UnitData& unit) {
  unit.assetID = id;
  // The name, description, role and lore read from the sheet are replaced further down by
  // localised texts; of these, the sheet's role alone is kept.
  Read(entry, "name", unit.unitName);
  unit.description = Replace(ParseRequired<std::string>(entry, "description"), "|", "\n");
  Read(entry, "role", unit.role);
  Read(entry, "tier", unit.tier);
  Read(entry, "initialunit", unit.initialUnit);
  Read(entry, "gridsize", unit.gridSize);
  Read(entry, "attackrating", unit.attackrating);
  Read(entry, "defenserating", unit.defenserating);
  Read(entry, "supportrating", unit.supportrating);
  Read(entry, "lore", unit.lore);
  Read(entry, "maxhp", unit.maxHP);
  ReadCombatStats(entry, unit);
  // Cost and income pass through a 16-bit type, so neither can exceed 32767.
  unit.goldCost = ParseUnitJson<std::int16_t>(entry, "unitcost");
  unit.incomeGranted = ParseUnitJson<std::int16_t>(entry, "income");
  const auto upgrades = ParseRequired<std::string>(entry, "upgrades");
  const auto defenseType = ParseUnitJson<std::string>(entry, "defensetype");

  const std::string termPrefix = "GuardianInfo/" + id;
  unit.spriteName = id + "_icon_small";
  // Heroes take their name from the "HeroInfo/" terms, but the description, role and lore of
  // heroes and other guardians alike come from "GuardianInfo/".
  unit.unitName = Loc::Get(isHero ? "HeroInfo/" + id + "_name" : termPrefix + "_name");
  unit.description = Loc::Get(termPrefix + "_description");
  // The exchange hands over the sheet's role before the localised one takes its place; reading the
  // term first would lose it.
  unit.untranslatedRole = std::exchange(unit.role, Loc::Get(termPrefix + "_role"));
  unit.lore = Loc::Get(termPrefix + "_lore");
  unit.guardianSkillMetaData = {ReadSkill(entry, termPrefix, 1), ReadSkill(entry, termPrefix, 2)};
  // The ids in the cell are separated by a double quote mark, so a"b names the upgrades a and b.
  if (!upgrades.empty()) unit.upgrades = Split(upgrades, "\"");
  unit.defenseType = ToElement(defenseType);
  unit.splashImageName = id + "_ui_splash";
}

std::optional<PerWaveStatData> ReadGrowth(const Value& entry, std::string_view baseKey,
                                          std::string_view multiplierKey) {
  const auto multiplier = ParseUnitJson<float>(entry, multiplierKey);
  // A multiplier of 0 means no growth data at all, and the base value is then not even read. A
  // base of 10 with a multiplier of 2 gives the pair 10, 2.
  if (multiplier == 0) return std::nullopt;
  return PerWaveStatData{ParseUnitJson<float>(entry, baseKey), multiplier};
}

void ReadSummon(const Value& entry, const std::string& id, UnitData& unit) {
  unit.perWavePowerStatData = ReadGrowth(entry, "basepower", "powermulti");
  unit.perWaveHPStatData = ReadGrowth(entry, "basehp", "hpmulti");
  // Summoned units get no texts, cost or upgrades here, so in a fresh record those keep their
  // defaults.
  unit.assetID = id;
  Read(entry, "tier", unit.tier);
  ReadCombatStats(entry, unit);
  unit.spriteName = id + "_ingame_icon";
  unit.splashImageName = id + "_ui_splash";
}

}  // namespace

BalanceDocument::BalanceDocument(Value json) : root(std::move(json)) {
  // Asking for each section on arrival refuses an incomplete document while it can still be
  // downloaded again, and not in the middle of a build.
  for (const char* section : kSections) ObjectAt(root, section);
}

void BalanceDocument::ReadUnit(const std::string& assetID, bool isHero, UnitData& unit) const {
  if (assetID.empty()) {
    return Log::Warning("Unit missing its asset ID.  Possible names for unit are :  Unit Prefab Name - ");
  }
  try {
    // An id present in both sections is read as a guardian. One in neither leaves `unit`
    // untouched, with the empty id by which BuildUnits knows to skip it.
    if (root["Units"].Find(assetID)) {
      ReadGuardian(ObjectAt(root["Units"], assetID), assetID, isHero, unit);
    } else if (root["SummonUnits"].Find(assetID)) {
      ReadSummon(ObjectAt(root["SummonUnits"], assetID), assetID, unit);
    } else {
      Log::Warning("Unit {} is not in the JSON file.", assetID);
    }
  } catch (const DataError& error) {
    Log::Error("Error in unit stat reading from JSON for unit {}: {}", assetID, error.what());
  }
}

void BalanceDocument::ReadCardPower(CardSkill& card) const {
  // A card the document lacks keeps the power it had.
  if (!root["CardPower"].Find(card.id)) return Log::Warning("Card {} is not in the JSON file.", card.id);
  try {
    const Value& entry = ObjectAt(root["CardPower"], card.id);
    // Both numbers are parsed before the assignment, so an error in either leaves the card
    // unchanged. Unlike in ReadGrowth, a multiplier of 0 is stored.
    card.Configuration.perWavePowerStatData = {ParseUnitJson<float>(entry, "basepower"),
                                               ParseUnitJson<float>(entry, "valuemulti")};
  } catch (const DataError& error) {
    Log::Error("Error in card stat reading from JSON for card {}: {}", card.id, error.what());
  }
}

Vec2 BalanceDocument::ReadGridSize() const {
  const Value& economy = root["Economy"];
  return {ParseEconomyJson<float>(economy, "GridColumns"), ParseEconomyJson<float>(economy, "GridRows")};
}

HeroLeveling BalanceDocument::ReadHeroLeveling() const {
  HeroLeveling leveling;
  for (int level = 0; level < HeroLeveling::kLevels; ++level) {
    // The number of levels is fixed by HeroLeveling, so a sheet with fewer rows fails as a whole,
    // while further rows are ignored.
    const Value& entry = EntryAt("HeroLeveling", kLevelingHeadings + level);
    leveling.goldAmountsToLevel[level] = ParseJsonAs<int>(entry, "aurummilestone");
    leveling.deathBountiesPerLevel[level] = ParseJsonAs<int>(entry, "deathbounty");
  }
  return leveling;
}

EconomyCatalog BalanceDocument::ReadEconomy() const {
  const Value& economy = root["Economy"];
  const auto factor = [&](std::string_view key) { return ParseEconomyJson<float>(economy, key); };
  // C++ wants these initialisers in the order in which EconomyCatalog declares its fields.
  EconomyCatalog catalog{
      .AurumGuardianWaveSurvivalBonusMultiplier = factor("GuardianGoldSurvivalBonusMultiplier"),
      .AurumSurviveEnemyWaveBonusMultiplier = factor("SurvivingEnemyWaveBonusMultiplier"),
      .AurumDestroyOpposingPlayerZuvodivMultiplier = factor("DestroyOpposingPlayerZuvodivMultiplier"),
      .AurumDestroyOpposingPlayerGuardianBonusMultiplier = factor("DestroyOpposingPlayerGuardianMultiplier"),
      .AurumDestroyVoidUnitMultiplier = factor("DestroyVoidGoldMultiplier"),
      .AurumGuardianSoldMultiplier = factor("UnitSaleGoldMultiplier")};

  // The count comes from the economy section and the rows from another. A count of 3 reads entries
  // 1, 2 and 3 as levels 1, 2 and 3; a count of 0 gives an empty list.
  const int levels = ParseEconomyJson<int>(economy, "PlasmaProductionLevels");
  for (int index = 0; index < levels; ++index) {
    const Value& entry = EntryAt("PlasmaLevels", kPlasmaHeadings + index);
    catalog.plasmaProductionLevels.push_back(
        {.Level = index + 1,
         .Amount = ParseJsonAs<float>(entry, "amount"),
         .Seconds = ParseJsonAs<float>(entry, "seconds"),
         .InstantPlasma = ParseJsonAs<int>(entry, "instantplasmareward"),
         .UpgradeCost = ParseJsonAs<std::int16_t>(entry, "upgradecost")});
  }
  return catalog;
}

int BalanceDocument::ReadStartingGold() const {
  return ParseEconomyJson<int>(root["Economy"], "StartingGold");
}

std::vector<std::pair<std::string, std::string>> BalanceDocument::ReadMaps() const {
  std::vector<std::pair<std::string, std::string>> maps;
  for (const auto& [name, map] : root["LevelManager"].Members()) {
    // This member stands beside the maps in the section but is not one.
    if (name == "SHEET_TYPE") continue;
    if (map.Members().empty()) map.Fail(fmt::format("the map \"{}\" names no formation", name));
    // The first member's value names the formation, so the order of members within a map matters;
    // the others are not read.
    maps.emplace_back(name, StringOf(map.Members().front().value));
  }
  return maps;
}

const Value& BalanceDocument::EntryAt(std::string_view section, int position) const {
  const std::vector<Value::Member>& entries = root[section].Members();
  // The last valid position is one below the size: with 5 entries, position 4 passes and 5 fails.
  // std::ssize keeps the comparison between signed numbers.
  if (position >= std::ssize(entries)) root[section].Fail(fmt::format("\"{}\" has too few entries", section));
  return entries[position].value;
}

}  // namespace vorrak
