/*
 * Translates game events into named analytics events and records them through the shared analytics
 * client. Each handler first checks that the client has started, then lets NewEvent build the
 * platform field and the record groups, appends its own fields and records the result. Two events,
 * newPlayer and clientDevice, are also guarded by a stored preference so that they are recorded
 * once per installation. The scene component configures and starts the client in Awake, and until
 * then the handlers return without recording or remembering anything.
 */
#include "services/analytics/event_analytics.h"

#include "core/build_versioning.h"
#include "core/prefs.h"
#include "engine/describe.h"
#include "engine/system_info.h"
#include "engine/world.h"
#include "services/analytics/game_event_extensions.h"

namespace vorrak {
namespace {

// The language text is cut to this many characters: "English" is sent as "Eng", and a shorter text
// is sent whole.
constexpr std::size_t kLanguageLetters = 3;

// Turns the optional group into the pointer form NewEvent takes, with null for "leave it out". The
// pointer refers to the caller's optional and must not outlive it.
const analytics::UserStats* Given(IAnalyticsService::Stats stats) {
  return stats ? &*stats : nullptr;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  // substr stops at the end of the text, so a text shorter than the prefix compares unequal
  // instead of reading past its end.
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

VORRAK_TYPE(EventAnalyticsInitializer);

// Groups whose pointer is null are skipped by the extension methods. Pass either bUserStats or
// stats, not both: the full user group already starts with the basic fields, so giving both would
// add them twice. The handlers here keep to that, the tutorial and onboarding events using the
// basic record and the others the full one.
AnalyticsEvent EventAnalyticsWrapper::NewEvent(std::string_view eventName,
                                               const analytics::BasicUserStats* bUserStats,
                                               const analytics::UserStats* stats,
                                               const analytics::Transaction* trans,
                                               const analytics::MatchStats* matchStats,
                                               const analytics::MatchEndStats* matchEndStats) const {
  LogInfo("Analytics: Sending {} event.", eventName);
  AnalyticsEvent event{std::string(eventName)};
  event.AddText("platform", PlatformName());
  GameEventExtensions::AddBasicStats(event, bUserStats);
  GameEventExtensions::AddStats(event, stats);
  GameEventExtensions::AddTransaction(event, trans);
  GameEventExtensions::AddMatchStats(event, matchStats);
  GameEventExtensions::AddMatchEndStats(event, matchEndStats);
  return event;
}

std::string EventAnalyticsWrapper::GetDeviceType() {
  switch (SystemInfo::Current().deviceType) {
    case DeviceType::Handheld:
      return "HANDHELD";
    case DeviceType::Console:
      return "CONSOLE";
    case DeviceType::Desktop:
      return "PC";
    case DeviceType::Unknown:
      break;
  }
  return "UNKNOWN";
}

std::string EventAnalyticsWrapper::GetOperatingSystem() {
  switch (World::Current().options.platform) {
    case Platform::Android:
      return "ANDROID";
    case Platform::IPhone:
      return "IOS";
    case Platform::Desktop:
      break;
  }
  // Reached on desktop only, where the system is told by how its description begins: "Windows 10"
  // gives "WINDOWS", and both "Darwin" and "macOS" give "OSX".
  const std::string& system = SystemInfo::Current().operatingSystem;
  if (StartsWith(system, "Darwin") || StartsWith(system, "macOS")) return "OSX";
  if (StartsWith(system, "Windows")) return "WINDOWS";
  if (StartsWith(system, "Linux")) return "LINUX";
  return "UNKNOWN";
}

std::string EventAnalyticsWrapper::PlatformName() {
  const WorldOptions& options = World::Current().options;
  switch (options.platform) {
    case Platform::Android:
      return "Android";
    case Platform::IPhone:
      return "IPhonePlayer";
    case Platform::Desktop:
      break;
  }
  const std::string& system = SystemInfo::Current().operatingSystem;
  // Keeps the first word: "Windows 10" becomes "Windows", or "Windows Editor" when running in the
  // editor. Without a space, find returns npos and substr keeps the whole text. The mobile
  // platforms have returned by now, so the editor flag does not affect them.
  const std::string family = system.substr(0, system.find(' '));
  return options.isEditor ? family + " Editor" : family;
}

void EventAnalyticsWrapper::RecordOnce(std::string_view preferenceKey, const AnalyticsEvent& event) {
  // Recording comes before marking. If the game stops between the two steps, the event is recorded
  // again next time rather than lost.
  analyticsClient.RecordEvent(event);
  Prefs::SetInt(preferenceKey, 1);
}

void EventAnalyticsWrapper::NewPlayer(Text country) {
  // A call made before the client has started returns without setting the preference, so a later
  // call can still record the event.
  if (!IsInitialized() || Prefs::GetInt(kNewPlayerFired) != 0) return;
  AnalyticsEvent event = NewEvent("newPlayer");
  event.AddText("userCountry", country);
  RecordOnce(kNewPlayerFired, event);
}

void EventAnalyticsWrapper::NewDevice() {
  // Same guard as in NewPlayer but under its own key, so either event can be recorded without the
  // other.
  if (!IsInitialized() || Prefs::GetInt(kNewDeviceFired) != 0) return;
  const SystemInfo& system = SystemInfo::Current();
  AnalyticsEvent event = NewEvent("clientDevice");
  event.AddText("deviceName", system.deviceName)
      .AddText("deviceType", GetDeviceType())
      .AddText("operatingSystem", GetOperatingSystem())
      .AddText("userLanguage", system.language.substr(0, kLanguageLetters));
  RecordOnce(kNewDeviceFired, event);
}

// Unlike the two events above, this one has no stored guard and is recorded on each call, with the
// session number telling the calls apart.
void EventAnalyticsWrapper::GameStarted(int sessionNo, Text serverVersion) {
  if (!IsInitialized()) return;
  AnalyticsEvent event = NewEvent("gameStarted");
  event.AddInt("sessionNumber", sessionNo)
      .AddText("serverVersion", serverVersion)
      .AddText("clientVersion", ClientVersion());
  analyticsClient.RecordEvent(event);
}

void EventAnalyticsWrapper::LoginSuccess(Stats stats, int sessionNo, Text serverVersion, int userRanking) {
  if (!IsInitialized()) return;
  // The null stands for the basic record, which is already part of the full one. When stats is
  // empty both are null and the event carries no user fields.
  AnalyticsEvent event = NewEvent("loginSuccess", nullptr, Given(stats));
  event.AddInt("sessionNumber", sessionNo)
      .AddText("serverVersion", serverVersion)
      .AddText("clientVersion", ClientVersion())
      .AddInt("userRanking", userRanking);
  analyticsClient.RecordEvent(event);
}

void EventAnalyticsWrapper::Transaction(Stats stats, const analytics::Transaction& transaction) {
  if (!IsInitialized()) return;
  // All of the content comes from the records, so there is nothing to append and the built event
  // goes straight to the client.
  analyticsClient.RecordEvent(NewEvent("transaction", nullptr, Given(stats), &transaction));
}

void EventAnalyticsWrapper::UpgradeEnded(Stats stats, Text cardId, bool isInDeck, int xpGained,
                                         int newCardLevel, Text upgradeStartId, Text upgradeEndId) {
  if (!IsInitialized()) return;
  AnalyticsEvent event = NewEvent("upgradeEnded", nullptr, Given(stats));
  event.AddText("cardID", cardId)
      .AddBool("isCurrentlyIndeck", isInDeck)
      .AddInt("xpGained", xpGained)
      .AddInt("newCardLevel", newCardLevel)
      .AddText("upgradeStartTransactionID", upgradeStartId)
      .AddText("upgradeEndTransactionID", upgradeEndId);
  analyticsClient.RecordEvent(event);
}

void EventAnalyticsWrapper::OpenChest(Stats stats, Text chestId, Text chestType, float timeAvailable,
                                      Text transactionId, int scGained, int hcGained) {
  if (!IsInitialized()) return;
  AnalyticsEvent event = NewEvent("openChest", nullptr, Given(stats));
  event.AddText("chestID", chestId)
      .AddText("chestType", chestType)
      .AddFloat("timeAvailable", timeAvailable)
      .AddText("transactionID", transactionId)
      .AddInt("scGained", scGained)
      .AddInt("hcGained", hcGained);
  analyticsClient.RecordEvent(event);
}

void EventAnalyticsWrapper::MatchBegin(Stats stats, const analytics::MatchStats& matchStats) {
  if (!IsInitialized()) return;
  // The second null fills the transaction's place in the argument order; without it the match
  // record would land in the wrong parameter.
  analyticsClient.RecordEvent(NewEvent("matchBegin", nullptr, Given(stats), nullptr, &matchStats));
}

void EventAnalyticsWrapper::MatchEnded(Stats stats, const analytics::MatchStats& matchStats,
                                       const analytics::MatchEndStats& matchEndStats) {
  if (!IsInitialized()) return;
  // Sends the match group again next to the results, so the end event can be read without its
  // matchBegin.
  analyticsClient.RecordEvent(
      NewEvent("matchEnd", nullptr, Given(stats), nullptr, &matchStats, &matchEndStats));
}

void EventAnalyticsWrapper::LevelUp(Stats stats, int level) {
  if (!IsInitialized()) return;
  AnalyticsEvent event = NewEvent("levelUp", nullptr, Given(stats));
  // The level goes out twice, as a number and as a label: level 7 gives 7 and "Level: 7".
  event.AddInt("newLevel", level).AddText("levelUpName", "Level: " + std::to_string(level));
  analyticsClient.RecordEvent(event);
}

void EventAnalyticsWrapper::SocialConnect(Stats stats, Text socialNetworkType, Text socialNetworkId) {
  if (!IsInitialized()) return;
  AnalyticsEvent event = NewEvent("socialConnect", nullptr, Given(stats));
  event.AddText("socialNetworkType", socialNetworkType)
      .AddText("socialNetworkId", socialNetworkId)
      .AddText("socialPlatform", "FACEBOOK");
  analyticsClient.RecordEvent(event);
}

void EventAnalyticsWrapper::AchievementReached(Stats stats, Text name, Text step, int scGained,
                                               int hcGained) {
  if (!IsInitialized()) return;
  AnalyticsEvent event = NewEvent("achievementReached", nullptr, Given(stats));
  event.AddText("achievementName", name)
      .AddText("achievementStep", step)
      .AddInt("scGained", scGained)
      .AddInt("hcGained", hcGained);
  analyticsClient.RecordEvent(event);
}

void EventAnalyticsWrapper::LoginFailed(Text errorType) {
  if (!IsInitialized()) return;
  // Carries no user group, as the interface hands this event nothing but the error type.
  AnalyticsEvent event = NewEvent("loginFailed");
  event.AddText("errorType", errorType);
  analyticsClient.RecordEvent(event);
}

// The onboarding passes the ending step as `stage` and the next as `step`, and the service reads them
// the other way round.
void EventAnalyticsWrapper::NewUserFlow(BasicStats stats, Text stage, Text step, Text progress) {
  if (!IsInitialized()) return;
  // The basic record comes by reference rather than as an optional, so its fields are always
  // present here.
  AnalyticsEvent event = NewEvent("newUserFlow", &stats);
  event.AddText("nufStage", step)
      .AddText("nufStep", stage)
      .AddText("nufProgression", progress)
      .AddText("clientVersion", ClientVersion());
  analyticsClient.RecordEvent(event);
}

void EventAnalyticsWrapper::TutorialMatchBegin(BasicStats stats, CardIds deck, int matchNo) {
  if (!IsInitialized()) return;
  AnalyticsEvent event = NewEvent("tutorialMatchBegin", &stats);
  event.AddTexts("deck", deck).AddInt("tutorialMatchNumber", matchNo);
  analyticsClient.RecordEvent(event);
}

void EventAnalyticsWrapper::TutorialMatchEnded(BasicStats stats, CardIds deck, int matchNo,
                                               const analytics::MatchEndStats& matchEndStats) {
  if (!IsInitialized()) return;
  AnalyticsEvent event = NewEvent("tutorialMatchEnd", &stats);
  event.AddTexts("deck", deck).AddInt("tutorialMatchNumber", matchNo);
  // Added here rather than through NewEvent, which places the results after the deck and the match
  // number.
  GameEventExtensions::AddMatchEndStats(event, &matchEndStats);
  analyticsClient.RecordEvent(event);
}

void EventAnalyticsInitializer::Describe(Type<EventAnalyticsInitializer>& type) {
  type.Field("isDev", &EventAnalyticsInitializer::isDev)
      .Field("devKey", &EventAnalyticsInitializer::devKey)
      .Field("liveKey", &EventAnalyticsInitializer::liveKey)
      .Field("collectUrl", &EventAnalyticsInitializer::collectUrl)
      .Field("engageUrl", &EventAnalyticsInitializer::engageUrl)
      .Field("sendNewPlayerEvent", &EventAnalyticsInitializer::sendNewPlayerEvent)
      .Field("sendGameStartedEvent", &EventAnalyticsInitializer::sendGameStartedEvent)
      .Field("sendClientDeviceEvent", &EventAnalyticsInitializer::sendClientDeviceEvent);
}

void EventAnalyticsInitializer::Awake() {
  AnalyticsClient& client = AnalyticsClient::Shared();
  // Set before Start, so the choice of automatic events is in place when the client begins.
  client.SetAutomaticEvents({.newPlayer = sendNewPlayerEvent,
                             .gameStarted = sendGameStartedEvent,
                             .clientDevice = sendClientDeviceEvent});
  // One flag picks the key here and the debug mode in Start, so a development build uses both
  // devKey and debug mode.
  client.Start(isDev ? devKey : liveKey, collectUrl, engageUrl);
}

void EventAnalyticsInitializer::Start() {
  AnalyticsClient& client = AnalyticsClient::Shared();
  // The clientVersion field of gameStarted, loginSuccess and newUserFlow is read back from the
  // client, so this is where its value comes from.
  client.SetClientVersion(BuildVersioning::LongVersion());
  client.SetDebugMode(isDev);
}

}  // namespace vorrak
