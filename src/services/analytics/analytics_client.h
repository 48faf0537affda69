#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/clock.h"
#include "engine/data/value.h"
#include "engine/object.h"

namespace vorrak {

// What a purchase took or gave, in the analytics service's terms.
struct ProductValue {
  struct Entry {
    std::string name;
    std::string type;
    int amount = 0;
  };
  struct RealCurrency {
    std::string type;
    int amount = 0;
  };

  void AddItem(std::string name, std::string type, int amount);
  void AddVirtualCurrency(std::string name, std::string type, int amount);
  void SetRealCurrency(std::string type, int amount);
  // {"items": [...], "virtualCurrencies": [...]}, and "realCurrency" when there is one.
  Value ToValue() const;

  std::vector<Entry> items;
  std::vector<Entry> virtualCurrencies;
  std::optional<RealCurrency> realCurrency;
};

// One named event with its parameters in the order in which they were added. A name added again keeps
// its place and takes the new value.
class AnalyticsEvent {
 public:
  explicit AnalyticsEvent(std::string name) : name(std::move(name)) {}

  AnalyticsEvent& AddText(std::string_view parameter, std::string_view value);
  AnalyticsEvent& AddInt(std::string_view parameter, int value);
  AnalyticsEvent& AddFloat(std::string_view parameter, float value);
  AnalyticsEvent& AddBool(std::string_view parameter, bool value);
  // Written in the one stored form of times.
  AnalyticsEvent& AddDate(std::string_view parameter, DateTime value);
  AnalyticsEvent& AddTexts(std::string_view parameter, const std::vector<std::string>& values);
  AnalyticsEvent& AddProduct(std::string_view parameter, const ProductValue& value);

  const std::string& Name() const { return name; }
  // A map, empty until the first parameter.
  const Value& Parameters() const { return parameters; }
  // Null when the event has no such parameter.
  const Value& operator[](std::string_view parameter) const { return parameters[parameter]; }
  std::vector<std::string> ParameterNames() const;

 private:
  std::string name;
  Value parameters = Value::Map();
};

// The world's analytics client. It keeps every recorded event of the run, appends each as one JSON
// line to "analytics/events.jsonl" in the world's data folder, and posts it to the collection address
// only when one was given at the start. Nothing is recorded before the start.
class AnalyticsClient {
 public:
  struct AutomaticEvents {
    // On the installation's first start only.
    bool newPlayer = false;
    bool gameStarted = false;
    bool clientDevice = false;
  };

  static AnalyticsClient& Shared();

  AnalyticsClient();
  AnalyticsClient(const AnalyticsClient&) = delete;

  // Before the start.
  void SetAutomaticEvents(AutomaticEvents events) { automaticEvents = events; }
  // A second start changes nothing. The key goes with each upload and nowhere else.
  void Start(std::string environmentKey, std::string collectUrl, std::string engageUrl);
  void SetClientVersion(std::string version) { clientVersion = std::move(version); }
  // Also writes each recorded event to the log.
  void SetDebugMode(bool debug) { debugMode = debug; }

  bool HasStarted() const { return hasStarted; }
  // The installation's own id, kept in the data folder; a new one each run without a data folder.
  const std::string& UserId() const { return userId; }
  // New at each start; empty before it.
  const std::string& SessionId() const { return sessionId; }
  // While a posted event has had no answer.
  bool IsUploading() const { return uploadsUnderway > 0; }
  const std::string& ClientVersion() const { return clientVersion; }

  // Hands the event over for upload. Dropped when the client has not started.
  void RecordEvent(const AnalyticsEvent& event);
  // This run's recorded events, oldest first.
  const std::vector<AnalyticsEvent>& Recorded() const { return recorded; }

 private:
  Value Envelope(const AnalyticsEvent& event) const;
  void Keep(const std::string& line) const;
  void Upload(const std::string& line);

  AutomaticEvents automaticEvents;
  bool isNewInstallation = false;
  bool hasStarted = false;
  bool debugMode = false;
  int uploadsUnderway = 0;
  std::string userId;
  std::string sessionId;
  std::string clientVersion;
  std::string environmentKey;
  std::string collectUrl;
  std::string engageUrl;
  std::vector<AnalyticsEvent> recorded;
  // Owns the answers to uploads.
  Object uploads;
};

}  // namespace vorrak
