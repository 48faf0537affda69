#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "services/analytics/analytics_service.h"

namespace vorrak {

// The player-tracking service's client. It keeps what it was told in memory and posts it as web forms
// only when it was given a form address.
class PlayerTrackingClient {
 public:
  // The result of a link that was taken.
  static constexpr int kLinked = 0;

  struct Tracked {
    std::string id;
    std::optional<std::string> value;
    bool operator==(const Tracked&) const = default;
  };

  // The id and key are GUIDs in their 36-character form.
  PlayerTrackingClient(std::string applicationId, std::string applicationKey, bool isTest,
                       std::string formUrl = {});

  // Later events are tracked under this player.
  int LinkPlayer(const std::string& playerId);
  void TrackEvent(const std::string& id, std::optional<std::string> value);

  const std::string& LinkedPlayer() const { return linkedPlayer; }
  // Oldest first.
  const std::vector<Tracked>& TrackedEvents() const { return tracked; }

 private:
  void Post(std::vector<std::pair<std::string, std::string>> fields);

  std::string applicationId;
  std::string applicationKey;
  bool isTest = false;
  std::string formUrl;
  std::string linkedPlayer;
  std::vector<Tracked> tracked;
  Object posts;
};

// Reports five of the game's events to the tracking client, when there is one.
class PlayerTrackingWrapper : public IAnalyticsService {
 public:
  // The link result without a tracking client.
  static constexpr int kNoClient = -1;

  // Takes the tracking client that exists now, if any, for good.
  PlayerTrackingWrapper();

  // The client's link result, or kNoClient.
  int TrackPlayer(const std::string& playerId);
  bool isInited() const { return playerTracking != nullptr; }

  void UpgradeEnded(Stats stats, Text cardId, bool isInDeck, int xpGained, int newCardLevel,
                    Text upgradeStartId, Text upgradeEndId) override;
  void OpenChest(Stats stats, Text chestId, Text chestType, float timeAvailable, Text transactionId,
                 int scGained, int hcGained) override;
  void MatchEnded(Stats stats, const analytics::MatchStats& matchStats,
                  const analytics::MatchEndStats& matchEndStats) override;
  void LevelUp(Stats stats, int level) override;
  void SocialConnect(Stats stats, Text socialNetworkType, Text socialNetworkId) override;

 private:
  void Track(const std::string& id, std::optional<std::string> value);

  std::shared_ptr<PlayerTrackingClient> playerTracking;
};

// In the first scene, ahead of the analytics service: makes the world's tracking client.
class PlayerTrackingInitializer : public Component {
 public:
  static void Describe(Type<PlayerTrackingInitializer>& type);

  // None until an initialiser has woken; a later one replaces it.
  static std::shared_ptr<PlayerTrackingClient>& PlayerTracking();
  static bool IsInited() { return PlayerTracking() != nullptr; }

 private:
  void Awake() override;

  bool isDev = false;
  std::string applicationId;
  std::string applicationKey;
  // No address, no post.
  std::string formUrl;
};

}  // namespace vorrak
