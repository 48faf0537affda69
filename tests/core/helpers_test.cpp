/*
 * Checks the small shared helpers one by one: logging, versions, command line arguments,
 * encodings, text patterns, preferences and change notifiers. Tests that touch logging, assets,
 * preferences or listeners create a TestWorld first, which also records the logged lines. The
 * cases lean toward edges, where a plausible rewrite would behave differently.
 */
#include "core/activation.h"
#include "core/base64.h"
#include "core/build_versioning.h"
#include "core/command_line_args_parser.h"
#include "core/guid.h"
#include "core/log.h"
#include "core/math_helpers.h"
#include "core/observable.h"
#include "core/pattern.h"
#include "core/prefs.h"
#include "core/range.h"
#include "core/text_helpers.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

using testing::ElementsAre;

TEST(Log, IsSilentOnlyInPhoneReleaseBuildsOrWhenSwitchedOff) {
  struct Case {
    Platform platform;
    bool isDevelopmentBuild;
    Log::Switches switches;
    bool prints;
  };
  // Force wins over both the build and the switch. Without it, a release build on a phone is
  // silent, and printDebugs set to false silences even a desktop development build.
  for (const Case& test : {Case{Platform::Desktop, false, {}, true},
                           {Platform::Android, false, {}, false},
                           {Platform::IPhone, true, {}, true},
                           {Platform::Desktop, true, {.printDebugs = false}, false},
                           {Platform::IPhone, false, {.printDebugs = false, .force = true}, true}}) {
    TestWorld world({.isDevelopmentBuild = test.isDevelopmentBuild, .platform = test.platform});
    const Object* toldAbout = nullptr;
    world.options.logContext = [&](std::string_view, const Object& context) { toldAbout = &context; };
    const GameObject& host = world.Build("{}");
    Log::Settings() = test.switches;
    Log::Message("plain");
    Log::Warning("number {}", 7);
    Log::Message(host, "about {}", "the host");
    EXPECT_EQ(world.HasLogged("plain"), test.prints);
    EXPECT_EQ(world.HasLogged("number 7"), test.prints);
    EXPECT_EQ(world.HasLogged("about the host"), test.prints);
    // Only the message that was given the host passes an object on, and a silenced message must
    // not do so either.
    EXPECT_EQ(toldAbout, test.prints ? &host : nullptr) << "the line names its object to the engine log";
  }
}

TEST(Log, DumpWritesEachFieldOnItsOwnRowOfOneLine) {
  TestWorld world;
  const BuildVersioning& versioning =
      *world.Build("BuildVersioning: {serverVersion: 1.5}").GetComponent<BuildVersioning>();
  Log::Dump(versioning);
  // A component with no fields to show still writes a line, an empty one, which is why the last
  // two lines are compared.
  Log::Dump(*world.Build("KeepGameObjectAlive: {}").GetComponent<KeepGameObjectAlive>());
  ASSERT_GE(world.Lines().size(), 2u);
  EXPECT_EQ(world.Lines().end()[-2], "serverVersion = 1.5\n");
  EXPECT_EQ(world.Lines().back(), "");

  Log::Settings().printDebugs = false;
  const std::size_t written = world.Lines().size();
  Log::Dump(versioning);
  EXPECT_EQ(world.Lines().size(), written);
}

TEST(BuildVersioning, LogsPastTheGateAndOutlivesItsScene) {
  TestWorld world({.platform = Platform::Android});
  Assets::Provide("long_version", "2.1.0\n", ".txt");
  // The object is destroyed at once, so the versions read below must be kept outside it. The line
  // break at the end of the version text is dropped.
  world.Build("BuildVersioning: {serverVersion: 1.5}").DestroyNow();
  EXPECT_TRUE(world.HasLogged("Build Version: 2.1.0"));
  EXPECT_EQ(BuildVersioning::LongVersion(), "2.1.0");
  EXPECT_EQ(BuildVersioning::ServerVersion(), 1.5f);
}

TEST(CommandLineArgsParser, TakesTheFirstExactKeyUpToTheNextDelimiter) {
  // The bare key has no value and NumPlayers differs in case, so numPlayers=2=3 is the first
  // match. Its value ends at the second =, giving 2, and the later 4 is ignored.
  TestWorld world({.arguments = {"match", "numPlayers", "NumPlayers=9", "numPlayers=2=3", "numPlayers=4"}});
  EXPECT_EQ(CommandLineArgsParser::Parse("numPlayers"), "2");
  EXPECT_EQ(CommandLineArgsParser::Parse("botData"), "");
  EXPECT_TRUE(world.HasLogged("Parsing \"botData\". NO VALUE FOUND."));
  EXPECT_TRUE(CommandLineArgsParser::HasArg("numPlayers"));
  EXPECT_FALSE(CommandLineArgsParser::HasArg("numPlayers=2"));
}

