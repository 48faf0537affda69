#include "tools/dev/data_tools.h"

#include <algorithm>
#include <array>

#include "core/prefs.h"
#include "engine/describe.h"
#include "engine/logging.h"
#include "net/http/http.h"
#include "services/data/cloud_data_fetcher.h"
#include "services/service.h"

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
}  // namespace vorrak
