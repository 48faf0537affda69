/*
 * Builds small scenes from YAML text and checks which pictures are active after a call to
 * ShowTier. Shown turns the four tiers or glows into a string such as ".+..", so one comparison
 * covers the picture that should show and those that should not.
 */
#include "ui/kit/tier_images.h"

#include "engine/ui/widgets.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

// Which of the four tiers, and of their glows, show.
std::string Shown(GameObject& root, std::string_view kind) {
  std::string shown;
  for (int tier = 1; tier <= TierImages::kTiers; ++tier)
    shown += root.FindChild(fmt::format("{} {}", kind, tier))->IsActiveSelf() ? '+' : '.';
  return shown;
}

TEST(TierImages, ShowOnlyTheNearestTierAndLeaveTheGlowsAlone) {
  TestWorld world;
  GameObject& root = world.Build(R"(
TierImages: {activeImgs: [Tier 1, Tier 2, Tier 3, Tier 4], glowImgs: [Glow 1, Glow 2, Glow 3, Glow 4]}
children:
  - {name: Tier 1, Image: {}}
  - {name: Tier 2, Image: {}}
  - {name: Tier 3, Image: {}}
  - {name: Tier 4, Image: {}}
  - {name: Glow 1, Image: {}}
  - {name: Glow 2, active: false, Image: {}}
  - {name: Glow 3, Image: {}}
  - {name: Glow 4, Image: {}}
)");
  TierImages& tiers = *root.GetComponent<TierImages>();
  // Numbers outside 1 to 4 fall back to the nearest end: 0 and -3 show the first picture, 9 the
  // last.
  for (const auto& [tier, shown] : {std::pair{2, ".+.."}, std::pair{4, "...+"}, std::pair{0, "+..."},
                                    std::pair{-3, "+..."}, std::pair{9, "...+"}}) {
    SCOPED_TRACE(tier);
    tiers.ShowTier(tier);
    EXPECT_EQ(Shown(root, "Tier"), shown);
    // Glow 2 starts inactive and the rest active, so switching glows either on or off would break
    // this pattern.
    EXPECT_EQ(Shown(root, "Glow"), "+.++");
  }
}

TEST(TierImages, SkipTiersThatTheSceneLeftWithoutAPicture) {
  TestWorld world;
  GameObject& root = world.Build(R"(
TierImages: {activeImgs: [Tier 1, null]}
children:
  - {name: Tier 1, Image: {}}
)");
  TierImages& tiers = *root.GetComponent<TierImages>();
  // Tier 2 is a null entry and tier 3 lies past the end of the two-entry list.
  tiers.ShowTier(2);
  tiers.ShowTier(3);
  EXPECT_FALSE(root.FindChild("Tier 1")->IsActiveSelf());
  tiers.ShowTier(1);
  EXPECT_TRUE(root.FindChild("Tier 1")->IsActiveSelf());
}

}  // namespace
}  // namespace vorrak