TEST(Base64, UsesThePaddedStandardFormAndRefusesOtherText) {
  using Bytes = std::vector<std::uint8_t>;
  // Lengths of 0, 1, 3 and 2 bytes cover each amount of padding. The last pair yields + and /, the
  // two characters in which the URL form differs.
  for (const auto& [bytes, text] : {std::pair<Bytes, std::string>{{}, ""},
                                    {{'f'}, "Zg=="},
                                    {{'f', 'o', 'o'}, "Zm9v"},
                                    {{0xFB, 0xFF}, "+/8="}}) {
    EXPECT_EQ(ToBase64(bytes), text);
    EXPECT_EQ(FromBase64(text), bytes);
  }
  // In turn: padding missing, a line break at the end, the URL alphabet, and data after the
  // padding.
  for (const char* text : {"Zg", "Zm9v\n", "-_8=", "Zg==Zg=="}) EXPECT_FALSE(FromBase64(text)) << text;
}

TEST(Guid, IsFreshAndHasItsTwoTextForms) {
  const Guid guid = Guid::New();
  EXPECT_NE(guid, Guid::New());
  EXPECT_TRUE(Pattern("^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$").IsMatch(guid.ToString()));
  // Sixteen bytes make 22 characters and two of padding.
  EXPECT_TRUE(Pattern("^.{22}==$").IsMatch(guid.ToBase64()));
}

TEST(Pattern, KnowsEveryScriptAndLetsNothingSlipPastTheEnd) {
  const Pattern word(R"(^\w+$)");
  EXPECT_TRUE(word.IsMatch("Señor_1"));
  // Many pattern engines let $ match before a final line break; here "name\n" must fail. Text that
  // is not valid UTF-8 does not match either.
  for (const char* text : {"", "two words", "name\n", "bad\xFF"}) EXPECT_FALSE(word.IsMatch(text)) << text;
  EXPECT_THROW(Pattern("(open"), std::invalid_argument);
}

TEST(Helpers, HandleTheirEdges) {
  TestWorld world;
  // Lengths count characters, not bytes: the word has 5 characters but takes 7 bytes in UTF-8.
  EXPECT_EQ(Truncate("ñandú", 2), "ña");
  EXPECT_EQ(Truncate("ñandú", 5), "ñandú");
  EXPECT_TRUE(ContainsIgnoreCase("void_BOSS_1", "Boss"));
  // The index wraps at 32, so 33 asks for bit 1, which is set.
  EXPECT_TRUE(IsBitInUse(0b10, 33));

  Prefs::SetInt("flag", 2);
  // A stored 2 does not read as true, unlike an int converted to bool in C++.
  EXPECT_FALSE(Prefs::GetBool("flag"));

  const auto range = FromValue<Range>(Value::ParseYaml("[10, 20]"));
  // Both ends belong to the range.
  EXPECT_TRUE(range.IsInRange(10) && range.IsInRange(20));
  EXPECT_FALSE(range.IsInRange(20.001f));
}

TEST(ObservedList, AnnouncesEachOperationOnceAndNoFailedOne) {
  TestWorld world;
  ObservedList<int> list;
  int updates = 0;
  std::vector<int> changed;
  list.Updated.Add(world, [&] { ++updates; });
  list.Changed.Add(world, [&](int index) { changed.push_back(index); });

  // Three items added together make one update, and removing the absent 9 makes none. Setting
  // index 2 makes the second update and the only change. The failed removal, which would reach
  // past the end, announces nothing and leaves the list as it was.
  list.AddRange(std::array{1, 2, 3});
  list.Remove(9);
  list.Set(2, 7);
  EXPECT_THROW(list.RemoveRange(2, 2), std::out_of_range);

  EXPECT_EQ(updates, 2);
  EXPECT_THAT(changed, ElementsAre(2));
  EXPECT_THAT(std::vector(list.begin(), list.end()), ElementsAre(1, 2, 7));
}

TEST(FieldsSubscriber, RelaysRealChangesOfEachField) {
  TestWorld world;
  FieldNotifier<int> gold;
  FieldNotifier<std::string> name;
  // A null entry among the notifiers is skipped.
  FieldsSubscriber both{&gold, nullptr, &name};
  int changes = 0;
  both.FieldChanged.Add(world, [&] { ++changes; });
  gold.Set(5);
  // Setting the same value again is no change, so only the first 5 and the name count.
  gold.Set(5);
  name.Set("Ada");
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace vorrak
