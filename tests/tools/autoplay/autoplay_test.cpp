// The scripted player on the real servers, as real processes on loopback.
#include "tools/autoplay/autoplay.h"

#include <regex>

#include "engine/engine.h"
#include "engine/temp_folder.h"
#include "net/service_access.h"
#include "support/common/server_processes.h"
#include "support/match/test_match.h"

namespace vorrak {
namespace {

// The stages that a short run goes through, in order. A new guest comes to the lobby with a hero already.
const std::vector<std::string> kStages = {"Title screen",
                                          "Skipped the tutorial",
                                          "Logged in as guest",
                                          "In the lobby",
                                          "Chose a practice match",
                                          "Match found",
                                          "In the match",
                                          "Wave 1",
                                          "Placed the hero",
                                          "Wave 2",
                                          "Stopped at wave 2, as asked"};

// Points the game at these servers.
void Prepare(const ServerProcesses& servers) {
  // Runs from Autoplay's `prepare` callback and not before the call, because provided assets
  // belong to the world that is current at that moment.
  ServiceAccess::Current().backendUrl = servers.backendUrl;
  Assets::Provide("settings/lobby_servers", fmt::format(R"(
type: LobbyServers
defaultRegion: Local
regions:
  Local:
    - {{environment: Staging, ip: 127.0.0.1, port: {}, timeZoneOffset: 0}}
)",
                                                        servers.lobbyPort));
}

TEST(Autoplay, PlaysANewGuestFromTheTitleIntoAPracticeMatchWithALineAndAPictureForEachStage) {
  // Declared before the servers, so it is destroyed after them and their folder exists for as long
  // as they run.
  const TempFolder run;
  const ServerProcesses servers(run, 27600);
  testing::internal::CaptureStdout();
  const int exitCode = Autoplay({.profile = run / "profile",
                                 .screenshots = run / "pictures",
                                 .timeLimit = 300,
                                 .lastWave = 2,
                                 .size = {640, 360},
                                 .prepare = [&] { Prepare(servers); }});
  // Ends the capture before the first assertion. A failed ASSERT leaves the test at once, and
  // standard output would otherwise stay captured.
  const std::string output = testing::internal::GetCapturedStdout();
  ASSERT_EQ(exitCode, 0) << output << servers.lobby.Output();

  std::size_t from = 0;
  for (const std::string& stage : kStages) {
    // The bracket that closes the time and the line's end are part of the search, so a stage has
    // to be the whole message: "Wave 1" is not found in a line for "Wave 10".
    const std::size_t at = output.find("] " + stage + "\n", from);
    EXPECT_NE(at, std::string::npos) << "'" << stage << "' after what came before, in:\n" << output;
    // After a miss the search goes on from the last stage found, so one missing stage does not
    // make the later ones fail too.
    if (at != std::string::npos) from = at;
  }
  int pictures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(run / "pictures")) {
    EXPECT_EQ(entry.path().extension(), ".png");
    EXPECT_GT(entry.file_size(), 0u);
    ++pictures;
  }
  // This also means that standard output holds nothing but stage lines, as a stray print would add
  // a line without a picture.
  EXPECT_EQ(pictures, std::ranges::count(output, '\n')) << "a picture for each line";
  EXPECT_TRUE(std::filesystem::exists(run / "profile/autoplay.log")) << "the game's own lines are kept apart";
}

// The line that says what the account holds, without its time.
std::string HoldingsIn(const std::string& output) {
  // The bracket and space are skipped at the start and taken off the length again. In "[12]
  // Account a holds 3 cards, x" the match is at 3 and the line ends at 31, so 26 characters from 5
  // on are returned. Without such a line the result is empty.
  const std::size_t at = output.find("] Account ");
  if (at == std::string::npos) return {};
  return output.substr(at + 2, output.find('\n', at) - at - 2);
}

TEST(Autoplay, AGuestKeepsAccountCardsAndMoneyWhenServersAndGameRestartAndCanStillFindAMatch) {
  const TempFolder run;
  // One run of the game, with the same profile each time, into a practice match on these servers.
  const auto play = [&](const ServerProcesses& servers) {
    testing::internal::CaptureStdout();
    const int exitCode = Autoplay(
        {.profile = run / "profile", .timeLimit = 300, .lastWave = 1, .size = {640, 360}, .prepare = [&] {
           Prepare(servers);
         }});
    const std::string output = testing::internal::GetCapturedStdout();
    // An ASSERT cannot be used in a lambda that returns a value, so a failure is only noted here
    // and the callers check HasFailure.
    EXPECT_EQ(exitCode, 0) << output << servers.lobby.Output();
    return output;
  };
  std::string before;
  {
    // The block ends these servers before the next ones start. `run` outlives both, and so carries
    // the database and the profile over.
    const ServerProcesses servers(run, 27900);
    before = HoldingsIn(play(servers));
  }
  ASSERT_FALSE(HasFailure());
  // Also catches a run without an account line: two empty strings would pass as equal in the
  // comparison at the end. The account must hold at least one card.
  ASSERT_THAT(before, testing::MatchesRegex("Account [^ ]+ holds [1-9][0-9]* cards, .*")) << before;

  // The same database, and the same profile, with every process and the game's world started again.
  const ServerProcesses servers(run, 28000);
  const std::string output = play(servers);
  ASSERT_FALSE(HasFailure());
  // Compares the whole line, so a new account name, a lost card or changed money each fail it.
  EXPECT_EQ(HoldingsIn(output), before) << output;
  EXPECT_THAT(output, testing::HasSubstr("] Match found\n")) << output;
}

