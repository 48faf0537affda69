/*
 * Builds analytics events and records each one in memory, in a file and, if there is an address,
 * over HTTP. An AnalyticsEvent collects its parameters through chained Add calls; RecordEvent
 * wraps them with the user, session and time as one JSON line. The user id is settled in the
 * constructor, while the session id and the addresses come from Start, so an event recorded before
 * Start is dropped.
 */
#include "services/analytics/analytics_client.h"

#include <fstream>

#include "core/guid.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/files.h"
#include "net/http/http.h"

namespace vorrak {
namespace {

constexpr auto kFolder = "analytics";
constexpr auto kUserIdFile = "user_id";
constexpr auto kEventsFile = "events.jsonl";
constexpr auto kKeyHeader = "Environment-Key";

std::filesystem::path ClientFolder() {
  const std::filesystem::path& data = World::Current().options.dataFolder;
  // An empty data folder has to give an empty path: joined with kFolder it would become the
  // relative path "analytics", and files would land in the working directory. Callers take the
  // empty path as a sign to write nothing.
  return data.empty() ? std::filesystem::path() : data / kFolder;
}

Value EntryValue(const ProductValue::Entry& entry) {
  return Value::Map({{"name", entry.name}, {"type", entry.type}, {"amount", entry.amount}});
}

}  // namespace

void ProductValue::AddItem(std::string name, std::string type, int amount) {
  // Entries are not merged: adding 3 and then 2 of the same name gives two entries, not one of 5.
  items.push_back({std::move(name), std::move(type), amount});
}

void ProductValue::AddVirtualCurrency(std::string name, std::string type, int amount) {
  virtualCurrencies.push_back({std::move(name), std::move(type), amount});
}

void ProductValue::SetRealCurrency(std::string type, int amount) {
  realCurrency = RealCurrency{std::move(type), amount};
}

Value ProductValue::ToValue() const {
  Value value = Value::Map();
  // Both lists are set even when empty, so a lone AddItem("Gem", "pack", 3) still yields an empty
  // "virtualCurrencies".
  Value& itemList = value.Set("items", Value::List());
  for (const Entry& item : items) itemList.Append(EntryValue(item));
  Value& currencyList = value.Set("virtualCurrencies", Value::List());
  for (const Entry& currency : virtualCurrencies) currencyList.Append(EntryValue(currency));
  if (realCurrency) {
    value.Set("realCurrency", Value::Map({{"type", realCurrency->type}, {"amount", realCurrency->amount}}));
  }
  return value;
}

AnalyticsEvent& AnalyticsEvent::AddText(std::string_view parameter, std::string_view value) {
  parameters.Set(parameter, Value(std::string(value)));
  return *this;
}

AnalyticsEvent& AnalyticsEvent::AddInt(std::string_view parameter, int value) {
  parameters.Set(parameter, Value(value));
  return *this;
}

AnalyticsEvent& AnalyticsEvent::AddFloat(std::string_view parameter, float value) {
  parameters.Set(parameter, Value(value));
  return *this;
}

AnalyticsEvent& AnalyticsEvent::AddBool(std::string_view parameter, bool value) {
  parameters.Set(parameter, Value(value));
  return *this;
}

AnalyticsEvent& AnalyticsEvent::AddDate(std::string_view parameter, DateTime value) {
  parameters.Set(parameter, Value(DateText(value)));
  return *this;
}

AnalyticsEvent& AnalyticsEvent::AddTexts(std::string_view parameter, const std::vector<std::string>& values) {
  // No values give an empty list, not a missing parameter.
  Value list = Value::List();
  for (const std::string& value : values) list.Append(Value(value));
  parameters.Set(parameter, std::move(list));
  return *this;
}

AnalyticsEvent& AnalyticsEvent::AddProduct(std::string_view parameter, const ProductValue& value) {
  parameters.Set(parameter, value.ToValue());
  return *this;
}

std::vector<std::string> AnalyticsEvent::ParameterNames() const {
  std::vector<std::string> names;
  for (const Value::Member& member : parameters.Members()) names.push_back(member.key);
  return names;
}

AnalyticsClient& AnalyticsClient::Shared() {
  return PerWorld<AnalyticsClient>();
}

AnalyticsClient::AnalyticsClient() {
  const std::filesystem::path folder = ClientFolder();
  if (!folder.empty()) {
    const std::filesystem::path path = folder / kUserIdFile;
    // Trim removes the newline written below. No content, or only whitespace, counts as a new
    // installation.
    userId = std::string(Trim(ReadWholeFile(path).value_or("")));
    if (userId.empty()) {
      userId = Guid::New().ToString();
      isNewInstallation = true;
      Guarded("Keeping the analytics user id", [&] { WriteFileAtomically(path, userId + "\n"); });
    }
  } else {
    // Nothing can be kept, so each run counts as a new installation and newPlayer, when switched
    // on, is recorded each time.
    userId = Guid::New().ToString();
    isNewInstallation = true;
  }
}

void AnalyticsClient::Start(std::string key, std::string collect, std::string engage) {
  if (hasStarted) return;
  // Set before the automatic events, because RecordEvent drops everything while it is false. The
  // session id and the collection address must be in place by then too.
  hasStarted = true;
  environmentKey = std::move(key);
  collectUrl = std::move(collect);
  engageUrl = std::move(engage);
  sessionId = Guid::New().ToString();
  if (automaticEvents.newPlayer && isNewInstallation) RecordEvent(AnalyticsEvent("newPlayer"));
  if (automaticEvents.gameStarted) RecordEvent(AnalyticsEvent("gameStarted"));
  if (automaticEvents.clientDevice) RecordEvent(AnalyticsEvent("clientDevice"));
}

void AnalyticsClient::RecordEvent(const AnalyticsEvent& event) {
  if (!hasStarted) return;
  recorded.push_back(event);
  // Built once, so that the log, the file and the upload carry the same timestamp.
  const std::string line = Envelope(event).ToJson();
  if (debugMode) Log::Message("Analytics event: " + line);
  Keep(line);
  if (!collectUrl.empty()) Upload(line);
}

Value AnalyticsClient::Envelope(const AnalyticsEvent& event) const {
  return Value::Map({{"eventName", event.Name()},
                     {"userID", userId},
                     {"sessionID", sessionId},
                     {"eventTimestamp", DateText(Time::UtcNow())},
                     {"eventParams", event.Parameters()}});
}

void AnalyticsClient::Keep(const std::string& line) const {
  const std::filesystem::path folder = ClientFolder();
  if (folder.empty()) return;
  std::error_code ignored;
  // A failure here or in opening the file is not reported: the line is then missing from the file,
  // but the event stays in recorded and is still uploaded.
  std::filesystem::create_directories(folder, ignored);
  std::ofstream out(folder / kEventsFile, std::ios::app);
  out << line << '\n';
}

void AnalyticsClient::Upload(const std::string& line) {
  // Counted before Send, so the count cannot fall below zero even if the answer arrives during the
  // call. An answer lowers it whatever the response says.
  ++uploadsUnderway;
  HttpRequest request{.url = collectUrl, .body = line};
  request.headers["Content-Type"] = "application/json";
  if (!environmentKey.empty()) request.headers[kKeyHeader] = environmentKey;
  Http::Send(std::move(request), {uploads, [this](const HttpResponse&) { --uploadsUnderway; }});
}

}  // namespace vorrak
