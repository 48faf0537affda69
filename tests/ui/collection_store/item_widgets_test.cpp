/*
 * Drives the item, skill, guardian and skin widgets from outside: a test builds a scene from
 * inline text, feeds a view through its setter or a simulated click, and reads back which objects
 * are active and what their texts say. The fixture's tests share one page layout but get a fresh
 * world per test, so state carries over only between the steps of one test. Several tests use that
 * on purpose, and their later steps hold only after the earlier ones. The hero value and item
 * factory tests need no scene, as they check plain functions from a value to a text.
 */
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "support/common/test_world.h"
#include "tools/driver/player_driver.h"
#include "ui/collection_store/guardians/guardian_information_view.h"
#include "ui/collection_store/heroes/hero_selection_controller.h"
#include "ui/collection_store/heroes/skin_selection_view.h"
#include "ui/collection_store/items/item_details_view.h"
#include "ui/collection_store/items/item_factory.h"
#include "ui/collection_store/items/item_markers.h"
#include "ui/collection_store/items/item_slotter_view.h"
#include "ui/collection_store/items/item_tier_view.h"
#include "ui/collection_store/skills/skill_views.h"

namespace vorrak {
namespace {

// Members initialise in declaration order, so world has to stay above player and page, which are
// both made from it.
class ItemWidgets : public testing::Test {
 protected:
  // Takes a bare name, while Shown takes a path from the page. Names such as "1" occur under
  // several parents, so look up a name that is unique in the page. The object must exist and carry
  // a T, because both results are dereferenced at once.
  template <class T>
  T& Get(std::string_view name) {
    return *page.FindDescendant(name)->GetComponent<T>();
  }
  bool Shown(std::string_view path) { return page.FindChild(path)->IsActive(); }

