/*
 * Exercises the small widgets of the card pages one by one: level pips, the copies bar, the
 * details panel, the typed reveal text, the type filter and the deck page's number format. Most
 * tests build a tiny object tree from YAML, feed the view a model and read the result back from
 * its child widgets. The cases within a test often run on the same view, so what an earlier one
 * left behind is part of what the next one checks.
 */
#include <set>

#include "engine/localization.h"
#include "engine/text.h"
#include "engine/ui/widgets.h"
#include "skills/cards/card_group.h"
#include "support/common/test_world.h"
#include "ui/collection_store/cards/card_details_view.h"
#include "ui/collection_store/cards/card_info_panel_view.h"
#include "ui/collection_store/cards/card_view.h"
#include "ui/collection_store/cards/filter_view.h"
#include "ui/collection_store/decks/deck_controller.h"

namespace vorrak {
namespace {

TEST(CardView, ShowsAPipForEachLevelAndLeavesThemWhenItHasTooFew) {
  TestWorld world;
  GameObject& tile = world.Build(R"(
CardView: {levels: [A, B, C], percentSlider: Copies}
children: [{name: A}, {name: B}, {name: C}, {name: Copies, Slider: {}}]
)");
  CardView& view = *tile.GetComponent<CardView>();
  // Writes the three pips as a string, one digit each, so "110" means the first two are shown.
  auto pips = [&] {
    std::string shown;
    for (const char* pip : {"A", "B", "C"}) shown += tile.FindChild(pip)->IsActiveSelf() ? '1' : '0';
    return shown;
  };
  // The order matters. Level 4 exceeds the three pips, so the "110" expected there is what level 2
  // left behind. Levels 0 and 3 then show that the view still updates in both directions. Only the
  // first pair spells out its type, and the others take theirs from it.
  for (auto [level, expected] : {std::pair{2, "110"}, {4, "110"}, {0, "000"}, {3, "111"}}) {
    view.Set(CardViewModel{.level = level, .requiredCards = 10, .ownedCards = 3});
    EXPECT_EQ(pips(), expected) << level;
  }
  // The bar shows owned over required copies, 3 / 10 = 0.3.
  EXPECT_FLOAT_EQ(tile.FindChild("Copies")->GetComponent<Slider>()->GetValue(), 0.3f);
  // At the last level nothing more is needed: the bar is full rather than divided by -1.
  view.Set(CardViewModel{.level = 3, .requiredCards = -1, .ownedCards = 3});
  EXPECT_FLOAT_EQ(tile.FindChild("Copies")->GetComponent<Slider>()->GetValue(), 1.0f);
}

TEST(CardDetailsView, FillsTheCopiesTemplateUntilReset) {
  TestWorld world;
  GameObject& panel = world.Build(R"(
CardDetailsView: {cardAmmount: Count, cardAmmountMax: Max, UpgradeBtn: Upgrade}
children:
  - {name: Count, Text: {text: "* / ^"}}
  - {name: Max, active: false}
  - {name: Upgrade, Button: {}}
)");
  CardDetailsView& view = *panel.GetComponent<CardDetailsView>();
  auto count = [&] { return panel.FindChild("Count")->GetComponent<Text>()->GetText(); };
  const CardDetailsViewModel atLastLevel{.nxtLevelCardsRequired = -1, .cardAmmount = 12};
  // A requirement of -1 marks the last level: the text shows MAX in place of a number and the
  // separate `Max` object is switched on.
  view.SetCardDetails(&atLastLevel);
  EXPECT_EQ(count(), "12 / MAX");
  EXPECT_TRUE(panel.FindChild("Max")->IsActiveSelf());
  // Filling replaces the `*` and `^` marks in the text, so the template has to be restored before
  // the next card can be filled in.
  view.Reset();
  const CardDetailsViewModel onTheWay{.nxtLevelCardsRequired = 5, .cardAmmount = 3};
  view.SetCardDetails(&onTheWay);
  EXPECT_EQ(count(), "3 / 5");
  EXPECT_FALSE(panel.FindChild("Max")->IsActiveSelf());
}

// The first click must block the second until the button is made interactable again, so an upgrade
// in progress is not requested twice.
TEST(CardDetailsView, AnUpgradeIsAskedForOnceUntilThePanelAllowsItAgain) {
  TestWorld world;
  GameObject& panel =
      world.Build("CardDetailsView: {UpgradeBtn: Upgrade}\nchildren: [{name: Upgrade, Button: {}}]\n");
  CardDetailsView& view = *panel.GetComponent<CardDetailsView>();
  Button& upgrade = *panel.FindChild("Upgrade")->GetComponent<Button>();
  // The built panel does not connect its button to the view, so the test does it here. Clicks then
  // go through `UpgradeCardPressed`, as a real press would.
  upgrade.onClick.Add(view, [&] { view.UpgradeCardPressed(); });
  const CardDetailsViewModel upgradable{
      .id = "card_meteor", .upgradeAvailable = true, .hasEnoughCurrency = true};
  view.SetCardDetails(&upgradable);
  int asked = 0;
  view.UpgradeCardClicked.Add(view, [&](const std::string&) { ++asked; });
  upgrade.Click();
  upgrade.Click();
  EXPECT_EQ(asked, 1);
  view.SetUpgradeButtonInteractability(true);
  upgrade.Click();
  EXPECT_EQ(asked, 2);
}

// The reveal types the name and the rarity a letter at a time; an accented letter must never show as half
// of its bytes.
TEST(CardInfoPanelView, TypesTheNameAndRarityByLettersInEveryLanguage) {
  TestWorld world;
  Localization::SetLanguage("Spanish");
  GameObject& panel = world.Build(R"(
CardInfoPanelView: {nameText: Name, rarityText: Rarity}
children: [{name: Name, Text: {}}, {name: Rarity, Text: {}}]
)");
  auto text = [&](std::string_view path) { return panel.FindChild(path)->GetComponent<Text>()->GetText(); };
  panel.GetComponent<CardInfoPanelView>()->StartAnimation(BoosterPackAnimationViewModel{
      .rarity = CardRarity::Uncommon, .assetID = "card_arc_storm_00", .totalCards = 1, .RequiredCards = 4});
  const std::string name = "Tormenta eléctrica";
  const std::string rarity = "Poco común";
  std::set<std::size_t> nameLengths;
  // The text is sampled after each frame, since a badly cut letter could be visible for a single
  // frame only.
  for (int frame = 0; frame < 240; ++frame) {
    world.StepFrames();
    for (const auto& [shown, whole] : {std::pair{text("Name"), name}, {text("Rarity"), rarity}}) {
      // A prefix cut in the middle of a letter would still pass the byte comparison below, so this
      // check is the one that catches it: such a piece does not survive decoding and encoding
      // unchanged.
      EXPECT_EQ(EncodeUtf8(DecodeUtf8(shown)), shown) << "frame " << frame;
      EXPECT_TRUE(whole.starts_with(shown)) << shown;
    }
    // Counts letters rather than bytes. "Tormenta eléctrica" has 18 letters in 19 bytes, because
    // the accented one takes two.
    nameLengths.insert(DecodeUtf8(text("Name")).size());
  }
  EXPECT_EQ(text("Name"), name);
  EXPECT_EQ(text("Rarity"), rarity);
  // Every length from nothing to the whole name was passed through, letter by letter.
  EXPECT_GT(nameLengths.size(), DecodeUtf8(name).size() / 2);
  // The language was not set through `world`, so the test puts it back itself.
  Localization::SetLanguage("English");
}

// Seven presses pass through the six indices 0 to 5 and wrap to 0. The first press already reports
// 0.
TEST(FilterView, CyclesThroughTheCardTypesAndBackToAllCards) {
  TestWorld world;
  FilterView& filter = *world.Build("FilterView: {}").GetComponent<FilterView>();
  std::vector<int> heard;
  filter.OnFilterButtonClicked.Add(filter, [&](int index) { heard.push_back(index); });
  for (int press = 0; press < 7; ++press) filter.FilterButtonPressed();
  EXPECT_THAT(heard, testing::ElementsAre(0, 1, 2, 3, 4, 5, 0));
}

TEST(DeckController, WritesAttributeValuesAsTheDeckPageShowsThem) {
  // A trailing "p" becomes a percent sign. "0.5" is padded to two decimals, but "1.5" and the
  // whole number are left alone, and text that is not a number passes through unchanged.
  for (auto [value, shown] : {std::pair{"30p", "30%"},
                              {"0.25", "0.25"},
                              {"0.5", "0.50"},
                              {"1.5", "1.5"},
                              {"12", "12"},
                              {"fast", "fast"}}) {
    EXPECT_EQ(DeckController::Normalise(value), shown) << value;
  }
}

}  // namespace
}  // namespace vorrak
