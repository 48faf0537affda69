#include "tools/dev/data_tools.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "core/prefs.h"
#include "engine/data/value.h"
#include "engine/describe.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "engine/logging.h"
#include "engine/text.h"
#include "net/http/http.h"
#include "services/account/account.h"
#include "services/data/cloud_data_fetcher.h"
#include "services/service.h"
#include "tools/dev/tool_world.h"
#include "tools/tool_command.h"

namespace vorrak {
namespace {

constexpr std::string_view kRatingStatistic = "Rating";
constexpr double kSecondsAPlayer = 0.5;
constexpr double kSecondsBeforeTheList = 3;

constexpr std::string_view kServerPathKey = "serverPath";
constexpr std::string_view kNoServerPath = "none";

constexpr std::string_view kRedacted = "[redacted]";
// Field names that carry a secret, in any case.
constexpr std::array<std::string_view, 7> kSecretNames{"password", "secret", "token",     "ticket",
                                                       "key",      "auth",   "credential"};

bool IsSecretName(std::string_view name) {
  std::string lower(name);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return std::ranges::any_of(
      kSecretNames, [&](std::string_view secret) { return lower.find(secret) != std::string::npos; });
}

void RedactValue(Value& value) {
  if (value.IsMap()) {
    for (Value::Member& member : value.Members()) {
      if (IsSecretName(member.key) && !member.value.IsMap() && !member.value.IsList()) {
        member.value = kRedacted;
      } else {
        RedactValue(member.value);
      }
    }
  } else if (value.IsList()) {
    for (Value& item : value.Items()) RedactValue(item);
  }
}

// "a=1&password=x" keeps its shape.
std::string RedactForm(std::string_view text) {
  std::string redacted;
  for (std::string_view rest = text; !rest.empty();) {
    const std::size_t end = std::min(rest.find('&'), rest.size());
    const std::string_view pair = rest.substr(0, end);
    const std::size_t equals = pair.find('=');
    if (equals != std::string_view::npos && IsSecretName(pair.substr(0, equals))) {
      redacted += fmt::format("{}={}", pair.substr(0, equals), kRedacted);
    } else {
      redacted += pair;
    }
    if (end < rest.size()) redacted += '&';
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return redacted;
}

}  // namespace

VORRAK_TYPE(LeaderboardFetcher);
VORRAK_TYPE(BackendUtils);
VORRAK_TYPE(RunLocalTestServer);
VORRAK_TYPE_AS(components::VCR, "VCR");
VORRAK_TYPE_AS(components::WWW_VCR, "WWW_VCR");

void LeaderboardFetcher::Describe(Type<LeaderboardFetcher>& type) {
  type.Field("startPos", &LeaderboardFetcher::startPos);
}

void LeaderboardFetcher::Start() {
  players.clear();
  const Handle<ICloudDataFetcher> fetcher = Service::CloudDataFetcher();
  if (!fetcher) {
    LogError("There is no backend to ask for the leaderboard");
    isDone = hasFailed = true;
    return;
  }
  fetcher->FetchLeaderboard(startPos, kPageSize, std::string(kRatingStatistic),
                            {*this, [this](std::vector<LeaderboardRow> rows,
                                           std::optional<DateTime>) { StartRoutine(List(rows)); }},
                            {*this, [this](std::string error) {
                               LogError("{}", error);
                               isDone = hasFailed = true;
                             }});
}

Task LeaderboardFetcher::List(std::vector<LeaderboardRow> rows) {
  for (const LeaderboardRow& row : rows) {
    players.emplace_back(row.playerId, row.name);
    co_await Seconds(kSecondsAPlayer);
  }
  co_await Seconds(kSecondsBeforeTheList);
  std::string list;
  int position = startPos;
  for (const auto& [first, second] : players) list += fmt::format("{},{},{}\n", ++position, first, second);
  LogInfo("{}", list);
  isDone = true;
}

void BackendUtils::Describe(Type<BackendUtils>& type) {
  type.Field("playersToGrantItem", &BackendUtils::playersToGrantItem)
      .Field("itemToGrant", &BackendUtils::itemToGrant)
      .Field("playersToRevokeItems", &BackendUtils::playersToRevokeItems)
      .Field("itemsToRevoke", &BackendUtils::itemsToRevoke)
      .Field("playersToConsumeItems", &BackendUtils::playersToConsumeItems)
      .Field("itemsToConsume", &BackendUtils::itemsToConsume)
      .Field("playersToDelete", &BackendUtils::playersToDelete);
}

void RunLocalTestServer::Describe(Type<RunLocalTestServer>& type) {
  type.Field("localServerPath", &RunLocalTestServer::localServerPath);
}

void RunLocalTestServer::Start() {
  const std::string path = Prefs::GetString(kServerPathKey, kNoServerPath);
  if (!path.empty()) localServerPath = path;
}

namespace components {

void Tape::Describe(Type<Tape>& type) {
  type.Field("url", &Tape::url)
      .Field("post", &Tape::post)
      .Field("text", &Tape::text)
      .Field("isError", &Tape::isError);
}

void VCR::Describe(Type<VCR>& type) {
  type.Field("tapes", &VCR::tapes);
}

void WWW_VCR::Describe(Type<WWW_VCR>& type) {
  type.Field("responseDelay", &WWW_VCR::responseDelay)
      .Field("vcrFile", &WWW_VCR::vcrFile)
      .Field("forceWWWRequest", &WWW_VCR::forceWWWRequest)
      .Field("disableWrite", &WWW_VCR::disableWrite);
}

std::string WWW_VCR::Redact(std::string_view text) {
  try {
    Value json = Value::ParseJson(text);
    if (json.IsMap() || json.IsList()) {
      RedactValue(json);
      return json.ToJson();
    }
  } catch (const DataError&) {
    // Not JSON, so perhaps a form.
  }
  return RedactForm(text);
}

Task WWW_VCR::GetResponse(RequestParams request) {
  requestParams = std::move(request);
  if (!forceWWWRequest && vcrFile) {
    const std::string post = Redact(requestParams.postData);
    const auto tape = std::ranges::find_if(
        vcrFile->tapes, [&](const Tape& tape) { return tape.url == requestParams.url && tape.post == post; });
    if (tape != vcrFile->tapes.end()) {
      const auto& answer = tape->isError ? requestParams.setWWWError : requestParams.setWWWResponse;
      if (answer) answer(tape->text);
      co_return;
    }
  }
  co_await MakeRealRequest();
}

Task WWW_VCR::MakeRealRequest() {
  HttpRequest http{.url = requestParams.url, .headers = requestParams.headers};
  if (!requestParams.postData.empty()) http.body = requestParams.postData;
  HttpResponse response;
  co_await Http::Fetch(std::move(http), response);
  const bool failed = !response.error.empty();
  const std::string& text = failed ? response.error : response.body;
  if (vcrFile && !disableWrite) {
    vcrFile->tapes.push_back({.url = requestParams.url,
                              .post = Redact(requestParams.postData),
                              .text = Redact(text),
                              .isError = failed});
  }
  const auto& answer = failed ? requestParams.setWWWError : requestParams.setWWWResponse;
  if (answer) answer(text);
}

}  // namespace components

namespace {

// Ample for a login and a page of the board, which lists a player every half second.
constexpr double kLeaderboardSeconds = 60;
// Ample for one web request, with its retries.
constexpr double kRequestSeconds = 60;

int RunLeaderboard(const std::vector<std::string>& arguments) {
  if (arguments.size() > 1) throw std::invalid_argument("give at most the number of rows before the page");
  std::optional<int> start = arguments.empty() ? 450 : ParseInt(arguments[0]);
  if (!start || *start < 0) throw std::invalid_argument("the rows before the page are a number of 0 or more");
  ToolWorld world;
  GameObject& services = GameObject::Create("Services");
  auto& account = services.AddComponent<Account>();
  Service::Account() = account;
  Service::CloudDataFetcher() = services.AddComponent<CloudDataFetcher>();
  services.SetActive(true);
  Handle<LeaderboardFetcher> fetcher;
  std::optional<std::string> failure;
  account.LoginWithDeviceID(true,
                            {services,
                             [&] {
                               GameObject& host = GameObject::Create("Leaderboard");
                               fetcher = host.AddComponent<LeaderboardFetcher>();
                               fetcher->startPos = *start;
                             }},
                            {services, [&](std::string error) { failure = std::move(error); }});
  const bool finished =
      world.StepUntil([&] { return failure || (fetcher && fetcher->IsDone()); }, kLeaderboardSeconds);
  if (failure) throw std::runtime_error(fmt::format("cannot log in: {}", *failure));
  if (!finished) throw std::runtime_error("the backend did not answer in time");
  return fetcher->HasFailed() ? 1 : 0;
}

std::shared_ptr<components::VCR> ReadRecording(const std::string& file) {
  auto recording = std::make_shared<components::VCR>();
  const std::optional<std::string> text = ReadWholeFile(file);
  if (!text) return recording;
  const Value tapes = Value::ParseJson(*text, file);
  if (!tapes.IsList()) tapes.Fail("a recording is a JSON array of exchanges");
  for (const Value& tape : tapes.Items()) {
    if (!tape.IsMap()) tape.Fail("an exchange is a JSON object");
    recording->tapes.push_back({.url = tape.At("url").AsString(),
                                .post = tape["post"].IsNull() ? "" : tape["post"].AsString(),
                                .text = tape["text"].IsNull() ? "" : tape["text"].AsString(),
                                .isError = !tape["isError"].IsNull() && tape["isError"].AsBool()});
  }
  return recording;
}

void WriteRecording(const std::string& file, const components::VCR& recording) {
  Value tapes = Value::List();
  for (const components::Tape& tape : recording.tapes) {
    Value entry = Value::Map();
    entry.Set("url", tape.url);
    entry.Set("post", tape.post);
    entry.Set("text", tape.text);
    entry.Set("isError", tape.isError);
    tapes.Append(std::move(entry));
  }
  WriteFileAtomically(file, tapes.ToJson() + "\n");
}

int RunRequestRecorder(const std::vector<std::string>& arguments) {
  std::vector<std::string> words;
  bool force = false;
  bool noRecord = false;
  for (const std::string& word : arguments) {
    if (word == "--force") {
      force = true;
    } else if (word == "--no-record") {
      noRecord = true;
    } else if (word.starts_with("--")) {
      throw std::invalid_argument(fmt::format("unknown option {}", word));
    } else {
      words.push_back(word);
    }
  }
  if (words.size() < 2 || words.size() > 3)
    throw std::invalid_argument("name a recording, a URL and perhaps a body");
  ToolWorld world;
  GameObject& host = GameObject::Create("Request Recorder");
  auto& recorder = host.AddComponent<components::WWW_VCR>();
  recorder.vcrFile = ReadRecording(words[0]);
  recorder.forceWWWRequest = force;
  recorder.disableWrite = noRecord;
  std::optional<std::pair<bool, std::string>> answer;
  components::WWW_VCR::RequestParams request{
      .url = words[1],
      .postData = words.size() > 2 ? words[2] : "",
      .setWWWResponse = [&](const std::string& text) { answer.emplace(true, text); },
      .setWWWError = [&](const std::string& text) { answer.emplace(false, text); }};
  recorder.StartRoutine(recorder.GetResponse(std::move(request)));
  if (!world.StepUntil([&] { return answer.has_value(); }, kRequestSeconds)) {
    throw std::runtime_error("no answer came in time");
  }
  if (!noRecord) WriteRecording(words[0], *recorder.vcrFile);
  fmt::print("{}\n", answer->second);
  return answer->first ? 0 : 1;
}

int RunLocalServerPath(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) throw std::invalid_argument("name the folder of the game's preferences");
  ToolWorld world({.dataFolder = arguments[0]});
  GameObject& host = GameObject::Create("Local Test Server");
  auto& server = host.AddComponent<RunLocalTestServer>();
  host.SetActive(true);
  world.StepFrames(1);
  fmt::print("{}\n", server.localServerPath);
  return 0;
}

VORRAK_TOOL(
    {"leaderboard", "[ROWS_BEFORE]",
     "Logs in with this device's account and lists a page of the rating leaderboard (after 450 rows unless "
     "told)",
     &RunLeaderboard});
VORRAK_TOOL({"request-recorder", "RECORDING.json URL [BODY] [--force] [--no-record]",
             "Answers a web request from a recording, or makes it and records it with its secrets redacted",
             &RunRequestRecorder});
VORRAK_TOOL({"local-server-path", "DATA_FOLDER",
             "Prints where the game's preferences say a developer's own server was built",
             &RunLocalServerPath});

}  // namespace
}  // namespace vorrak