  TestWorld world;
  PlayerDriver player{world};
  // The expectations below lean on the counts in this scene: three slots, two tier buttons,
  // ability groups of one, two and four texts with none for three, and three skill rows of three
  // columns. The Lit markers and the ability groups start inactive, so finding one active means
  // that the view switched it on.
  GameObject& page = world.Build(R"(
Canvas: {}
children:
  - name: Slots
    rect: {anchor: top, size: [600, 120]}
    RowLayout: {spacing: 16}
    ItemSlotterView:
      slots: [{img: $Slots/A, btn: $Slots/A}, {img: $Slots/B, btn: $Slots/B}, {img: $Slots/C, btn: $Slots/C}]
    children:
      - {name: A, rect: {size: [120, 120]}, Image: {color: muted}, Button: {}}
      - {name: B, rect: {size: [120, 120]}, Image: {color: muted}, Button: {}}
      - {name: C, rect: {size: [120, 120]}, Image: {color: muted}, Button: {}}
  - name: Tiers
    rect: {anchor: center, size: [400, 100]}
    RowLayout: {spacing: 16}
    ItemTierView: {tierViews: [{btn: $Tiers/1, highlightImg: $Tiers/1/Lit}, {btn: $Tiers/2, highlightImg: $Tiers/2/Lit}]}
    children:
      - {name: "1", rect: {size: [100, 100]}, Image: {color: muted}, Button: {}, children: [{name: Lit, active: false}]}
      - {name: "2", rect: {size: [100, 100]}, Image: {color: muted}, Button: {}, children: [{name: Lit, active: false}]}
  - name: Abilities
    ItemAbilitiesView:
      abilityGroups:
        - {parent: $Abilities/One, views: [{nameTxt: $Abilities/One/1}]}
        - {parent: $Abilities/Two, views: [{nameTxt: $Abilities/Two/1}, {nameTxt: $Abilities/Two/2}]}
        - {parent: $Abilities/Four, views: [{nameTxt: $Abilities/Four/1}, {nameTxt: $Abilities/Four/2},
                                            {nameTxt: $Abilities/Four/3}, {nameTxt: $Abilities/Four/4}]}
    children:
      - {name: One, active: false, children: [{name: "1", Text: {}}]}
      - {name: Two, active: false, children: [{name: "1", Text: {}}, {name: "2", Text: {}}]}
      - {name: Four, active: false, children: [{name: "1", Text: {}}, {name: "2", Text: {}}, {name: "3", Text: {}}, {name: "4", Text: {}}]}
  - name: Skill
    SkillAbilitiesView:
      rows:
        - {obj: $Skill/R1, attributeStats: [$Skill/R1/1, $Skill/R1/2, $Skill/R1/3]}
        - {obj: $Skill/R2, attributeStats: [$Skill/R2/1, $Skill/R2/2, $Skill/R2/3]}
        - {obj: $Skill/R3, attributeStats: [$Skill/R3/1, $Skill/R3/2, $Skill/R3/3]}
    children:
      - {name: R1, children: [{name: "1", Text: {}}, {name: "2", Text: {}}, {name: "3", Text: {}}]}
      - {name: R2, children: [{name: "1", Text: {}}, {name: "2", Text: {}}, {name: "3", Text: {}}]}
      - {name: R3, children: [{name: "1", Text: {}}, {name: "2", Text: {}}, {name: "3", Text: {}}]}
  - name: State
    ItemAvailabilityView: {available: $State/Owned, locked: $State/Locked, freeToTry: $State/Free,
                           comingSoon: $State/Soon, SetOffOnItemSelected: true}
    children: [{name: Owned}, {name: Locked}, {name: Free}, {name: Soon}]
)");
};

// Gives one entry per slot, in slot order and including the empty ones, so a comparison checks the
// position of an item as well as its presence.
std::vector<std::string> SlottedIds(const ItemSlotterView& slots) {
  std::vector<std::string> ids;
  for (const ItemSlotterView::SlotUI& slot : slots.Slots()) ids.push_back(slot.ItemID);
  return ids;
}

TEST_F(ItemWidgets, ASlotRowFillsInOrderRefusesTwinsAndEmptiesATappedSlotAfterReportingIt) {
  auto& slots = Get<ItemSlotterView>("Slots");
  slots.Set({.itemId = "bulwark"});
  // The repeat must leave the row untouched. Had it been taken, it would sit in the second slot
  // and mender would land in the third.
  slots.Set({.itemId = "bulwark"});
  slots.Set({.itemId = "mender"});
  EXPECT_EQ(SlottedIds(slots), (std::vector<std::string>{"bulwark", "mender", ""}));

  std::vector<std::string> seen;
  // Reads the first slot while the event is being raised, which records whether a listener still
  // finds the item in place. The slot is emptied only after the report.
  slots.ItemSelected.Add(page, [&](const std::string& id) {
    seen.push_back(id + (slots.Slots()[0].IsSlotted ? " still slotted" : " gone"));
  });
  player.Click("Slots/A");
  EXPECT_EQ(seen, std::vector<std::string>{"bulwark still slotted"});
  // The remaining item stays where it is: a freed slot leaves a gap, and the row does not close
  // up.
  EXPECT_EQ(SlottedIds(slots), (std::vector<std::string>{"", "mender", ""}));
  player.Click("Slots/A");
  EXPECT_EQ(seen.size(), 1u) << "an empty slot reports nothing";

  // Free slots now lie on both sides of mender. The first item takes the front gap, the second
  // skips to the last slot, and the third finds no room and pushes nothing out.
  slots.Set({.itemId = "a"});
  slots.Set({.itemId = "b"});
  slots.Set({.itemId = "c"});
  EXPECT_EQ(SlottedIds(slots), (std::vector<std::string>{"a", "mender", "b"})) << "a full row takes no more";
}

TEST_F(ItemWidgets, TierButtonsShowTheTiersThatFitAndReportOnlyAChange) {
  auto& tiers = Get<ItemTierView>("Tiers");
  std::vector<std::string> seen;
  tiers.ItemSelected.Add(page, [&](const std::string& id) { seen.push_back(id); });
  // Three tiers meet two buttons, so the third tier has no button of its own. The first tier
  // becomes current without a click, which is why listeners must stay silent here.
  tiers.Set(std::vector<Tier>{{"reaver_1", 1}, {"reaver_2", 2}, {"reaver_3", 3}});
  EXPECT_EQ(tiers.CurrentTier(), 1);
  EXPECT_TRUE(Shown("Tiers/1/Lit"));
  EXPECT_TRUE(seen.empty()) << "showing tiers reports nothing";

  // The first tier is already current, so this click reports nothing, and the list checked below
  // holds just the second click.
  player.Click("Tiers/1");
  player.Click("Tiers/2");
  EXPECT_EQ(seen, std::vector<std::string>{"reaver_2"});
  EXPECT_TRUE(Shown("Tiers/2/Lit"));
  EXPECT_FALSE(Shown("Tiers/1/Lit"));

  tiers.Set(std::nullopt);
  // Lets a little time pass after the list is taken away, before asking whether the button can
  // still be clicked.
  player.Wait(0.1);
  EXPECT_FALSE(player.CanClick("Tiers/1"));
}

TEST_F(ItemWidgets, AbilitiesGoToTheLastGroupWhenTooManyElseToTheGroupOfTheirSize) {
  struct Case {
    int abilities;
    std::string_view shown;
  };
  // One view serves the whole list, so each case after the first also checks that the group of the
  // case before is switched off. Three abilities match no group size. Five exceed the largest
  // group, so they go to the last one, which has texts for four.
  for (const Case& c : {Case{4, "Four"}, Case{2, "Two"}, Case{1, "One"}, Case{3, ""}, Case{5, "Four"}}) {
    SCOPED_TRACE(c.abilities);
    std::vector<Ability> abilities(static_cast<std::size_t>(c.abilities), Ability{.name = "Strike"});
    Get<ItemAbilitiesView>("Abilities").Set(abilities);
    for (std::string_view group : {"One", "Two", "Four"})
      EXPECT_EQ(Shown(std::string("Abilities/") + std::string(group)), group == c.shown) << group;
  }
}

TEST_F(ItemWidgets, SkillRowsShowOnlyWithAValueForEveryColumn) {
  auto& skill = Get<SkillAbilitiesView>("Skill");
  // The first value carries literal quote marks, and the second row has two values for three
  // columns. The third row of the scene gets no model at all.
  const std::vector<SkillRowModel> rows = {{.attributeValues = {"\"12\"", "18", "24"}},
                                           {.attributeValues = {"12", "18"}}};
  skill.SetRows(&rows);
  EXPECT_TRUE(Shown("Skill/R1"));
  EXPECT_EQ(page.FindChild("Skill/R1/1")->GetComponent<Text>()->GetText(), "12") << "quotes are dropped";
  EXPECT_FALSE(Shown("Skill/R2")) << "a row short of values ends hidden";
  EXPECT_FALSE(Shown("Skill/R3")) << "rows without a model are hidden";

  const std::vector<SkillRowModel> tooMany(4, SkillRowModel{.attributeValues = {"1", "2", "3"}});
  // Four models for three rows make the view ignore the whole call. The second row is the telling
  // one: it was hidden before and its new model is complete, so it would appear if even the first
  // three models were applied.
  skill.SetRows(&tooMany);
  EXPECT_FALSE(Shown("Skill/R2")) << "more models than rows change nothing";
}

TEST_F(ItemWidgets, AvailabilityShowsOneStateAndNoneWhileTheItemIsInTheLoadout) {
  struct Case {
    Availability availability;
    std::string_view shown;
  };
  // The third case settles precedence: an item that is both free and owned shows as owned. With
  // neither flag it is locked. The last case depends on SetOffOnItemSelected being true in the
  // scene, which lets the selection override ownership.
  const Case cases[] = {
      {{.isOwned = true}, "Owned"},
      {{.isFree = true}, "Free"},
      {{.isFree = true, .isOwned = true}, "Owned"},
      {{}, "Locked"},
      {{.isOwned = true, .isSelected = true}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.availability.ToString());
    Get<ItemAvailabilityView>("State").Set(c.availability);
    for (std::string_view state : {"Owned", "Locked", "Free"})
      EXPECT_EQ(Shown(std::string("State/") + std::string(state)), state == c.shown) << state;
  }
}

TEST(GuardianInformation, ShowsOneSkillViewASkillAndKeepsThemWhenTheSkillsAreNotKnown) {
  TestWorld world;
  GameObject& sheet = world.Build(R"(
GuardianInformationView: {guardianName: Name, skillView: [One, Two]}
children:
  - {name: Name, Text: {}}
  - {name: One, SkillView: {abilityName: Name}, children: [{name: Name, Text: {}}]}
  - {name: Two, SkillView: {abilityName: Name}, children: [{name: Name, Text: {}}]}
)");
  GuardianInformationView& view = *sheet.GetComponent<GuardianInformationView>();
  // The sheet and both skill views have a child called Name, so the lookup goes to the skill view
  // first and then to its own child.
  const auto skillName = [&](const char* skill) {
    return sheet.FindChild(skill)->FindChild("Name")->GetComponent<Text>()->GetText();
  };
  const auto shown = [&](const char* skill) { return sheet.FindChild(skill)->IsActive(); };

  GuardianInformationModel twoSkills{.guardianName = "Bulwark"};
  twoSkills.skills = {{.name = "Shield Bash"}, {.name = "Brace"}};
  view.Set(&twoSkills);
  EXPECT_EQ(skillName("Two"), "Brace");

  GuardianInformationModel oneSkill{.guardianName = "Mender"};
  oneSkill.skills = {{.name = "Mend"}};
  // One skill for two views: the first is rewritten and the second, filled a moment ago, is
  // hidden.
  view.Set(&oneSkill);
  EXPECT_EQ(skillName("One"), "Mend");
  EXPECT_TRUE(shown("One"));
  EXPECT_FALSE(shown("Two"));

  // No skills are assigned here, which the view takes as not known rather than as none. The name
  // changes while the skill views stay as the previous model left them, so this step has to follow
  // the one above.
  const GuardianInformationModel unknownSkills{.guardianName = "Stranger"};
  view.Set(&unknownSkills);
  EXPECT_EQ(sheet.FindChild("Name")->GetComponent<Text>()->GetText(), "Stranger");
  EXPECT_EQ(skillName("One"), "Mend") << "without unit data the skill views keep what they showed";
  EXPECT_TRUE(shown("One"));
  EXPECT_FALSE(shown("Two"));
}

TEST(HeroValues, KeepDurationsAndDistancesAndMakePercentages) {
  // A trailing p turns into a percent sign, while s, m and bare numbers pass through. Only the
  // first element spells out std::pair, which is enough for the list's type to be deduced.
  for (auto [value, shown] : {std::pair{"0.5s", "0.5s"}, {"12p", "12%"}, {"3", "3"}, {"2m", "2m"}}) {
    EXPECT_EQ(NormalisedHeroValue(value), shown);
  }
}

TEST(ItemFactory, RecommendsFiveLevelsATierForTheFourTiers) {
  // Tier n covers levels 5(n - 1) + 1 to 5n, so tier 3 gives 11 to 15. The values 0 and 5 lie just
  // outside the four tiers.
  for (auto [tier, text] :
       {std::pair{1, "1 - 5"}, {2, "6 - 10"}, {3, "11 - 15"}, {4, "16 - 20"}, {0, ""}, {5, ""}}) {
    EXPECT_EQ(ItemFactory::GetRecommendedUse(tier), text) << "tier " << tier;
  }
}

TEST(SkinSelectionView, ShowsOnlyTheTilesOfTheSkinsTheHeroHas) {
  TestWorld world;
  PlayerDriver player(world);
  GameObject& strip = world.Build(R"(
Canvas: {}
children:
  - name: Skins
    rect: {anchor: center, size: [700, 168]}
    RowLayout: {spacing: 16}
    SkinSelectionView: {buttons: [$Skins/1, $Skins/2, $Skins/3]}
    children:
      - {name: "1", extends: ui/lobby/skin_button}
      - {name: "2", extends: ui/lobby/skin_button}
      - {name: "3", extends: ui/lobby/skin_button}
)");
  SkinSelectionView& view = *strip.FindChild("Skins")->GetComponent<SkinSelectionView>();
  const auto skins = [](int count) {
    std::vector<SkinButtonModel> models;
    for (int i = 1; i <= count; ++i) models.push_back({.id = "skin_" + std::to_string(i)});
    return models;
  };
  // The order makes the strip grow and then shrink: the third tile has to come on for three skins,
  // and the second and third have to go off again for one. Rising counts alone would not show that
  // tiles are switched off again.
  for (const int count : {2, 3, 1}) {
    view.SetButtonModels(skins(count));
    player.Wait(0.1);
    for (int tile = 1; tile <= 3; ++tile) {
      const std::string name = "Skins/" + std::to_string(tile);
      EXPECT_EQ(strip.FindChild(name)->IsActive(), tile <= count) << count << " skins, tile " << tile;
      EXPECT_EQ(player.CanClick(name), tile <= count) << count << " skins, tile " << tile;
    }
  }
}

}  // namespace
}  // namespace vorrak
