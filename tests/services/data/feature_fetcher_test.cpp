/*
 * Follows a feature bundle from the title data's link to pictures that load as assets, against a
 * simulated backend. The fixture publishes a version and two links, waits for the cache to read
 * them, and puts a JSON bundle behind the 16:9 address. Fetch then asks for a screen shape and
 * reports both the immediate return value and whatever the callback delivered. Counting requests
 * at the service tells a kept bundle from a new download.
 */
#include "services/data/feature_fetcher.h"

#include "engine/temp_folder.h"
#include "services/data/backend_fixture.h"

namespace vorrak {
namespace {

using testing::ElementsAre;

constexpr auto kBundleAddress = "https://pictures.test/feature_16by9.json";
// The single quotes let this SVG stand inside a JSON string without escapes.
constexpr auto kCircle = R"(<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 2 2'><circle r='1'/></svg>)";

// A base of its own, listed before BackendFixture, because bases are built in that order and
// WithData needs the folder's path while BackendFixture's arguments are being made.
struct KeptFolder {
  TempFolder data;
};

class FeatureFetcherTest : public KeptFolder, public BackendFixture {
 protected:
  // A developer's run, whose log the gate lets through.
  explicit FeatureFetcherTest(WorldOptions options = {.isEditor = true})
      : BackendFixture(TestBackend::SmallTitle(), WithData(std::move(options))),
        features(*world.Build("FeatureFetcher: {}").GetComponent<FeatureFetcher>()) {
    ServeTitleData(
        {{"serverVersion", "1"},
         {"weeklyGuardians", "all"},
         {"betaFeatureData",
          fmt::format("version=2,16by9={},4by3=https://pictures.test/other.json", kBundleAddress)}});
    cache.UpdateTitleData();
    Settle();
    service.Substitute(kBundleAddress,
                       fmt::format(R"({{"banner": "{}", "../escape": "{}"}})", kCircle, kCircle));
  }

  // What `finished` received, if it was called.
  struct Fetched {
    bool wasKept = false;
    // Empty when the callback did not run, which is different from a run with no pictures.
    std::optional<std::vector<Sprite>> pictures;
  };
  Fetched Fetch(AspectRatio screen) {
    Fetched fetched;
    fetched.wasKept = features.Fetch(
        screen, {world, [&](const std::vector<Sprite>& pictures) { fetched.pictures = pictures; }});
    // The callback writes into the local `fetched`, so the answer has to arrive within this
    // second.
    world.StepSeconds(1);
    return fetched;
  }

  WorldOptions WithData(WorldOptions options) {
    options.dataFolder = data.path;
    return options;
  }

  FeatureFetcher& features;
};

TEST_F(FeatureFetcherTest, DownloadsTheScreensBundleOnceAndKeepsIt) {
  const Fetched first = Fetch(AspectRatio::_16x9);
  EXPECT_FALSE(first.wasKept);
  ASSERT_TRUE(first.pictures);
  EXPECT_THAT(*first.pictures, ElementsAre(Sprite{"features/banner"}))
      << "a name that leads elsewhere is skipped";
  EXPECT_EQ(Assets::ReadFile("pictures/features/banner.svg"), kCircle);
  EXPECT_TRUE(world.HasLogged("Loaded asset bundle"));

  const Fetched second = Fetch(AspectRatio::_16x9);
  EXPECT_TRUE(second.wasKept);
  EXPECT_TRUE(second.pictures);
  EXPECT_EQ(service.CountRequests(kBundleAddress), 1);

  // Emptying the cache makes the next fetch a second request; the fetch before it made none.
  features.ClearCache();
  EXPECT_TRUE(world.HasLogged("Space occupied: "));
  EXPECT_FALSE(Fetch(AspectRatio::_16x9).wasKept);
  EXPECT_EQ(service.CountRequests(kBundleAddress), 2);
}

TEST_F(FeatureFetcherTest, DownloadsANewVersionAnew) {
  Fetch(AspectRatio::_16x9);
  // The address is the same and the version goes from 2 to 3, so a kept bundle must be matched by
  // its version too.
  ServeTitleData({{"betaFeatureData", fmt::format("version=3,16by9={}", kBundleAddress)}});
  cache.UpdateTitleData();
  Settle();
  EXPECT_FALSE(Fetch(AspectRatio::_16x9).wasKept);
  EXPECT_EQ(service.CountRequests(kBundleAddress), 2);
}

TEST_F(FeatureFetcherTest, FetchesNothingForAScreenWithoutALink) {
  for (const AspectRatio screen : {AspectRatio::_16x10, AspectRatio::_185x9, AspectRatio::_3x2}) {
    const Fetched fetched = Fetch(screen);
    EXPECT_FALSE(fetched.wasKept || fetched.pictures) << EnumName(screen);
  }
  EXPECT_EQ(service.CountRequests("pictures.test"), 0);
}

TEST_F(FeatureFetcherTest, OnlyLogsAFailedOrMalformedDownload) {
  // The 4:3 link is published, but nothing is served there until the test substitutes a list where
  // an object of names and pictures is expected.
  const Fetched failed = Fetch(AspectRatio::_4x3);
  EXPECT_FALSE(failed.pictures);
  EXPECT_TRUE(world.HasLogged("Error loading feature bundle: "));

  service.Substitute("other.json", "[1, 2]");
  EXPECT_FALSE(Fetch(AspectRatio::_4x3).pictures);
  EXPECT_FALSE(Fetch(AspectRatio::_4x3).wasKept) << "a malformed bundle is not kept";
}

class IPhoneFeatureFetcherTest : public FeatureFetcherTest {
 protected:
  IPhoneFeatureFetcherTest() : FeatureFetcherTest({.platform = Platform::IPhone}) {}
};

TEST_F(IPhoneFeatureFetcherTest, Downloads) {
  EXPECT_TRUE(Fetch(AspectRatio::_16x9).pictures);
  EXPECT_TRUE(Fetch(AspectRatio::_16x9).wasKept);
}

class AndroidFeatureFetcherTest : public FeatureFetcherTest {
 protected:
  AndroidFeatureFetcherTest() : FeatureFetcherTest({.platform = Platform::Android}) {}
};

TEST_F(AndroidFeatureFetcherTest, NeverDownloads) {
  const Fetched fetched = Fetch(AspectRatio::_16x9);
  EXPECT_FALSE(fetched.wasKept || fetched.pictures);
  EXPECT_EQ(service.CountRequests("pictures.test"), 0);
}

}  // namespace
}  // namespace vorrak
