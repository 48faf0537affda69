/*
 * Checks three data tools in a stepped world: a leaderboard fetch through the cloud data service,
 * a recorder that answers web requests from tapes or the network, and a server path kept in the
 * preferences. Test backends and transports are put in place before the request that uses them.
 * Answers arrive while the world is stepped, so tests advance time until a result is there. The
 * last test runs the matching commands, with addresses where nothing answers, to check their exit
 * codes and messages.
 */
#include "tools/dev/data_tools.h"

#include <cstdlib>

#include "core/prefs.h"
#include "engine/files.h"
#include "engine/temp_folder.h"
#include "net/http/http.h"
#include "run_tool.h"
#include "services/data/editor_data_fetcher.h"
#include "services/service.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

using components::Tape;
using components::VCR;
using components::WWW_VCR;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::Pair;

TEST(LeaderboardFetcher, ListsThePageNumberedFromTheRowAfterTheStart) {
  TestWorld world;
  auto& backend = *world.Build("EditorDataFetcher: {}").GetComponent<EditorDataFetcher>();
  // The printed number is one above the stored rank: rank 450 is listed as 451 and rank 451 as
  // 452.
  backend.topLeaderboardRows = {{.playerId = "p1", .name = "Ardent", .rank = 450, .stat = 1200},
                                {.playerId = "p2", .name = "Brisk", .rank = 451, .stat = 1190}};
  // The backend has to be in the service before the fetcher starts, or the fetch would not reach
  // these rows.
  Service::CloudDataFetcher() = backend;
  auto& fetcher = *world.Build("LeaderboardFetcher: {}").GetComponent<LeaderboardFetcher>();
  // A player each half second, then three seconds more.
  world.StepSeconds(3.9);
  // Two players at half a second each and three seconds more make 4 s. At 3.9 s the fetch must
  // still be running, and the 0.3 s allowed next carries it past the end.
  EXPECT_FALSE(fetcher.IsDone());
  ASSERT_TRUE(world.StepUntil([&] { return fetcher.IsDone(); }, 0.3));
  EXPECT_THAT(fetcher.players, ElementsAre(Pair("p1", "Ardent"), Pair("p2", "Brisk")));
  EXPECT_TRUE(world.HasLogged("451,p1,Ardent\n452,p2,Brisk\n"));
  EXPECT_FALSE(fetcher.HasFailed());
}

// A backend that refuses the board.
class RefusingBackend : public EditorDataFetcher {
 public:
  // Calls the error callback before returning and never the success callback, so the fetcher can
  // be done after the single frame that the test steps.
  void FetchLeaderboard(int, int, std::string, Callback<Rows, std::optional<DateTime>>,
                        ErrorCallback error) override {
    error("the board is closed");
  }
};

TEST(LeaderboardFetcher, ARefusedPageIsLoggedAndCountsAsAFailure) {
  TestWorld world;
  GameObject& host = world.Build("{name: Backend}");
  Service::CloudDataFetcher() = host.AddComponent<RefusingBackend>();
  auto& fetcher = *world.Build("LeaderboardFetcher: {}").GetComponent<LeaderboardFetcher>();
  world.StepFrames(1);
  EXPECT_TRUE(fetcher.IsDone());
  EXPECT_TRUE(fetcher.HasFailed());
  EXPECT_TRUE(world.TakeError("the board is closed"));
}

// Answers each request alike, with a failure for a URL ending in "/down" and a ticket for one ending in
// "/session".
class EchoTransport : public HttpTransport {
 public:
  // The list belongs to the test, which can still read the requests after Http has taken ownership
  // of the transport.
  explicit EchoTransport(std::vector<HttpRequest>& sent) : sent(sent) {}
  void Start(const HttpRequest& request, Finish finish) override {
    sent.push_back(request);
    const bool down = request.url.ends_with("/down");
    const std::string body = request.url.ends_with("/session") ? R"({"sessionTicket":"t1"})" : "live answer";
    // The answer is only queued here, so a caller never gets it from inside Start. The request is
    // captured by copy because the reference is only good for the length of this call.
    waiting.push_back([request, finish, down, body] {
      finish(down ? HttpResponse{.error = "down"} : HttpResponse{.status = 200, .body = body});
    });
  }
  void Poll() override {
    // The queue is emptied before its answers run. An answer that starts another request then adds
    // to a new queue, without disturbing this loop, and that request is answered at the next Poll.
    for (auto& answer : std::exchange(waiting, {})) answer();
  }