// The stages from the practice match's end to the rated duel's rewards, in order.
const std::vector<std::string> kRatedStages = {"Results",    "Back in the lobby", "Chose a rated duel",
                                               "Duel found", "In the duel",       "Results"};

TEST(Autoplay, GoesOnFromThePracticeResultsToARatedDuelAgainstABotAndShowsWhatItPaid) {
  const TempFolder run;
  // Matches of a single short wave that begin at once, so that two of them end within the test.
  const ServerProcesses servers(
      run, 28100, {{"VORRAK_ASSETS", TestMatch::CopyShortMatchAssets(run / "assets").string()}});
  testing::internal::CaptureStdout();
  // No `lastWave` is given, since the practice match has to reach its results before the duel can
  // be chosen.
  const int exitCode = Autoplay({.profile = run / "profile",
                                 .screenshots = run / "pictures",
                                 .timeLimit = 900,
                                 .size = {640, 360},
                                 .ratedAfterPractice = true,
                                 .prepare = [&] { Prepare(servers); }});
  const std::string output = testing::internal::GetCapturedStdout();
  ASSERT_EQ(exitCode, 0) << output << servers.lobby.Output();

  // Starting from the practice choice makes the first "Results" that of the practice match.
  std::size_t from = output.find("] Chose a practice match\n");
  ASSERT_NE(from, std::string::npos) << output;
  for (const std::string& stage : kRatedStages) {
    const std::size_t at = output.find("] " + stage + "\n", from);
    EXPECT_NE(at, std::string::npos) << "'" << stage << "' after what came before, in:\n" << output;
    // Steps past the line just found. "Results" stands twice in the list, and the second must be a
    // later line than the first.
    if (at != std::string::npos) from = at + 1;
  }
  // Holds positions within `output` and not copies, so that string must stay alive and unchanged
  // while the rewards are read.
  std::smatch rewards;
  ASSERT_TRUE(
      std::regex_search(output, rewards, std::regex(R"(\] Rewards: ([0-9]+) experience and ([0-9]+) )")))
      << output;
  // The sum is tested, so either reward may be 0 as long as the other is not.
  EXPECT_GT(std::stoi(rewards[1]) + std::stoi(rewards[2]), 0) << "even a lost duel pays: " << rewards[0];
  int pictures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(run / "pictures")) {
    EXPECT_GT(entry.file_size(), 0u);
    ++pictures;
  }
  EXPECT_EQ(pictures, std::ranges::count(output, '\n')) << "a picture for each line";
}

// One clear line and a non-zero exit, as from the command line.
TEST(Autoplay, RefusesABadArgumentInOneLineThatNamesIt) {
  // The arguments after the subcommand, and the text that the error line has to contain.
  struct Case {
    std::vector<std::string> arguments;
    std::string_view named;
  };
  // Covers a word and a negative number for a time, a wave below 1, a malformed size, an option
  // without its value and an unknown option. "size" is given without dashes, so the message may
  // name it with or without them.
  for (const Case& c :
       {Case{{"--time-limit", "soon"}, "--time-limit"}, Case{{"--time-limit", "-5"}, "--time-limit"},
        Case{{"--last-wave", "0"}, "--last-wave"}, Case{{"--size", "wide"}, "size"},
        Case{{"--profile"}, "--profile"}, Case{{"--colour", "red"}, "--colour"}}) {
    std::vector<std::string> arguments{"autoplay"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    ChildProcess tools("vorrak-tools", arguments, {});
    // Waiting for the exit comes first, so that the output read below is complete.
    EXPECT_NE(tools.AwaitExit(), 0) << c.named;
    const std::string output = tools.Output();
    EXPECT_THAT(output, testing::HasSubstr(std::string(c.named)));
    // Exactly one line end, so a usage text or a second message would fail.
    EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
  }
}

TEST(Autoplay, EndsByItselfWithAFailureLineWhenTheServersDoNotAnswerInTime) {
  const TempFolder run;
  // The test starts no servers and nothing of its own listens at this backend address, so the
  // login cannot finish and the limit of 3 seconds ends the run.
  ChildProcess tools(
      "vorrak-tools",
      {"autoplay", "--profile", (run / "profile").string(), "--time-limit", "3", "--size", "640x360"},
      {{"VORRAK_BACKEND_URL", "http://127.0.0.1:9"}});
  // Exactly 1 is expected here, where a bad argument may give any code but 0.
  EXPECT_EQ(tools.AwaitExit(), 1);
  EXPECT_THAT(tools.Output(),
              testing::HasSubstr(
                  "autoplay: failed getting from the title screen to the lobby: out of time after 3 s"))
      << tools.Output();
}

}  // namespace
}  // namespace vorrak
