#pragma once

#include <string>
#include <string_view>

#include "engine/component.h"
#include "services/analytics/analytics_client.h"
#include "services/analytics/analytics_service.h"

namespace vorrak {

// Turns each game event into a named event of the analytics client. Until the client has started,
// every operation does nothing at all.
class EventAnalyticsWrapper : public IAnalyticsService {
 public:
  // Stored integers: 1 once that event was recorded on this installation.
  static constexpr auto kNewPlayerFired = "newPlayerFired";
  static constexpr auto kNewDeviceFired = "newDeviceFired";

  EventAnalyticsWrapper() : analyticsClient(AnalyticsClient::Shared()) {}

  // Begins with "platform", then the groups of the records given, in the order of the arguments.
  AnalyticsEvent NewEvent(std::string_view eventName, const analytics::BasicUserStats* bUserStats = nullptr,
                          const analytics::UserStats* stats = nullptr,
                          const analytics::Transaction* trans = nullptr,
                          const analytics::MatchStats* matchStats = nullptr,
                          const analytics::MatchEndStats* matchEndStats = nullptr) const;
  // "HANDHELD", "CONSOLE", "PC" or "UNKNOWN".
  static std::string GetDeviceType();
  // "OSX", "WINDOWS", "IOS", "ANDROID", "LINUX" or "UNKNOWN".
  static std::string GetOperatingSystem();
  // The running platform's name as events carry it.
  static std::string PlatformName();

  const std::string& SessionId() const { return analyticsClient.SessionId(); }
  const std::string& UserId() const { return analyticsClient.UserId(); }
  bool IsUploading() const { return analyticsClient.IsUploading(); }
  const std::string& ClientVersion() const { return analyticsClient.ClientVersion(); }
  bool IsInitialized() const { return analyticsClient.HasStarted(); }

  void NewPlayer(Text country) override;
  void NewDevice() override;
  void GameStarted(int sessionNo, Text serverVersion) override;
  void LoginSuccess(Stats stats, int sessionNo, Text serverVersion, int userRanking) override;
  void Transaction(Stats stats, const analytics::Transaction& transaction) override;
  void UpgradeEnded(Stats stats, Text cardId, bool isInDeck, int xpGained, int newCardLevel,
                    Text upgradeStartId, Text upgradeEndId) override;
  void OpenChest(Stats stats, Text chestId, Text chestType, float timeAvailable, Text transactionId,
                 int scGained, int hcGained) override;
  void MatchBegin(Stats stats, const analytics::MatchStats& matchStats) override;
  void MatchEnded(Stats stats, const analytics::MatchStats& matchStats,
                  const analytics::MatchEndStats& matchEndStats) override;
  void LevelUp(Stats stats, int level) override;
  void SocialConnect(Stats stats, Text socialNetworkType, Text socialNetworkId) override;
  void AchievementReached(Stats stats, Text name, Text step, int scGained, int hcGained) override;
  void LoginFailed(Text errorType) override;
  void NewUserFlow(BasicStats stats, Text stage, Text step, Text progress) override;
  void TutorialMatchBegin(BasicStats stats, CardIds deck, int matchNo) override;
  void TutorialMatchEnded(BasicStats stats, CardIds deck, int matchNo,
                          const analytics::MatchEndStats& matchEndStats) override;

 private:
  // Records the event and marks it as recorded on this installation.
  void RecordOnce(std::string_view preferenceKey, const AnalyticsEvent& event);

  AnalyticsClient& analyticsClient;
};

// In the first scene: starts the analytics client when created, and gives it the build's version on its
// first frame.
class EventAnalyticsInitializer : public Component {
 public:
  static void Describe(Type<EventAnalyticsInitializer>& type);

 private:
  void Awake() override;
  void Start() override;

  bool isDev = false;
  // The service's keys for development and for live use. No collection address, no upload.
  std::string devKey;
  std::string liveKey;
  std::string collectUrl;
  std::string engageUrl;
  bool sendNewPlayerEvent = false;
  bool sendGameStartedEvent = false;
  bool sendClientDeviceEvent = false;
};

}  // namespace vorrak
