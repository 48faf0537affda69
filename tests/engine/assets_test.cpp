/*
 * Provides small YAML assets under test paths and checks how they load, inherit, get reported as
 * faulty and translate, and how preferences outlast a run. Each TestWorld stands for one run of
 * the program, so cases that must not affect each other get a world each, while preferences pass
 * between worlds through a shared data folder. The test of the system's language also depends on
 * the process environment, which a scope guard sets and restores.
 */
#include <unistd.h>

#include "engine/asset_check.h"
#include "engine/files.h"
#include "engine/localization.h"
#include "engine/preferences.h"
#include "engine/probe.h"

namespace vorrak {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// Has the shapes that inheritance must deal with: a list whose entries can be addressed by name, a
// reference to its own type, and a plain value.
struct Recipe : Asset {
  struct Step {
    static void Describe(Type<Step>& type) { type.Field("name", &Step::name).Field("heat", &Step::heat); }

    std::string name;
    // One byte wide, which is what puts a heat of 300 out of range in the asset check.
    std::int8_t heat = 0;
  };

  static void Describe(Type<Recipe>& type) {
    type.Field("steps", &Recipe::steps).Field("next", &Recipe::next).Field("color", &Recipe::color);
  }

  std::vector<Step> steps;
  std::shared_ptr<Recipe> next;
  Color color;
};

VORRAK_TYPE(Recipe);

TEST(Assets, InheritOverrideAndReferInCircles) {
  TestWorld world;
  Assets::Provide("test/base",
                  "{type: Recipe, color: black 0.5, steps: [{name: boil, heat: 1}, {name: fry, heat: 2}]}");
  // Over an inherited list, a mapping edits entries: by name (fry), by index (0 in test/mild,
  // where null removes boil), or with + to append. What is not given stays, so fry keeps its name,
  // and rest gets the default heat of 0.
  Assets::Provide("test/hot",
                  "{extends: test/base, next: test/mild, steps: {fry: {heat: 9}, +: [{name: rest}]}}");
  Assets::Provide("test/mild", "{extends: test/base, next: test/hot, steps: {0: null}}");

  const auto hot = Assets::Load<Recipe>("test/hot");
  EXPECT_EQ(ToValue(hot->steps).ToJson(),
            R"([{"name":"boil","heat":1},{"name":"fry","heat":9},{"name":"rest","heat":0}])");
  EXPECT_EQ(hot->color, (Color{0, 0, 0, 0.5f}));
  EXPECT_EQ(hot->next->name, "mild");
  EXPECT_EQ(hot->next->steps.size(), 1u);
  // Compared as pointers: the circle closes on the same object, not on a second copy.
  EXPECT_EQ(hot->next->next, hot);
  EXPECT_EQ(Assets::LoadAll<Recipe>("test").size(), 3u);
  EXPECT_FALSE(Assets::Exists("../assets/settings/layers"));
}

TEST(Assets, TemplatesExtendAndServersSkipWhatIsTheClients) {
  for (const bool isServer : {false, true}) {
    TestWorld world({.isServer = isServer});
    Assets::Provide("test/base", R"(
      Probe: {amount: 1, object: arm}
      children: [{name: arm, Probe: {}}, {name: tail}, {name: glow, clientOnly: true}]
    )");
    // Of arm, tail and glow, the null removes tail and a server skips glow, which leaves 2
    // children or 1. The second Probe, listed under client, is skipped by a server in the same
    // way.
    Assets::Provide("test/big", R"(
      extends: test/base
      Probe: {amount: 2}
      arm/Probe: {amount: 7}
      tail/: null
      client: {Probe#2: {}}
    )");
    GameObject& big = Instantiate(Template("test/big"));
    const Handle<Probe> probe = big.GetComponent<Probe>();
    EXPECT_EQ(big.Name(), "big");
    EXPECT_EQ(probe->amount, 2);
    // The name arm resolves to this copy's own child, not to one in the template.
    EXPECT_EQ(probe->object, &big.Child(0));
    EXPECT_EQ(probe->object->GetComponent<Probe>()->amount, 7);
    EXPECT_EQ(big.ChildCount(), isServer ? 1 : 2);
    EXPECT_EQ(big.ComponentCount(), isServer ? 1 : 2);
  }
}

TEST(AssetCheck, NamesTheFileLineAndFieldOfEachFault) {
  const std::pair<const char*, const char*> kCases[] = {
      {"Probe: {amount: lots}", "expected a number, found a text (field `Probe.amount`)"},
      {"Probe: {size: 1}", "unknown field (field `Probe.size`)"},
      {"Prob: {}", "unknown component Prob"},
      {"Probe: {object: nowhere}", "there is no object nowhere"},
      {"Probe: {picture: nothing}", "there is no picture nothing (field `Probe.picture`)"},
      {"Probe: {spawn: test/absent}", "there is no template test/absent"},
      {"Probe: {onSpoken: [{call: Probe.Shout}]}", "Probe has no method Shout"},
      {"{Probe: {object: $x}, children: [{name: x}, {name: x}]}", "$x could be"},
      {"layer: Nowhere", "there is no layer Nowhere"},
      {"Probe: {amount: [}", "did not find expected"},
      {"{type: Recipe, steps: [{heat: 300}]}", "expected -128 to 127 (field `heat`)"},
      {"{type: Recipe, next: test/absent}", "there is no asset test/absent (field `Recipe.next`)"},
      {"{type: AnimatorGraph, states: {A: {transitions: [{to: B}]}}}", "unknown state `B`"},
  };
  for (const auto& [yaml, problem] : kCases) {
    TestWorld world({.checksAssets = true});
    Assets::Provide("test/faulty", std::string("# a comment\n") + yaml);
    EXPECT_THAT(CheckAssets("test/"),
                ElementsAre(AllOf(HasSubstr("assets/test/faulty.yaml:2: "), HasSubstr(problem))));
  }
}

TEST(Assets, AFileThatExtendsItselfIsAnError) {
  TestWorld world;
  // By way of a child the template would nest inside itself without end, while the data file names
  // itself outright. Both have to end in an error and not in endless recursion.
  Assets::Provide("test/object", "children: [{extends: test/object}]");
  Assets::Provide("test/data", "{type: Recipe, extends: test/data}");
  EXPECT_THROW(Template("test/object").Prototype(), DataError);
  EXPECT_THROW(Assets::LoadAny("test/data"), DataError);
}

TEST(Localization, SwitchesLanguageAndTheCheckFindsAMissingOne) {
  TestWorld world({.checksAssets = true});
  Assets::Provide("terms/test", "Test/both: {en: Start, es: Empezar}\nTest/half: {en: Stop}");
  EXPECT_EQ(Localization::Get("Test/both"), "Start");
  Localization::SetLanguage("Spanish");
  EXPECT_EQ(Localization::Get("Test/both"), "Empezar");
  EXPECT_EQ(Localization::Get("Test/unknown"), "Test/unknown");
  EXPECT_THAT(CheckAssets("terms/test"),
              ElementsAre("assets/terms/test.yaml:2: Test/half has no Spanish text"));
}

// Sets the locale's variables for one scope, and puts back what was there.
class Locale {
 public:
  // All three variables are cleared before the given ones are set, so the machine's own locale
  // cannot decide a case. The old value is copied into a string first, because unsetenv may
  // invalidate the pointer from getenv.
  Locale(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* old = std::getenv(name);
      saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
      unsetenv(name);
    }
    for (const auto& [name, value] : values) setenv(name, value, 1);
  }
  ~Locale() {
    for (const auto& [name, value] : saved) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }

 private:
  // An empty optional means the variable was not set, which is not the same as set to an empty
  // text.
  std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST(Localization, AFirstStartSpeaksTheSystemsLanguageUntilThePlayerPicksOne) {
  // LC_ALL outranks LC_MESSAGES, which outranks LANG. A language the term has no text in, such as
  // German, falls back to English, and a picked language beats the locale.
  const struct {
    std::initializer_list<std::pair<const char*, const char*>> locale;
    const char* picked;
    const char* expected;
  } cases[] = {
      {{{"LANG", "es_ES.UTF-8"}}, nullptr, "Empezar"},
      {{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "es_MX.UTF-8"}}, nullptr, "Empezar"},
      {{{"LANG", "es_ES.UTF-8"}, {"LC_ALL", "C.UTF-8"}}, nullptr, "Start"},
      {{{"LANG", "de_DE.UTF-8"}}, nullptr, "Start"},
      {{}, nullptr, "Start"},
      {{{"LANG", "es_ES.UTF-8"}}, "English", "Start"},
  };
  for (const auto& [locale, picked, expected] : cases) {
    // Made before the world and so destroyed after it: the variables hold for the world's whole
    // life.
    const Locale set(locale);
    TestWorld world;
    if (picked) Preferences::SetString("Language", picked);
    Assets::Provide("terms/test", "Test/both: {en: Start, es: Empezar}");
    EXPECT_EQ(Localization::Get("Test/both"), expected)
        << (locale.size() ? locale.begin()->second : "no locale") << ", picked "
        << (picked ? picked : "none");
  }
}

TEST(Preferences, LastBetweenRunsAndADamagedFileIsSetAside) {
  // The process id keeps test runs that go on at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / fmt::format("vorrak-preferences-{}", getpid());
  {
    // The block ends this world, so the next one finds only what reached the folder.
    TestWorld world({.dataFolder = folder});
    Preferences::SetInt("count", 3);
    Preferences::SetFloat("volume", 0.25f);
    Preferences::SetString("name", "Añil");
  }
  {
    TestWorld world({.dataFolder = folder});
    EXPECT_EQ(Preferences::GetInt("count"), 3);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.25f);
    EXPECT_EQ(Preferences::GetString("name"), "Añil");
    EXPECT_EQ(Preferences::GetInt("name", -1), -1);
  }
  // JSON cut off in the middle. The world started on it must come up without preferences, report
  // the fault and keep the damaged file under another name.
  WriteFileAtomically(folder / "preferences.json", R"({"count": {"int": )");
  TestWorld world({.dataFolder = folder});
  EXPECT_FALSE(Preferences::Has("count"));
  EXPECT_TRUE(world.TakeError("set aside"));
  EXPECT_TRUE(std::filesystem::exists(folder / "preferences.json.damaged"));
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace vorrak