 private:
  std::vector<HttpRequest>& sent;
  std::vector<std::function<void()>> waiting;
};

class RequestRecorder : public testing::Test {
 protected:
  void SetUp() override {
    Http::UseTransport(std::make_unique<EchoTransport>(sent));
    // The test and the recorder share one recording, so a test can fill the tapes beforehand and
    // read afterwards what was added.
    recorder.vcrFile = recording;
  }

  // "ok: text" or "error: text".
  std::string Ask(std::string url, std::string body = "") {
    std::string answer;
    // Both callbacks write to the local answer, so the world is stepped here until one of them has
    // run. If neither does within the limit, the expectation fails and the returned text is empty.
    recorder.StartRoutine(
        recorder.GetResponse({.url = std::move(url),
                              .postData = std::move(body),
                              .setWWWResponse = [&](const std::string& text) { answer = "ok: " + text; },
                              .setWWWError = [&](const std::string& text) { answer = "error: " + text; }}));
    EXPECT_TRUE(world.StepUntil([&] { return !answer.empty(); }, 1));
    return answer;
  }

  TestWorld world;
  std::vector<HttpRequest> sent;
  std::shared_ptr<VCR> recording = std::make_shared<VCR>();
  WWW_VCR& recorder = *world.Build("WWW_VCR: {}").GetComponent<WWW_VCR>();
};

TEST_F(RequestRecorder, AnswersFromTheFirstMatchingTapeWithoutARequest) {
  // A tape matches on URL and post together. The last two tapes have the same pair, so the earlier
  // one wins, and its isError sends the text to the error callback.
  recording->tapes = {{.url = "/a", .post = "one", .text = "first"},
                      {.url = "/a", .post = "two", .text = "refused", .isError = true},
                      {.url = "/a", .post = "two", .text = "second"}};
  EXPECT_EQ(Ask("/a", "one"), "ok: first");
  EXPECT_EQ(Ask("/a", "two"), "error: refused");
  EXPECT_TRUE(sent.empty());
}

TEST_F(RequestRecorder, RecordsARequestThatTheTapesLackWithItsSecretsRedacted) {
  EXPECT_EQ(Ask("/login", R"({"deviceId":"d1","password":"hunter2"})"), "ok: live answer");
  EXPECT_EQ(Ask("/down"), "error: down");
  ASSERT_EQ(sent.size(), 2);
  // Redaction touches the tape only: the request goes out with its real password.
  EXPECT_EQ(sent[0].body, R"({"deviceId":"d1","password":"hunter2"})");
  EXPECT_FALSE(sent[1].body);
  // A failed request is recorded as well, so that a replay can repeat the failure.
  ASSERT_EQ(recording->tapes.size(), 2);
  EXPECT_EQ(recording->tapes[0].post, R"({"deviceId":"d1","password":"[redacted]"})");
  EXPECT_EQ(recording->tapes[1].text, "down");
  EXPECT_TRUE(recording->tapes[1].isError);
  // The caller gets the answer as it came; the recording keeps no secret of it.
  EXPECT_EQ(Ask("/session"), R"(ok: {"sessionTicket":"t1"})");
  EXPECT_EQ(recording->tapes.back().text, R"({"sessionTicket":"[redacted]"})");
  // The redacted tape still answers the same request.
  EXPECT_EQ(Ask("/login", R"({"deviceId":"d1","password":"hunter2"})"), "ok: live answer");
  // The raw post differs from the "[redacted]" one on the tape, so the lookup has to compare
  // redacted forms. The count stays at the three requests sent before: /login, /down and /session.
  EXPECT_EQ(sent.size(), 3);
}

