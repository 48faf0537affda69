/*
 * Turns a handful of the game's analytics callbacks into named events for a tracking client, which
 * remembers them and, given a form address, posts them as web forms. PlayerTrackingInitializer
 * builds the client in Awake and stores it per world, and a PlayerTrackingWrapper picks it up from
 * there when constructed. The initialiser must therefore wake first, or the wrapper stays without
 * a client and drops its events. From then on a callback passes through Track and TrackEvent to
 * Post.
 */
#include "services/analytics/player_tracking.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/describe.h"
#include "engine/world.h"
#include "net/http/http.h"

namespace vorrak {
namespace {

struct TrackingState {
  std::shared_ptr<PlayerTrackingClient> client;
};

// application/x-www-form-urlencoded: letters, digits and "-._~" stand; a blank is "+".
std::string FormEncoded(std::string_view text) {
  std::string encoded;
  for (const char c : text) {
    // std::isalnum is undefined for negative values other than EOF, and plain char may be signed.
    // The cast also keeps the escape at two hex digits: "é" in UTF-8 becomes "%C3%A9".
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
      encoded += c;
    } else if (c == ' ') {
      encoded += '+';
    } else {
      encoded += fmt::format("%{:02X}", byte);
    }
  }
  return encoded;
}

}  // namespace

VORRAK_TYPE(PlayerTrackingInitializer);

PlayerTrackingClient::PlayerTrackingClient(std::string applicationId, std::string applicationKey, bool isTest,
                                           std::string formUrl)
    : applicationId(std::move(applicationId)),
      applicationKey(std::move(applicationKey)),
      isTest(isTest),
      formUrl(std::move(formUrl)) {}

// Returns kLinked whether or not anything is posted. Until the first link, TrackEvent sends an
// empty player field.
int PlayerTrackingClient::LinkPlayer(const std::string& playerId) {
  linkedPlayer = playerId;
  Post({{"player", playerId}});
  return kLinked;
}

void PlayerTrackingClient::TrackEvent(const std::string& id, std::optional<std::string> value) {
  // Recorded ahead of the post and regardless of it, so the list also fills when there is no form
  // address.
  tracked.push_back({id, value});
  std::vector<std::pair<std::string, std::string>> fields{{"player", linkedPlayer}, {"event", id}};
  // An absent value leaves the field out, whereas an empty one would be sent as "value=".
  if (value) fields.emplace_back("value", *value);
  Post(std::move(fields));
}

void PlayerTrackingClient::Post(std::vector<std::pair<std::string, std::string>> fields) {
  if (formUrl.empty()) return;
  // The application's fields go in front: with isTest set, level 5 for player "p1" ends in
  // "&test=1&player=p1&event=levelUp&value=5".
  fields.insert(fields.begin(),
                {{"app", applicationId}, {"key", applicationKey}, {"test", isTest ? "1" : "0"}});
  std::string body;
  for (const auto& [name, value] : fields) {
    if (!body.empty()) body += '&';
    body += FormEncoded(name) + '=' + FormEncoded(value);
  }
  HttpRequest request{.url = formUrl, .body = std::move(body)};
  request.headers["Content-Type"] = "application/x-www-form-urlencoded";
  // The response is ignored, so a failed post neither removes the event from the list nor repeats
  // it.
  Http::Send(std::move(request), {posts, [](const HttpResponse&) {}});
}

PlayerTrackingWrapper::PlayerTrackingWrapper()
    : playerTracking(PlayerTrackingInitializer::PlayerTracking()) {}

int PlayerTrackingWrapper::TrackPlayer(const std::string& playerId) {
  return playerTracking ? playerTracking->LinkPlayer(playerId) : kNoClient;
}

void PlayerTrackingWrapper::Track(const std::string& id, std::optional<std::string> value) {
  if (playerTracking) playerTracking->TrackEvent(id, std::move(value));
}

void PlayerTrackingWrapper::UpgradeEnded(Stats, Text cardId, bool, int, int, Text, Text) {
  Track("upgradeEnded", cardId);
}

void PlayerTrackingWrapper::OpenChest(Stats, Text chestId, Text, float, Text, int, int) {
  Track("chestOpened", chestId);
}

void PlayerTrackingWrapper::MatchEnded(Stats, const analytics::MatchStats&,
                                       const analytics::MatchEndStats& matchEndStats) {
  Track("matchEnded", matchEndStats.PlayerWon ? "True" : "False");
}

void PlayerTrackingWrapper::LevelUp(Stats, int level) {
  Track("levelUp", std::to_string(level));
}

// A caller without the network's id sends an empty one.
void PlayerTrackingWrapper::SocialConnect(Stats, Text, Text socialNetworkId) {
  Track("socialConnect", socialNetworkId.empty() ? std::nullopt : std::optional(socialNetworkId));
}

void PlayerTrackingInitializer::Describe(Type<PlayerTrackingInitializer>& type) {
  type.Field("isDev", &PlayerTrackingInitializer::isDev)
      .Field("applicationId", &PlayerTrackingInitializer::applicationId)
      .Field("applicationKey", &PlayerTrackingInitializer::applicationKey)
      .Field("formUrl", &PlayerTrackingInitializer::formUrl);
}

std::shared_ptr<PlayerTrackingClient>& PlayerTrackingInitializer::PlayerTracking() {
  return PerWorld<TrackingState>().client;
}

void PlayerTrackingInitializer::Awake() {
  // isDev becomes the client's isTest. A wrapper that already holds an earlier client shares its
  // ownership and goes on using that one.
  PlayerTracking() = std::make_shared<PlayerTrackingClient>(applicationId, applicationKey, isDev, formUrl);
}

}  // namespace vorrak
