// The four downloaded documents, read as the game reads them. A fault in one may only be logged or thrown
// as DataError.
//
// The first byte picks the document; the rest is its text.
#include "content/cards/card_meta_data.h"
#include "content/documents/balance_document.h"
#include "content/documents/formation_document.h"
#include "content/documents/hero_document.h"
#include "engine/files.h"
#include "engine/type_info.h"
#include "fuzz/support/fuzz_input.h"
#include "fuzz/support/fuzz_seeds.h"
#include "skills/cards/card_skill.h"
#include "units/hero/skill_tree.h"
#include "units/unit_data.h"

namespace vorrak {
namespace {

enum class Document : std::uint8_t { Balance, Heroes, Formation, Cards, Count };

constexpr int kSkillTrees = 2;
constexpr int kSkillsPerTree = 3;

// The results are dropped, as only the reading matters. A DataError from one reader skips those
// after it, and ReadEveryUnit too.
void ReadBalance(Value json) {
  const BalanceDocument balance(std::move(json));
  balance.ReadGridSize();
  balance.ReadHeroLeveling();
  balance.ReadEconomy();
  balance.ReadStartingGold();
  balance.ReadMaps();
}

// The ids come from the document itself, so the readers are asked for records that exist. A
// section that is missing or not a map is passed over.
void ReadEveryUnit(const Value& json) {
  const BalanceDocument balance(json);
  if (const Value* units = json.Find("Units"); units && units->IsMap()) {
    for (const auto& [id, record] : units->Members()) {
      UnitData unit;
      balance.ReadUnit(id, false, unit);
    }
  }
  if (const Value* cards = json.Find("CardPower"); cards && cards->IsMap()) {
    for (const auto& [id, record] : cards->Members()) {
      CardSkill card;
      // The id is all that tells ReadCardPower which record is meant.
      card.id = id;
      balance.ReadCardPower(card);
    }
  }
}

void ReadHeroes(Value json) {
  const HeroDocument heroes(json);
  HeroicSkillSet skillSet;
  // The set has its 2 trees of 3 skills before ReadInfo gets it, and the same set serves all
  // heroes of the document.
  skillSet.skillTrees.resize(kSkillTrees);
  for (SkillTree& tree : skillSet.skillTrees) tree.skills.resize(kSkillsPerTree);
  // Members is for maps, while the constructor above has to cope with whatever was parsed.
  if (!json.IsMap()) return;
  for (const auto& [key, entry] : json.Members()) {
    heroes.ReadLevels(key);
    if (heroes.IsHero(key)) heroes.ReadInfo(key, skillSet);
  }
}

void ReadCards(const Value& json) {
  const TypeInfo& type = TypeOf<CardMetaDatas>();
  if (!json.IsMap()) return;
  // The unique_ptr frees the record also when Read throws.
  std::unique_ptr<Object> record = type.create();
  Reader reader{.ignoreUnknownFields = true};
  type.Read(TypeInfo::InstanceOf(*record), json, reader);
}

void Read(Document document, std::string_view text) {
  const Value json = Value::ParseJson(text, "fuzz document");
  switch (document) {
    case Document::Balance:
      ReadBalance(json);
      ReadEveryUnit(json);
      break;
    case Document::Heroes:
      ReadHeroes(json);
      break;
    case Document::Formation:
      FormationDocument(json).MakeCatalog();
      break;
    case Document::Cards:
    // Count cannot arrive, since the caller takes the remainder by it; it only completes the
    // switch.
    case Document::Count:
      ReadCards(json);
      break;
  }
}

}  // namespace

std::vector<Bytes> FuzzSeeds() {
  const std::filesystem::path folder = DefaultAssetFolder() / "backend/documents/shared";
  std::vector<Bytes> seeds;
  for (const auto& [document, name] : {std::pair{Document::Balance, "balance.json"},
                                       {Document::Heroes, "heroes.json"},
                                       {Document::Formation, "formation_causeway.json"},
                                       {Document::Cards, "cards.json"}}) {
    // A file that cannot be read gives a seed of the first byte alone.
    const std::string text = ReadWholeFile(folder / name).value_or("");
    Bytes seed{static_cast<std::uint8_t>(document)};
    seed.insert(seed.end(), text.begin(), text.end());
    seeds.push_back(seed);
  }
  return seeds;
}

}  // namespace vorrak

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vorrak;
  // Built on the first input and never deleted, so it is there for every document read.
  static FuzzWorld* const world = new FuzzWorld();
  static_cast<void>(world);
  FuzzInput input(data, size);
  // A byte of 6 gives 6 % 4 = 2, Formation.
  const auto document = static_cast<Document>(input.Byte() % static_cast<std::uint8_t>(Document::Count));
  const Bytes text = input.Rest();
  // DataError is the one exception accepted; another would leave this function and end the
  // process.
  try {
    // The text has no closing zero, so its length goes along.
    Read(document, {reinterpret_cast<const char*>(text.data()), text.size()});
  } catch (const DataError&) {
  }
  return 0;
}