TEST_F(RequestRecorder, RequestsWithoutRecordingOrAlwaysWhenTold) {
  recorder.disableWrite = true;
  EXPECT_EQ(Ask("/a"), "ok: live answer");
  EXPECT_TRUE(recording->tapes.empty());

  recorder.disableWrite = false;
  recorder.forceWWWRequest = true;
  recording->tapes = {{.url = "/a", .text = "recorded"}};
  EXPECT_EQ(Ask("/a"), "ok: live answer");
  // The forced request passes over the matching tape and its answer is added as a second one, so
  // the recording goes from one tape to two.
  EXPECT_EQ(recording->tapes.size(), 2);

  // Without a recording the request is still answered.
  recorder.vcrFile = nullptr;
  EXPECT_EQ(Ask("/a"), "ok: live answer");
}

// Covers nested objects, lists and form bodies. Only the value is replaced; key names,
// neighbouring fields and a form part without "=" stay as they are.
TEST(RequestRedaction, BlanksSecretLookingValuesOnly) {
  for (
      const auto& [text, redacted] : std::vector<std::pair<std::string, std::string>>{
          {R"({"sessionTicket":"s","data":{"AuthKey":"k","keep":1},"list":[{"token":"t"}]})",
           R"({"sessionTicket":"[redacted]","data":{"AuthKey":"[redacted]","keep":1},"list":[{"token":"[redacted]"}]})"},
          {"user=a&password=b&x", "user=a&password=[redacted]&x"},
          {"plain answer", "plain answer"},
          {"", ""}}) {
    EXPECT_EQ(WWW_VCR::Redact(text), redacted) << text;
  }
}

TEST(RunLocalTestServer, TakesTheStoredServerPathOrNone) {
  TestWorld world;
  auto& none = *world.Build("RunLocalTestServer: {}").GetComponent<RunLocalTestServer>();
  world.StepFrames(1);
  EXPECT_EQ(none.localServerPath, "none");
  // The path is read as the component starts, so the preference is set before the second one is
  // built.
  Prefs::SetString("serverPath", "/builds/match");
  auto& stored = *world.Build("RunLocalTestServer: {}").GetComponent<RunLocalTestServer>();
  world.StepFrames(1);
  EXPECT_EQ(stored.localServerPath, "/builds/match");
}

TEST(DataToolCommands, RecordReplayAndReportWhatTheyCannotReach) {
  TempFolder folder;
  const std::string file = (folder / "recording.json").string();
  // Nothing listens on port 1 of the loopback.
  const std::string url = "http://127.0.0.1:1/login";
  const ToolRun first = RunToolCommand({"request-recorder", file, url, R"({"password":"p"})"});
  EXPECT_EQ(first.exitCode, 1);
  const std::string recorded = *ReadWholeFile(file);
  EXPECT_THAT(recorded, HasSubstr("[redacted]"));
  // The post is stored as a string inside JSON, where its quotes are escaped, so the search is for
  // the escaped form of the password.
  EXPECT_THAT(recorded, Not(HasSubstr(R"(\"p\")")));
  // The doubled braces are fmt's way of writing single ones. This replaces the recorded failure
  // with a successful exchange for the same URL, so the text can only come from the tape.
  WriteFileAtomically(file, fmt::format(R"([{{"url": "{}", "post": "", "text": "from the tape"}}])", url));
  const ToolRun replay = RunToolCommand({"request-recorder", file, url});
  EXPECT_EQ(replay.exitCode, 0) << replay.errors;
  EXPECT_EQ(replay.output, "from the tape\n");
  WriteFileAtomically(file, "{}");
  EXPECT_THAT(RunToolCommand({"request-recorder", file, url}).errors, HasSubstr("JSON array of exchanges"));

  const ToolRun path = RunToolCommand({"local-server-path", folder.path.string()});
  EXPECT_EQ(path.output, "none\n");

  setenv("VORRAK_BACKEND_URL", "http://127.0.0.1:1", 1);
  const ToolRun board = RunToolCommand({"leaderboard", "10"});
  // Unset straight after the run, ahead of the checks, so that the address does not carry over
  // into later commands or tests.
  unsetenv("VORRAK_BACKEND_URL");
  EXPECT_EQ(board.exitCode, 1);
  EXPECT_THAT(board.errors, HasSubstr("cannot log in"));
  EXPECT_THAT(RunToolCommand({"leaderboard", "ten"}).errors, HasSubstr("a number of 0 or more"));
}

}  // namespace
}  // namespace vorrak
