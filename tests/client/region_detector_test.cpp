/*
 * Checks how a player's region is looked up and how it is picked by hand. The first test pins the
 * table from country code to region. The second runs a whole lookup in a small world whose HTTP
 * transport is replaced by a canned one, so the answer comes a poll after the request and no
 * network is used. The last builds a picker from toggles and labels and confirms and cancels it
 * through its click handlers.
 */
#include <gtest/gtest.h>

#include "client/start_up/region_detector.h"
#include "engine/engine.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "net/http/http.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

// The match is exact in spelling and case: "KR" and "KOR" both give Seoul, while "us" and "usa"
// fall through to Local, as do the empty code and an unlisted one such as "DE".
TEST(RegionDetector, MapsOnlyTheListedCountryCodesExactly) {
  struct Case {
    std::string code;
    Region region;
  };
  using enum Region;
  for (const Case& c : {Case{"US", NorthAmericaEastProd}, Case{"TR", Turkey}, Case{"TUR", Turkey},
                        Case{"IE", Ireland}, Case{"IRL", Ireland}, Case{"PR", Caribbean},
                        Case{"PRI", Caribbean}, Case{"KR", Seoul}, Case{"KOR", Seoul}, Case{"usa", Local},
                        Case{"USA", Local}, Case{"us", Local}, Case{"", Local}, Case{"DE", Local}}) {
    EXPECT_EQ(RegionDetector::ToRegion(c.code), c.region) << "\"" << c.code << "\"";
  }
}

// Answers every request in the next poll as it is told, and keeps the addresses asked.
class CannedAnswer : public HttpTransport {
 public:
  // The list of addresses stays the test's own and is held by reference, so the test can still
  // read it after giving the transport away to Http.
  CannedAnswer(HttpResponse answer, std::vector<std::string>& asked)
      : answer(std::move(answer)), asked(asked) {}
  // Nothing is finished in here. The caller gets its answer from a later Poll, after Start has
  // returned, as it would from a network.
  void Start(const HttpRequest& request, Finish finish) override {
    asked.push_back(request.url);
    pending.push_back(std::move(finish));
  }
  void Poll() override {
    // The list is emptied before the first call, so a finish that starts another request adds to
    // the new list, not to the one being walked, and that request waits for the next poll.
    for (Finish& finish : std::exchange(pending, {})) finish(answer);
  }

 private:
  HttpResponse answer;
  std::vector<std::string>& asked;
  std::vector<Finish> pending;
};

TEST(RegionDetector, AsksTheConfiguredAddressAndReportsTheRegionOrOnlyLogsAFailure) {
  struct Case {
    std::string_view what;
    HttpResponse answer;
    // Empty means that the callback must not run at all, which differs from Local being reported:
    // an answer without a code reports Local, a refused connection reports nothing.
    std::optional<Region> reported;
  };
  for (const Case& c : {Case{"Korea", {.status = 200, .body = R"({"countryCode":"KR"})"}, Region::Seoul},
                        Case{"no code", {.status = 200, .body = R"({"status":"fail"})"}, Region::Local},
                        Case{"refused", {.status = 0, .error = "Could not connect"}, std::nullopt}}) {
    SCOPED_TRACE(c.what);
    TestWorld world;
    std::vector<std::string> asked;
    Http::UseTransport(std::make_unique<CannedAnswer>(c.answer, asked));
    GameObject& host = world.Build("{RegionDetector: {lookupAddress: 'http://127.0.0.1:7999/geo'}}");
    std::optional<Region> reported;
    host.GetComponent<RegionDetector>()->Detect({host, [&reported](Region region) { reported = region; }});
    world.StepFrames(3);
    // Comparing the whole list shows that the lookup asked once, also after a failure.
    EXPECT_EQ(asked, std::vector<std::string>{"http://127.0.0.1:7999/geo"});
    EXPECT_EQ(reported, c.reported);
    if (!c.reported) EXPECT_TRUE(world.TakeError("Could not connect"));
  }
}

TEST(RegionSelectionView, ConfirmsTheFirstToggleOnInEachGroupAndLabelsThem) {
  struct Case {
    std::vector<bool> environments, regions;
    std::pair<int, int> confirmed;
  };
  // With no toggle on, a group confirms index 0. With the regions at {false, true, true} the first
  // one on is index 1, and the one after it is passed over.
  for (const Case& c : {Case{{false, false}, {false, false, false}, {0, 0}},
                        Case{{false, true}, {false, true, true}, {1, 1}}}) {
    TestWorld world;
    GameObject& view = world.Build(R"(
name: Picker
children:
  - {name: Staging, Toggle: {}, children: [{name: Label, rect: {size: [80, 20]}, Text: {}}]}
  - {name: Release, Toggle: {}, children: [{name: Label, rect: {size: [80, 20]}, Text: {}}]}
  - {name: First, Toggle: {}, children: [{name: Label, rect: {size: [80, 20]}, Text: {}}]}
  - {name: Second, Toggle: {}, children: [{name: Label, rect: {size: [80, 20]}, Text: {}}]}
  - {name: Third, Toggle: {}, children: [{name: Label, rect: {size: [80, 20]}, Text: {}}]}
RegionSelectionView: {Enviroment: [Staging, Release], Region: [First, Second, Third]}
)");
    const std::vector<std::string> toggles{"Staging", "Release", "First", "Second", "Third"};
    for (std::size_t i = 0; i < toggles.size(); ++i) {
      // The first two toggles are the environments and the other three the regions, so i = 3,
      // "Second", reads regions[1].
      const bool on = i < 2 ? c.environments[i] : c.regions[i - 2];
      view.FindChild(toggles[i])->GetComponent<Toggle>()->SetOnSilently(on);
    }
    RegionSelectionView& picker = *view.GetComponent<RegionSelectionView>();
    picker.SetEnv({"Staging", "Release 1"});
    picker.SetRegions({"Local", "Seoul", "Turkey"});
    // The new label differs from the object's name, "Release", so the text can only have come from
    // SetEnv.
    EXPECT_EQ(view.FindChild("Release/Label")->GetComponent<Text>()->GetText(), "Release 1");
    EXPECT_EQ(view.FindChild("Third/Label")->GetComponent<Text>()->GetText(), "Turkey");

    std::optional<std::pair<int, int>> confirmed;
    picker.OnConfirmClicked.Add(view, [&confirmed](int env, int region) { confirmed = {env, region}; });
    picker.OnConfirmClick();
    EXPECT_EQ(confirmed, c.confirmed);
    picker.OnCancelClick();
    EXPECT_FALSE(view.IsActiveSelf());
  }
}

}  // namespace
}  // namespace vorrak
