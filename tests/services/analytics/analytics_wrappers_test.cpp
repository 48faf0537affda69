/*
 * Checks what calls on the analytics service turn into: events recorded by the client, marks kept
 * in Prefs, entries at a player tracking client, and HTTP requests. The fixture installs a
 * transport that stores requests in a vector, so a test can read their address, headers and body
 * right after the call that caused them. The order of set-up matters: events count from the
 * client's start on, and a tracking client must exist before the service that is to use it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/prefs.h"
#include "engine/temp_folder.h"
#include "net/http/http.h"
#include "services/analytics/analytics_fixture.h"
#include "services/analytics/attribution.h"
#include "services/analytics/event_analytics.h"
#include "services/analytics/player_tracking.h"

namespace vorrak {
namespace {

using Tracked = PlayerTrackingClient::Tracked;

// Keeps every request instead of sending it, and never answers.
class KeptRequests : public HttpTransport {
 public:
  // Holds a reference to the vector, so the vector has to outlive every request started through
  // this transport.
  explicit KeptRequests(std::vector<HttpRequest>& requests) : requests(requests) {}
  // The finish callback is dropped, so a caller sees its request as still under way for the rest
  // of the test.
  void Start(const HttpRequest& request, Finish) override { requests.push_back(request); }
  void Poll() override {}

 private:
  std::vector<HttpRequest>& requests;
};

class AnalyticsWrappers : public AnalyticsTest {
 protected:
  // Runs before each test body, so clients that a test creates post into the vector from their
  // first request.
  void SetUp() override { Http::UseTransport(std::make_unique<KeptRequests>(requests)); }

  // Builds a scene holding the initializer and returns the client it publishes. Call it before
  // MakeAnalytics when the service should track events.
  std::shared_ptr<PlayerTrackingClient> MakeTrackingClient() {
    world.Build(R"(
name: Tracking
PlayerTrackingInitializer: {applicationId: 2c1d6a36-1b1e-4d8e-9c39-5f0f0b3f1a10, applicationKey: key})");
    return PlayerTrackingInitializer::PlayerTracking();
  }

  std::vector<HttpRequest> requests;
};

TEST_F(AnalyticsWrappers, DropEventsUntilTheClientHasStarted) {
  Analytics& analytics = MakeAnalytics();
  analytics.NewPlayer("Ireland");
  analytics.LevelUp(analytics::UserStats{}, 2);
  EXPECT_TRUE(Recorded().empty());
  // The dropped call must not leave the once-only mark behind. It stays 0 here, and the same call
  // after the start records one event and sets it to 1.
  EXPECT_EQ(Prefs::GetInt(EventAnalyticsWrapper::kNewPlayerFired), 0);
  EXPECT_FALSE(world.HasLogged("Analytics: Sending"));

  StartClient();
  analytics.NewPlayer("Ireland");
  ASSERT_EQ(Recorded().size(), 1u);
  EXPECT_EQ(Last()["userCountry"], Value("Ireland"));
  EXPECT_EQ(Prefs::GetInt(EventAnalyticsWrapper::kNewPlayerFired), 1);
}

TEST_F(AnalyticsWrappers, SendTheInstallationEventsOnce) {
  StartClient();
  Analytics& analytics = MakeAnalytics();
  // Two rounds make four calls but leave two events, one for each kind; the second round adds
  // nothing.
  for (int i = 0; i < 2; ++i) {
    analytics.NewDevice();
    analytics.NewPlayer("Seoul");
  }
  ASSERT_EQ(Recorded().size(), 2u);
  EXPECT_EQ(Recorded()[0].Name(), "clientDevice");
  EXPECT_EQ(Recorded()[1].Name(), "newPlayer");
  EXPECT_EQ(Prefs::GetInt(EventAnalyticsWrapper::kNewDeviceFired), 1);
}

TEST_F(AnalyticsWrappers, TrackFiveEventsWithShortValues) {
  StartClient();
  // Made before the service, because a service created without a tracking client does not pick one
  // up later.
  const std::shared_ptr<PlayerTrackingClient> tracking = MakeTrackingClient();
  Analytics& analytics = MakeAnalytics();
  const analytics::UserStats user;
  analytics.UpgradeEnded(user, "card_a", true, 0, 3, "", "");
  analytics.OpenChest(user, "pack_1", "Booster_Pack", 0, "", 0, 0);
  analytics::MatchEndStats lost;
  lost.PlayerWon = false;
  analytics.MatchEnded(user, {}, lost);
  analytics::MatchEndStats won;
  won.PlayerWon = true;
  analytics.MatchEnded(user, {}, won);
  analytics.LevelUp(user, 12);
  // Without a user the tracked entry has no value at all; with a user and the id fb-7 the entry
  // carries that id.
  analytics.SocialConnect(std::nullopt, "Facebook", "");
  analytics.SocialConnect(user, "Facebook", "fb-7");
  // None of these is tracked.
  analytics.MatchBegin(user, {});
  analytics.LoginFailed("error");
  analytics.Transaction(user, {});

  // Values are flattened to text: the lost match gives False, the won one True, and level 12 gives
  // 12. The order is that of the calls.
  EXPECT_EQ(tracking->TrackedEvents(), (std::vector<Tracked>{{"upgradeEnded", "card_a"},
                                                             {"chestOpened", "pack_1"},
                                                             {"matchEnded", "False"},
                                                             {"matchEnded", "True"},
                                                             {"levelUp", "12"},
                                                             {"socialConnect", std::nullopt},
                                                             {"socialConnect", "fb-7"}}));
  // Seven tracked calls and the three untracked ones make ten.
  EXPECT_EQ(Recorded().size(), 10u) << "every event also goes to analytics";
}

TEST_F(AnalyticsWrappers, LinkThePlayerOnlyThroughATrackingClientMadeBeforeTheService) {
  Analytics& early = MakeAnalytics();
  // With no tracking client the link call answers -1 and does not fail in any other way.
  EXPECT_EQ(early.LinkPlayerTracking("player-1"), -1);

  const std::shared_ptr<PlayerTrackingClient> tracking = MakeTrackingClient();
  EXPECT_EQ(early.LinkPlayerTracking("player-1"), -1) << "the service never looks again";
  EXPECT_EQ(tracking->LinkedPlayer(), "");

  Analytics& late = MakeAnalytics();
  EXPECT_EQ(late.LinkPlayerTracking("player-1"), PlayerTrackingClient::kLinked);
  EXPECT_EQ(tracking->LinkedPlayer(), "player-1");
}

TEST_F(AnalyticsWrappers, PostTrackingFormsOnlyToAConfiguredAddress) {
  // No address is given here, so linking and tracking leave the request list empty.
  PlayerTrackingClient quiet("app", "key", false);
  quiet.LinkPlayer("p 1");
  quiet.TrackEvent("levelUp", "3");
  EXPECT_TRUE(requests.empty());

  PlayerTrackingClient posting("app", "key", true, "http://127.0.0.1:9/track");
  posting.LinkPlayer("p 1&x=2");
  posting.TrackEvent("levelUp", "3");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].url, "http://127.0.0.1:9/track");
  // The player name is form-encoded: the space becomes +, & becomes %26 and = becomes %3D.
  // Unencoded, the rest of the name would read as a separate field x.
  EXPECT_EQ(requests[0].body, "app=app&key=key&test=1&player=p+1%26x%3D2");
  // The linked player is remembered, so the later event repeats it in front of its own name and
  // value.
  EXPECT_EQ(requests[1].body, "app=app&key=key&test=1&player=p+1%26x%3D2&event=levelUp&value=3");
}

TEST_F(AnalyticsWrappers, GiveAttributionTheAnalyticsUserAndNoEvents) {
  AttributionWrapper attribution;
  EXPECT_EQ(AttributionClient::Shared().CustomerUserId(), client.UserId());
  // Rules out that the two ids above match merely because both are empty.
  EXPECT_FALSE(client.UserId().empty());

  attribution.LevelUp(analytics::UserStats{}, 3);
  // LevelUp is not supported by this wrapper: it logs one warning, and neither an event nor a
  // request results.
  const auto warnings =
      std::count_if(world.Lines().begin(), world.Lines().end(), [](const std::string& line) {
        return line.find("Attribution: Method not yet implemented.") != std::string::npos;
      });
  EXPECT_EQ(warnings, 1);
  EXPECT_TRUE(Recorded().empty());
  EXPECT_TRUE(requests.empty());
}

TEST_F(AnalyticsWrappers, StartTheClientsFromTheFirstScene) {
  world.Build(R"(
name: Start Up
EventAnalyticsInitializer: {isDev: true, devKey: dev, liveKey: live}
AttributionInitializer: {attributionDevKey: attr, applicationId: game.vorrak})");
  EXPECT_TRUE(client.HasStarted());
  EXPECT_FALSE(client.SessionId().empty());
  EXPECT_TRUE(AttributionClient::Shared().HasStarted());
  // The attribution client is given the name of the scene object that holds its initializer.
  EXPECT_EQ(AttributionClient::Shared().CallbackObject(), "Start Up");

  world.StepFrames();
  MakeAnalytics().LoginFailed("wrong password");
  EXPECT_EQ(Recorded().size(), 1u);
  EXPECT_TRUE(world.HasLogged(R"("eventName":"loginFailed")")) << "a development run logs each event";
  EXPECT_TRUE(requests.empty()) << "nothing leaves the machine without a collection address";
}

TEST_F(AnalyticsWrappers, UploadEachEventToAConfiguredCollectionAddress) {
  client.Start("live-key", "http://127.0.0.1:9/collect", "");
  MakeAnalytics().LoginFailed("wrong password");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].url, "http://127.0.0.1:9/collect");
  EXPECT_EQ(requests[0].headers["Environment-Key"], "live-key");
  // A missing body is replaced by empty text, so the optional is not read unchecked.
  const Value sent = Value::ParseJson(requests[0].body.value_or(""));
  EXPECT_EQ(sent["eventName"], Value("loginFailed"));
  EXPECT_EQ(sent["userID"], Value(client.UserId()));
  EXPECT_EQ(sent["eventParams"]["errorType"], Value("wrong password"));
  // Still uploading, because the kept request is never finished.
  EXPECT_TRUE(client.IsUploading());
}

TEST(AnalyticsClientFiles, KeepTheUserAndEachEventInTheDataFolder) {
  TempFolder folder;
  std::string firstUser;
  {
    // The inner scope ends the first world before a second one opens the same folder, which
    // imitates a restart of the program.
    TestWorld world({.dataFolder = folder.path});
    AnalyticsClient& client = AnalyticsClient::Shared();
    firstUser = client.UserId();
    client.Start("", "", "");
    client.RecordEvent(AnalyticsEvent("one"));
    client.RecordEvent(AnalyticsEvent("two").AddInt("n", 2));
  }
  TestWorld world({.dataFolder = folder.path});
  EXPECT_EQ(AnalyticsClient::Shared().UserId(), firstUser);

  std::ifstream events(folder / "analytics" / "events.jsonl");
  std::vector<Value> lines;
  // The file holds one JSON document per line, in the order in which the events were recorded.
  for (std::string line; std::getline(events, line);) lines.push_back(Value::ParseJson(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["eventName"], Value("one"));
  EXPECT_EQ(lines[1]["eventParams"]["n"], Value(2));
}

}  // namespace
}  // namespace vorrak
