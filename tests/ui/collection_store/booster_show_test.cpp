/*
 * Drives the booster reveal through its view and through the controller that starts it. The view
 * gets its cards while its stage is inactive, begins when the stage is activated, and moves on by
 * taps, with world time stepped between them so that the animations can finish. The second test
 * covers the controller's way out when there is nothing to reveal.
 */
#include "ui/collection_store/stores/booster_show.h"
#include "engine/ui/widgets.h"
#include "skills/cards/card_group.h"
#include "support/common/test_world.h"

namespace vorrak {
namespace {

// The stage starts inactive so that the cards can be set before the show runs. The Rare card is
// second in the list and must be revealed first.
TEST(BoosterShow, RevealsTheLastCardFirstAndEndsOnTheTapAfterTheLast) {
  TestWorld world;
  GameObject& stage = world.Build(R"(
active: false
PurchasedItemsView: {view: Reveal, itemCount: Left, itemCountLabel: Left Word, multiplierGo: Times,
                     multiplierCount: Times/Label}
children:
  - {name: Left, Text: {}}
  - {name: Left Word, Text: {}}
  - {name: Times, active: false, children: [{name: Label, Text: {}}]}
  - name: Reveal
    CardInfoPanelView: {cardAmmount: Count}
    children: [{name: Count, Text: {}}]
)");
  PurchasedItemsView& show = *stage.GetComponent<PurchasedItemsView>();
  auto text = [&](std::string_view path) { return stage.FindChild(path)->GetComponent<Text>()->GetText(); };
  int finished = 0;
  show.Finished.Add(show, [&] { ++finished; });
  show.SetAnimationViewModels({{.rarity = CardRarity::Common,
                                .assetID = "card_a_00",
                                .totalCards = 1,
                                .RequiredCards = 4,
                                .addedCards = 1},
                               {.rarity = CardRarity::Rare,
                                .assetID = "card_b_00",
                                .totalCards = 7,
                                .RequiredCards = 10,
                                .addedCards = 3}});
  // The counter adds up copies, not entries: 1 + 3 = 4 for two cards.
  EXPECT_EQ(text("Left"), "4");
  EXPECT_EQ(text("Left Word"), "cards left");
  stage.SetActive(true);
  // Long enough for a reveal to run through and count its copies up.
  world.StepSeconds(7);
  // The Rare card's three copies leave the counter together, 4 - 3 = 1, and the label turns
  // singular.
  EXPECT_EQ(text("Left"), "1");
  EXPECT_EQ(text("Left Word"), "card left");
  EXPECT_TRUE(stage.FindChild("Times")->IsActiveSelf());
  EXPECT_EQ(text("Times/Label"), "3");
  // The panel shows the total owned against the number required, while the multiplier shows the
  // three copies just added.
  EXPECT_EQ(text("Reveal/Count"), "7 / 10");

  show.OnBoosterPackClicked();
  world.StepSeconds(7);
  EXPECT_EQ(text("Left"), "0");
  // Zero takes the plural, so only a count of one reads "card left".
  EXPECT_EQ(text("Left Word"), "cards left");
  // A single copy needs no multiplier, so the label shown for the previous card has to be hidden
  // again.
  EXPECT_FALSE(stage.FindChild("Times")->IsActiveSelf());
  EXPECT_EQ(text("Reveal/Count"), "1 / 4");
  // Running out of cards does not end the show by itself. The last card stays up until one more
  // tap, which raises `Finished` once and deactivates the stage without any further frames.
  EXPECT_EQ(finished, 0);

  show.OnBoosterPackClicked();
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(stage.IsActiveSelf());
}

TEST(BoosterShow, AShowWithNoCardToRevealLeavesTheLobbyAsItWasAndSaysSo) {
  TestWorld world;
  GameObject& canvas = world.Build(R"(
children:
  - {name: Logic, BoosterPacksAnimationController: {animationView: ../Show, ShowFailed: [{hide: ../Main Menu}]}}
  - {name: Show, active: false, BoosterPackAnimationView: {prefabPath: ui/lobby/booster_show}}
  - {name: Main Menu}
  - {name: Top Bar}
)");
  // `ShowFailed` is set up to hide `Main Menu`, so that object going inactive is how the test sees
  // the failure being raised. `Top Bar` has to stay active, and `Show` must not be left open.
  auto& controller = *canvas.FindChild("Logic")->GetComponent<BoosterPacksAnimationController>();
  // No card store knows this id, so the show would have nothing to reveal.
  controller.SetItems({{"card_unknown", 2}}, "booster_bronze_container");
  world.StepFrames();
  EXPECT_FALSE(canvas.FindChild("Show")->IsActiveSelf());
  EXPECT_TRUE(canvas.FindChild("Top Bar")->IsActiveSelf());
  EXPECT_FALSE(canvas.FindChild("Main Menu")->IsActiveSelf()) << "the failure is announced";
}

}  // namespace
}  // namespace vorrak
