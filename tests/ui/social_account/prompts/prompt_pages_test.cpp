/*
 * Checks the star rating page, the view that shows one prompt page at a time, the player tracking
 * link and the currency display of the top bar. Pages are built from YAML, and lambdas subscribed
 * to their events collect what is reported into vectors. Frames are stepped where a page needs its
 * first frame or where a replaced page has to be gone. The prompt view loads its pages through
 * Assets, so they are provided before it is asked to show one.
 */
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "support/common/test_world.h"
#include "ui/social_account/profile/top_bar_view.h"
#include "ui/social_account/prompts/interstitial_view.h"
#include "ui/social_account/prompts/outside_links.h"

namespace vorrak {
namespace {

// A rating page of `stars` stars, each a button with its picture directly below it.
std::string RatingPageYaml(int stars, bool resetOnDoubleClick) {
  // The button list and the children are built in one loop because the view finds its buttons by
  // the children's names.
  std::string buttons;
  std::string children;
  for (int i = 0; i < stars; ++i) {
    buttons += fmt::format("{}Star {}", i ? ", " : "", i);
    children +=
        fmt::format("\n  - {{name: Star {}, Button: {{}}, children: [{{name: Picture, Image: {{}}}}]}}", i);
  }
  return fmt::format(
      "name: Rating Page\nInterstitialContentView: {{}}\nStarRatingView: {{star: icons/star, greyStar: "
      "icons/lock, "
      "buttons: [{}], resetOnDoubleClick: {}}}\nchildren:{}",
      buttons, resetOnDoubleClick, children);
}

class RatingPage : public testing::Test {
 protected:
  void Make(int stars, bool resetOnDoubleClick) {
    GameObject& page = world.Build(RatingPageYaml(stars, resetOnDoubleClick));
    stars_ = page.GetComponent<StarRatingView>();
    // Subscribed before the first frame, because the starting rating is reported during it; later,
    // the 5 at the front of the reports would be missed.
    stars_->ValueChanged.Add(world, [this](int rating) { reported.push_back(rating); });
    world.StepFrames(1);
  }
  // Counts pictures that carry the lit sprite, so it measures what is drawn and not what Rating
  // returns.
  int Lit() {
    int lit = 0;
    for (const Handle<GameObject>& star : stars_->Host().Children()) {
      if (star->FindChild("Picture")->GetComponent<Image>()->sprite == Sprite("icons/star")) ++lit;
    }
    return lit;
  }

