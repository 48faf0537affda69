/*
 * Turns the operators' texts into typed values and asks for them again after a long pause.
 * TitleData listens to the store's event and handles each entry on its own, so a bad one does not
 * hold up the others. OnSuspendDataUpdater only calls the store's UpdateTitleData; the new values
 * come back through the same event.
 */
#include "services/data/title_data.h"

#include "engine/engine.h"
#include "services/data/cloud_data_store.h"
#include "services/service.h"

namespace vorrak {
namespace {

constexpr auto kWeeklyGuardiansKey = "weeklyGuardians";
constexpr auto kServerVersionKey = "serverVersion";
constexpr auto kFeatureDataKey = "betaFeatureData";
constexpr std::string_view kAllGuardians = "all";
constexpr std::string_view kFeaturesDisabled = "disable";
constexpr std::chrono::minutes kEditorTimeSpan{1};

// "key=value": a further "=" ends the value.
std::optional<std::pair<std::string, std::string>> SplitPair(std::string_view pair) {
  const std::vector<std::string> parts = Split(pair, "=");
  if (parts.size() < 2) return std::nullopt;
  return std::pair(parts[0], parts[1]);
}

}  // namespace

VORRAK_TYPE(TitleData);
VORRAK_TYPE(OnSuspendDataUpdater);

void TitleData::Start() {
  // Subscribes in Start because the Service registry is still empty while the services wake.
  Service::CloudData()->TitleDataUpdated.Add(*this, &TitleData::OnTitleDataFetched);
}

void TitleData::OnTitleDataFetched(bool wasSuccessful) {
  if (!wasSuccessful) return;
  const TextMap& data = Service::CloudData()->TitleData;
  if (const std::optional<std::string> guardians = FindText(data, kWeeklyGuardiansKey)) {
    weeklyGuardians = *guardians == kAllGuardians ? std::vector<std::string>{} : Split(*guardians, ",");
  }
  if (const std::optional<std::string> version = FindText(data, kServerVersionKey)) {
    serverVersion = ParseFloat(*version).value_or(serverVersion);
  }
  if (const std::optional<std::string> features = FindText(data, kFeatureDataKey))
    ParseFeatureData(*features);
}

// The first pair carries the version. Anything malformed keeps the links of the last good value.
void TitleData::ParseFeatureData(const std::string& text) {
  if (text.empty() || text == kFeaturesDisabled) return;
  TextMap links;
  std::optional<int> version;
  for (const std::string& piece : Split(text, ",")) {
    const auto pair = SplitPair(piece);
    if (!pair) return;
    // Only the first pair is read as a number. In "v=3,16by9=abc" it sets version 3, and "v" is
    // also stored among the links, beside "16by9".
    if (!version) version = ParseInt(pair->second);
    if (!version) return;
    links[pair->first] = pair->second;
  }
  // Both members change together, after the whole text has been read, so the links and their
  // version always belong to the same value.
  featureBundleVersion = *version;
  featureLinks = std::move(links);
}

void OnSuspendDataUpdater::Awake() {
  if (World::Current().options.isEditor) maxTimeSpan = kEditorTimeSpan;
  World::Current().PauseChanged.Add(*this, &OnSuspendDataUpdater::OnPauseChanged);
}

// The device's clock may go back meanwhile: a negative pause refreshes nothing.
void OnSuspendDataUpdater::OnPauseChanged(bool isPaused) {
  if (isPaused) {
    suspendTime = Time::LocalNow();
    return;
  }
  // The cast drops the seconds: with a limit of 30, a pause of 30 minutes 59 seconds counts as 30
  // and refreshes nothing, while 31 minutes does.
  const auto away = std::chrono::duration_cast<std::chrono::minutes>(Time::LocalNow() - suspendTime);
  if (away > maxTimeSpan) Service::CloudData()->UpdateTitleData();
}

}  // namespace vorrak
