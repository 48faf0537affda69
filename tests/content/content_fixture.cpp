/*
 * Gives content tests a small, complete set of game data that they can change before it is
 * downloaded. The constructor parses the documents below, fills in their repetitive rows, provides
 * matching assets and builds the content stores on them. A test then edits the documents through
 * At() and calls Load(), which writes them into a private copy of the title and runs the client's
 * download. To test other files, it calls Serve() and then Download().
 */
#include "content/content_fixture.h"

#include "content/content_manager.h"
#include "content/settings/deck_system_settings.h"
#include "core/guid.h"
#include "engine/files.h"
#include "skills/cards/deck_system_utility.h"

namespace vorrak {
namespace {

// Ordinary rows stand beside awkward ones: a defense that is a word, upgrades parted or led by a
// quote mark, a knight with hardly any cells, and a plasma level that is text instead of a row.
// The plasma levels are also out of order. Numbers are written as strings, so reading them
// includes parsing.
constexpr std::string_view kBalance = R"({
  "Units": {
    "archer_1": {"description": "", "upgrades": "archer_2\"archer_2b", "tier": "1", "unitcost": "100",
                 "initialunit": "True", "maxhp": "120.5", "income": "40000", "defense": "much",
                 "defensetype": "magical", "data1b": "12", "enum1b": "10"},
    "archer_2": {"description": "", "upgrades": "archer_3", "tier": "2", "unitcost": "150", "initialunit": "1"},
    "archer_2b": {"description": "", "upgrades": "\"archer_3", "tier": "2", "unitcost": "175"},
    "archer_3": {"description": "", "upgrades": "", "tier": "3", "unitcost": "200", "defensetype": "wooden"},
    "knight": {"description": "", "upgrades": ""}
  },
  "SummonUnits": {"wisp": {"powermulti": "0", "basepower": "9", "hpmulti": "10", "basehp": "100", "tier": "2"}},
  "Economy": {
    "GridColumns": {"value": "7"}, "GridRows": {"value": "4"}, "PlasmaProductionLevels": {"value": "2"},
    "StartingGold": {"value": "300"}, "GuardianGoldSurvivalBonusMultiplier": {"value": "0.125"},
    "SurvivingEnemyWaveBonusMultiplier": {"value": "0.25"}, "DestroyOpposingPlayerZuvodivMultiplier": {"value": "2"},
    "DestroyOpposingPlayerGuardianMultiplier": {"value": "3"}, "DestroyVoidGoldMultiplier": {"value": "4"},
    "UnitSaleGoldMultiplier": {"value": "0.5"}
  },
  "PlasmaLevels": {
    "2": "headings",
    "9": {"amount": "1", "seconds": "2", "upgradecost": "0", "instantplasmareward": "0"},
    "1": {"amount": "3", "seconds": "4", "upgradecost": "100", "instantplasmareward": "2"}
  },
  "CardPower": {"spark_01": {"basepower": "30", "valuemulti": "2"}},
  "HeroLeveling": {"title": "", "headings": ""},
  "LevelManager": {"SHEET_TYPE": "maps", "Ridge": {"formation": "ridge"}, "Vale": {"formation": "vale"}}
})";

// The knight's own list is empty here because the constructor appends its level rows. The skills
// include entries without a name, a display name that is a number, and empty objects.
constexpr std::string_view kHeroes = R"({
  "knight": [],
  "knight_info": [{"dmgmin": "8"}],
  "knight_statupgrades": [{"level": "2", "statupgrade1": "", "statupgrade2": "x"}],
  "knight_skill1": [{"skillDescripiton": "", "displayName": "", "skillName": "", "attributeType": 10, "values": [1, 2]},
                    {"skillDescripiton": "", "displayName": 0, "attributeType": 3, "values": [1]}, {}],
  "knight_skill2": [{}]
})";

// Waves are nested as wave, row and cell. Blank cells, a name with a blank in front and a boss
// wave that is no number are mixed in.
constexpr std::string_view kFormation = R"({
  "MapSetup": {"values": {"totalwaves": "2", "fowardoffset": "2.5", "endlesswavestart": "3",
                          "randomizeendlesswaves": "TRUE", "endlesswavelist": "1, 2", "bosswaves": "2, 4,b"}},
  "WaveVariables": {"1": {"aurumbonus": "20", "plasmabonus": "1"}, "2": {"aurumbonus": "30", "plasmabonus": "0"}},
  "Waves": [[["grub", "x", " x"], [" ", "grub"]], [["boss"]]]
})";

// Points the loaders of the regular stores at fixture paths, so the stores find what
// ProvideUnits() and ProvideCards() put there.
constexpr std::string_view kStores = R"(
extends: content/data_stores
Unit Data/AssetLoader: {path: fixture/units/}
Guardians/AssetLoader: {path: fixture/guardians/}
Void Units/AssetLoader: {path: fixture/void/}
Rift Units/AssetLoader: {path: fixture/rift/}
Card Skills/AssetLoader: {path: fixture/cards/}
Card Groups/AssetLoader: {path: fixture/cards/}
Unit Pictures/AssetLoader: {path: fixture/}
Badges/AssetLoader: {path: fixture/})";

