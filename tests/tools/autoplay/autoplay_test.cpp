// The scripted player on the real servers, as real processes on loopback.
#include "tools/autoplay/autoplay.h"

#include "engine/engine.h"
#include "engine/temp_folder.h"
#include "net/service_access.h"
#include "tools/process/child_process.h"

namespace vorrak {
namespace {

// The stages that a short run goes through, in order.
const std::vector<std::string> kStages = {"Title screen",
                                          "Skipped the tutorial",
                                          "Logged in as guest",
                                          "In the lobby",
                                          "Chose a hero",
                                          "Chose three guardians",
                                          "Match found",
                                          "In the match",
                                          "Wave 1",
                                          "Placed the hero",
                                          "Wave 2",
                                          "Stopped at wave 2, as asked"};

// The backend, cluster and lobby with their own keys, database and ports.
struct Servers {
  Servers()
      : backend("vorrak-backend", {}, settings),
        backendUrl(backend.AwaitLine("listening on ")),
        cluster("vorrak-cluster", {}, WithBackend()),
        lobby("vorrak-lobby",
              {"Region=Local", "DeploymentEnv=Staging", "port=0", "clusterIP=127.0.0.1",
               "clusterPort=" + cluster.AwaitLine("listening on 127.0.0.1:")},
              WithBackend()),
        lobbyPort(std::stoi(lobby.AwaitLine("Lobby listening on 127.0.0.1:"))) {
    lobby.AwaitLine("Connected to the cluster master");
  }

  std::map<std::string, std::string> WithBackend() {
    settings["VORRAK_BACKEND_URL"] = backendUrl;
    return settings;
  }

  // Points the game at these servers.
  void Prepare() const {
    ServiceAccess::Current().backendUrl = backendUrl;
    Assets::Provide("settings/lobby_servers", fmt::format(R"(
type: LobbyServers
defaultRegion: Local
regions:
  Local:
    - {{environment: Staging, ip: 127.0.0.1, port: {}, timeZoneOffset: 0}}
)",
                                                          lobbyPort));
  }

  TempFolder folder;
  std::map<std::string, std::string> settings{{"VORRAK_SERVER_KEY", std::string(32, 's')},
                                              {"VORRAK_TOKEN_KEY", std::string(32, 't')},
                                              {"VORRAK_CLUSTER_KEY", std::string(32, 'c')},
                                              {"VORRAK_DATABASE", "sqlite:" + (folder / "test.db").string()},
                                              {"VORRAK_CLUSTER_FOLDER", folder / "matches"},
                                              {"VORRAK_BACKEND_PORT", "0"},
                                              {"VORRAK_CLUSTER_PORT", "0"},
                                              {"VORRAK_MATCH_FIRST_PORT", "27400"},
                                              {"VORRAK_MATCH_LAST_PORT", "27499"}};
  ChildProcess backend;
  std::string backendUrl;
  ChildProcess cluster;
  ChildProcess lobby;
  int lobbyPort;
};

TEST(Autoplay, PlaysANewGuestFromTheTitleIntoAPracticeMatchWithALineAndAPictureForEachStage) {
  const Servers servers;
  const TempFolder run;
  testing::internal::CaptureStdout();
  const int exitCode = Autoplay({.profile = run / "profile",
                                 .screenshots = run / "pictures",
                                 .timeLimit = 300,
                                 .lastWave = 2,
                                 .size = {640, 360},
                                 .prepare = [&] { servers.Prepare(); }});
  const std::string output = testing::internal::GetCapturedStdout();
  ASSERT_EQ(exitCode, 0) << output << servers.lobby.Output();

  std::size_t from = 0;
  for (const std::string& stage : kStages) {
    const std::size_t at = output.find("] " + stage + "\n", from);
    EXPECT_NE(at, std::string::npos) << "'" << stage << "' after what came before, in:\n" << output;
    if (at != std::string::npos) from = at;
  }
  int pictures = 0;
  for (const auto& entry : std::filesystem::directory_iterator(run / "pictures")) {
    EXPECT_EQ(entry.path().extension(), ".png");
    EXPECT_GT(entry.file_size(), 0u);
    ++pictures;
  }
  EXPECT_EQ(pictures, std::ranges::count(output, '\n')) << "a picture for each line";
  EXPECT_TRUE(std::filesystem::exists(run / "profile/autoplay.log")) << "the game's own lines are kept apart";
}

// One clear line and a non-zero exit, as from the command line.
TEST(Autoplay, RefusesABadArgumentInOneLineThatNamesIt) {
  struct Case {
    std::vector<std::string> arguments;
    std::string_view named;
  };
  for (const Case& c :
       {Case{{"--time-limit", "soon"}, "--time-limit"}, Case{{"--time-limit", "-5"}, "--time-limit"},
        Case{{"--last-wave", "0"}, "--last-wave"}, Case{{"--size", "wide"}, "size"},
        Case{{"--profile"}, "--profile"}, Case{{"--colour", "red"}, "--colour"}}) {
    std::vector<std::string> arguments{"autoplay"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    ChildProcess tools("vorrak-tools", arguments, {});
    EXPECT_NE(tools.AwaitExit(), 0) << c.named;
    const std::string output = tools.Output();
    EXPECT_THAT(output, testing::HasSubstr(std::string(c.named)));
    EXPECT_EQ(std::ranges::count(output, '\n'), 1) << output;
  }
}

TEST(Autoplay, EndsByItselfWithAFailureLineWhenTheServersDoNotAnswerInTime) {
  const TempFolder run;
  ChildProcess tools(
      "vorrak-tools",
      {"autoplay", "--profile", (run / "profile").string(), "--time-limit", "3", "--size", "640x360"},
      {{"VORRAK_BACKEND_URL", "http://127.0.0.1:9"}});
  EXPECT_EQ(tools.AwaitExit(), 1);
  EXPECT_THAT(tools.Output(),
              testing::HasSubstr(
                  "autoplay: failed getting from the title screen to the lobby: out of time after 3 s"))
      << tools.Output();
}

}  // namespace
}  // namespace vorrak