  TestWorld world;
  Handle<StarRatingView> stars_;
  std::vector<int> reported;
};

TEST_F(RatingPage, StartsWithEveryStarLitAndARatingOfFive) {
  // Seven stars are all lit at the start, yet the rating is still 5: it does not follow the number
  // of stars.
  for (int count : {5, 7}) {
    SCOPED_TRACE(count);
    // The vector belongs to the fixture and would still hold the report of the page made in the
    // round before.
    reported.clear();
    Make(count, false);
    EXPECT_EQ(stars_->Rating(), 5);
    EXPECT_EQ(Lit(), count);
    EXPECT_EQ(reported, std::vector<int>{5});
  }
}

TEST_F(RatingPage, APressLightsTheStarsUpToItAndASecondPressMayClearThem) {
  Make(5, true);
  // Names count from 0, so "Star 2" is the third star and gives a rating of 3.
  stars_->Host().FindChild("Star 2")->GetComponent<Button>()->Click();
  EXPECT_EQ(Lit(), 3);
  EXPECT_EQ(stars_->Rating(), 3);
  // The same star again clears the rating to 0, as the page was made with resetOnDoubleClick on.
  stars_->Host().FindChild("Star 2")->GetComponent<Button>()->Click();
  EXPECT_EQ(Lit(), 0);
  EXPECT_EQ(reported, (std::vector<int>{5, 3, 0}));
}

TEST(InterstitialPages, ShowingAnotherPageReplacesTheOneUpAndItsRating) {
  TestWorld world;
  // The asset path is baseResourcesPath followed by the content name, here "prompts/" and
  // "invite". No page is provided for "notify", which this test does not show.
  Assets::Provide("prompts/invite", "name: Invite Page\nInterstitialContentView: {}");
  Assets::Provide("prompts/rate", RatingPageYaml(5, false));
  // The view's own object starts inactive; showing a page has to switch it on.
  GameObject& holder = world.Build(R"(
name: Holder
children:
  - {name: Prompts, active: false, InterstitialView: {interstitialContentNames: [invite, notify, rate], baseResourcesPath: prompts/}}
)");
  const Handle<InterstitialView> view = holder.FindChild("Prompts")->GetComponent<InterstitialView>();
  std::vector<int> ratings;
  std::vector<bool> answers;
  view->Rated.Add(world, [&](int stars) { ratings.push_back(stars); });
  view->ButtonClicked.Add(world, [&](bool accepted) { answers.push_back(accepted); });

  view->ShowInterstitialView(InterstitialType::RateMyApp);
  // The rating page reports its starting 5 in its first frame, and the view passes it on as Rated.
  world.StepFrames(1);
  ASSERT_TRUE(holder.FindChild("Rating Page"));
  EXPECT_EQ(ratings, std::vector<int>{5});
  // Kept so that the page can still be made to report after it has been replaced.
  const Handle<StarRatingView> stars = holder.FindChild("Rating Page")->GetComponent<StarRatingView>();

  view->ShowInterstitialView(InterstitialType::FacebookInvite);
  stars->OnValueChanged(1);  // before the replaced page is gone at the end of the frame
  EXPECT_EQ(ratings, std::vector<int>{5}) << "the replaced page no longer reports";
  world.StepFrames(1);
  EXPECT_FALSE(holder.FindChild("Rating Page"));
  ASSERT_TRUE(holder.FindChild("Invite Page"));
  EXPECT_TRUE(view->Host().IsActiveSelf());

  // Declining sends false through ButtonClicked, removes the page and switches the view's object
  // off again.
  holder.FindChild("Invite Page")->GetComponent<InterstitialContentView>()->Decline();
  world.StepFrames(1);
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_FALSE(holder.FindChild("Invite Page"));
  EXPECT_FALSE(view->Host().IsActiveSelf());
}

TEST(OutsideLinks, TheTrackingLinkIgnoresAnEmptyId) {
  TestWorld world;
  GameObject& linker = world.Build("name: Linker\nPlayerTrackingLinker: {inputField: .}\nInputField: {}");
  std::vector<std::string> linked;
  linker.GetComponent<PlayerTrackingLinker>()->OnLinkButtonPressed.Add(
      world, [&](const std::string& id) { linked.push_back(id); });
  // The field is still empty here, so this press must not add an entry.
  linker.GetComponent<PlayerTrackingLinker>()->LinkButtonPressed();
  linker.GetComponent<InputField>()->SetText("player-7");
  linker.GetComponent<PlayerTrackingLinker>()->LinkButtonPressed();
  EXPECT_EQ(linked, std::vector<std::string>{"player-7"});
}

TEST(TopBar, OnlyAGrowingAmountThatWasShowingSparkles) {
  TestWorld world;
  // The Standard NumberView names no text to write to, so its Text stays empty until the
  // StandardCurrencyUpdated event puts "sparkled" there. Premium has numberTxt set and shows its
  // amount in the usual way.
  GameObject& bar = world.Build(R"(
name: Bar
TopBarView:
  standardCurrency: Standard
  premiumCurrency: Premium
  StandardCurrencyUpdated: [{target: Standard, call: Text.SetText, with: sparkled}]
children:
  - {name: Standard, NumberView: {}, Text: {}}
  - {name: Premium, NumberView: {numberTxt: .}, Text: {}}
)");
  const Handle<TopBarView> view = bar.GetComponent<TopBarView>();
  const Handle<Text> sparkle = bar.FindChild("Standard")->GetComponent<Text>();
  view->SetCurrencies(100, 5);
  EXPECT_EQ(sparkle->GetText(), "") << "the first amounts come from nothing";
  view->SetCurrencies(80, 5);
  EXPECT_EQ(sparkle->GetText(), "") << "a decrease";
  // Up from 80 to 120, the first growth after an amount was already showing, so the event fires.
  view->SetCurrencies(120, 7);
  EXPECT_EQ(sparkle->GetText(), "sparkled");
  EXPECT_EQ(bar.FindChild("Premium")->GetComponent<Text>()->GetText(), "7");
}

}  // namespace
}  // namespace vorrak