void ProvideUnits() {
  const auto provide = [](std::string_view id, std::string_view fields = "") {
    Assets::Provide(fmt::format("fixture/units/{}", id),
                    fmt::format("type: UnitData\nassetID: {}\n{}", id, fields));
  };
  // The asset says 5 for maxHP and the balance document 120.5, so a test can tell which of the two
  // was used.
  provide("archer_1",
          "tag: Guardian\nspriteName: bow\nmaxHP: 5\nskins: [{skinId: gilded, prefabID: gilded_1}]");
  provide("archer_2", "skins: [{skinId: gilded, prefabID: gilded_2}]");
  provide("archer_2b");
  provide("archer_3");
  provide("wisp");
  // Has no row in the balance document, so its 77 can come from nowhere else.
  provide("statue", "maxHP: 77");
  // The royal skin names no prefab and the second skill tree is empty.
  provide("knight", R"(
skins: [{skinId: royal}]
heroSkillSet:
  skillTrees: [{skills: [{skill: {name: slash_1}}, {skill: {name: slash_2}}]}, {}])");
}

void ProvideCards() {
  // Each group gets two levels named after it: "spark" has spark_00 and spark_01 beside it in the
  // same folder.
  for (const auto& [group, rarity] : {std::pair{"spark", "Rare"}, {"mend", "Common"}, {"wall", "Common"}}) {
    const std::string path = fmt::format("fixture/cards/{}", group);
    Assets::Provide(path,
                    fmt::format("{{type: CardGroup, rarity: {1}, levels: [{0}_00, {0}_01]}}", group, rarity));
    Assets::Provide(path + "_00", "type: CardSkill");
    Assets::Provide(path + "_01", "type: CardSkill");
  }
  // The deck size of 3 equals the number of card groups provided above.
  Assets::Provide("fixture/decks", R"({type: DeckSystemSettings, deckSize: 3, rareCardsPerLevel: [1, 2, 8],
                                       commonCardsPerLevel: [1, 4]})");
  DeckSystemUtility::Set(Assets::Load<DeckSystemSettings>("fixture/decks"));
}

}  // namespace

// Each folder has a fresh name and its own copy of the title, so documents can be overwritten
// without touching the original or another test's copy.
ContentFixture::TitleFolder::TitleFolder()
    : path(std::filesystem::temp_directory_path() / ("vorrak-title-" + Guid::New().ToString())) {
  std::filesystem::copy(TestBackend::SmallTitle(), path, std::filesystem::copy_options::recursive);
}

ContentFixture::TitleFolder::~TitleFolder() {
  std::filesystem::remove_all(path);
}

ContentFixture::ContentFixture()
    : balance(Value::ParseJson(kBalance)),
      heroes(Value::ParseJson(kHeroes)),
      formation(Value::ParseJson(kFormation)) {
  // Adds the numbered rows beside "title" and "headings". Level 3, for example, gets a milestone
  // of 300 and a bounty of 53.
  for (int level = 0; level < HeroLeveling::kLevels; ++level) {
    At(balance, "HeroLeveling")
        .Set(std::to_string(level), Value::Map({{"aurummilestone", std::to_string(level * 100)},
                                                {"deathbounty", std::to_string(50 + level)}}));
  }
  // The rows go in out of order, so code that takes a row's position for its level gives wrong
  // numbers. Each column holds the level itself, which shows at once which row a value came from.
  for (const char* level : {"3", "1", "2"}) {
    Value row = Value::Map();
    for (const char* key :
         {"level", "power", "ccresist", "hp", "def", "eva", "movespd", "atkspd", "bonusrange", "crit%"}) {
      row.Set(key, level);
    }
    At(heroes, "knight").Append(std::move(row));
  }
  // The assets are provided before the stores that load them are built.
  ProvideUnits();
  ProvideCards();
  service.Attach(world);
  world.Build("extends: content/sources");
  world.Build(kStores);
}

void ContentFixture::Serve(const std::string& file, const std::string& text) const {
  // Changes the files on disk only. Content that was already downloaded stays as it is until the
  // next download.
  WriteFileAtomically(title.path / "documents/shared" / file, text);
}

// Writes the documents as they stand now, so edits made through At() have to come first.
void ContentFixture::ServeDocuments() const {
  Serve("balance.json", balance.ToJson());
  Serve("heroes.json", heroes.ToJson());
  Serve("formation_ridge.json", formation.ToJson());
  // The second map is the first with "grub" replaced by "mite", which is enough to tell from a
  // unit's name which formation was loaded.
  Serve("formation_vale.json", Replace(formation.ToJson(), "grub", "mite"));
}

bool ContentFixture::Download() {
  // Stays empty until the callback has run, which keeps "no answer yet" apart from an answer of
  // false. Without an answer the test fails and false is returned.
  std::optional<bool> result;
  world.StartRoutine(ContentManager::LoadClientContent({world, [&](bool isReady) { result = isReady; }}));
  EXPECT_TRUE(world.StepUntil([&] { return result.has_value(); }));
  return result.value_or(false);
}

bool ContentFixture::Load() {
  ServeDocuments();
  return Download();
}

// Follows a path such as "Units/archer_1/tier" and creates the members that are missing. A
// misspelt path therefore adds an entry instead of failing.
Value& ContentFixture::At(Value& document, std::string_view path) {
  Value* member = &document;
  for (const std::string& key : Split(path, "/")) {
    if (!member->Find(key)) member->Set(key, {});
    // Looked up again because a member that was missing exists only after the line above.
    member = member->Find(key);
  }
  return *member;
}

}  // namespace vorrak
