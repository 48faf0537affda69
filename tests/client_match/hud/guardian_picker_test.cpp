/*
 * Tests the tray from which a player picks guardians, together with the choices offered for a
 * placed or tapped one. The fixture fills the static loadout first, then builds the construction
 * manager, the panel view and the controller that joins them to the match logic. Tests feed in
 * events, gold and view calls, and read the outcome from the panel as a player would see or tap
 * it. Most of them place the hero first, since the tray stays away until then.
 */
#include "client_match/hud/guardian_picker.h"

#include "client_match/construction/unit_construction_manager.h"
#include "client_match/hud/hud_test.h"
#include "content/player/loadout_selector.h"
#include "engine/ui/widgets.h"
#include "ui/kit/tier_images.h"
#include "units/unit_data.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

class GuardianPickerTest : public HudTest {
 protected:
  struct Guardian {
    const char* id;
    int cost;
    int tier;
  };

  // Returns true only so that it can initialise a field and thus run before the fields declared
  // after it. The list is static and outlives a test, so it is cleared before the new guardians go
  // in.
  static bool AddLoadout(std::initializer_list<Guardian> guardians) {
    LoadoutSelector::ClearUnits();
    for (const Guardian& guardian : guardians) {
      auto unit = std::make_shared<UnitData>();
      unit->assetID = guardian.id;
      unit->goldCost = guardian.cost;
      unit->tier = guardian.tier;
      LoadoutSelector::AddGuardian(unit, false);
    }
    return true;
  }

  // Slots count from 1 in the panel's object names, while arrays in the tests count from 0.
  Color PriceColor(int slot) {
    return picker.Host()
        .FindChild("Tray/Slot " + std::to_string(slot) + "/Price/Cost")
        ->GetComponent<Text>()
        ->color;
  }

  // The model's word that the player's hero stands, in the phase given.
  void PlaceHero(MatchPhase phase = MatchPhase::Build) {
    // The phase is entered before the hero is announced, so the announcement arrives with that
    // phase already in force.
    Enter(phase);
    logic.HeroUnitPlaced.Raise(*world.Build("UnitInfo: {}").GetComponent<UnitInfo>());
    world.StepFrames();
  }

  // Returns the names of the active tier marks in child order, so a test catches a wrong mark as
  // well as one too many.
  std::vector<std::string> ShownTiers(int slot) {
    std::vector<std::string> shown;
    const Handle<GameObject> tiers = picker.Host().FindChild("Tray/Slot " + std::to_string(slot) + "/Tier");
    for (const Handle<GameObject>& tier : tiers->Children()) {
      if (tier->IsActiveSelf()) shown.push_back(tier->Name());
    }
    return shown;
  }

  // Must stay above the picker and the controller: members are initialised in the order of their
  // declaration, and these two are to find the loadout filled.
  bool loadout = AddLoadout({{"sentry", 40, 1}, {"bulwark", 75, 2}, {"colossus", 120, 4}});
  UnitConstructionManager& construction = *world
                                               .Build(R"(
UnitConstructionManager: {gridManager: ., regularSelectionPE: Selection, largeSelectionPE: Selection}
ConstructionGridManager: {}
BoxCollider: {size: [10, 0.1, 10], isTrigger: true}
children:
  - {name: Selection}
)")
                                               .GetComponent<UnitConstructionManager>();
  GuardianPickerView& picker = *Panel("ui/match/guardian_picker").GetComponent<GuardianPickerView>();
  // Declared last, so it is built after the objects it is given and destroyed before them.
  GuardianPickerController controller{construction, logic, picker};
};

TEST_F(GuardianPickerTest, LightsAGuardianExactlyWhenThePlayerCanPayForIt) {
  // The amounts sit on the edges of the prices 40, 75 and 120. With 75 the second slot is lit, as
  // a price met exactly is enough; with 74 it is dark, and 39 darkens the first slot too.
  const struct {
    int gold;
    bool affordable[3];
  } cases[] = {{120, {true, true, true}},  {75, {true, true, false}},   {74, {true, false, false}},
               {40, {true, false, false}}, {39, {false, false, false}}, {0, {false, false, false}}};
  PlaceHero();
  // The tray takes taps once it has settled.
  player.Wait(1.1);
  for (const auto& [gold, affordable] : cases) {
    SetGold(gold);
    for (int slot = 1; slot <= 3; ++slot) {
      const std::string tile = "Slot " + std::to_string(slot) + "/Picture";
      EXPECT_EQ(player.CanClick(tile), affordable[slot - 1]) << tile << " with " << gold;
      const Color price = PriceColor(slot);
      EXPECT_EQ(price.g > price.r, affordable[slot - 1]) << "green, not red: " << tile << " with " << gold;
    }
  }
}

TEST_F(GuardianPickerTest, ShowsEachPriceAndOneTierMarkUpToTheThird) {
  PlaceHero();
  EXPECT_EQ(player.TextOf("Slot 1/Price/Cost"), "40");
  EXPECT_EQ(player.TextOf("Slot 3/Price/Cost"), "120");
  EXPECT_THAT(ShownTiers(1), testing::ElementsAre("I"));
  EXPECT_THAT(ShownTiers(2), testing::ElementsAre("II"));
  // The colossus is of tier 4, past the last mark, so no mark at all is expected rather than the
  // third.
  EXPECT_THAT(ShownTiers(3), testing::IsEmpty());
}

TEST_F(GuardianPickerTest, AnUnaffordableGuardianCannotBePickedEvenByItsHandler) {
  int picks = 0;
  picker.GuardianButtonClicked.Add(world, [&] { ++picks; });
  PlaceHero();
  SetGold(39);
  // Calls the handler directly, past the button's own state, so the handler itself has to refuse
  // the pick at 39 gold for a price of 40.
  picker.OnGuardianButtonClick(1);
  EXPECT_EQ(picks, 0);
  SetGold(40);
  player.Click("Slot 1/Picture");
  EXPECT_EQ(picks, 1);
}

TEST_F(GuardianPickerTest, OffersTheChoicesForAPlacementAndForATappedGuardian) {
  EXPECT_FALSE(player.Sees("Confirm Placement"));
  construction.UnitPlaced.Raise();
  player.WaitFor("Confirm Placement");
  EXPECT_TRUE(player.CanClick("Cancel Placement"));
  player.Click("Cancel Placement");
  player.WaitUntilGone("Confirm Placement");

  auto next = std::make_shared<UnitData>();
  next->assetID = "sentry_2";
  // The tapped guardian comes with a next unit and a price of 40, which is what brings up Upgrade
  // beside Sell and Keep.
  construction.UnitSelected.Raise(next, 0, true, 40);
  player.WaitFor("Upgrade");
  EXPECT_TRUE(player.CanClick("Sell"));
  player.Click("Keep");
  player.WaitUntilGone("Upgrade");
}

TEST_F(GuardianPickerTest, ShowsTheTrayOnlyOnceTheHeroIsPlacedAndStepsAsideInCombat) {
  // While the hero is still to be placed, a pick from the tray would take the hero's place.
  picker.ShowBuildPhaseView();
  world.StepFrames();
  EXPECT_FALSE(player.Sees("Slot 1"));
  PlaceHero();
  player.WaitFor("Slot 1");
  // Combat hides the tray but must not forget that the hero stands: the build view alone brings it
  // back below, without a second placement.
  picker.ShowCombatPhaseView();
  player.WaitUntilGone("Slot 1");
  picker.ShowBuildPhaseView();
  player.WaitFor("Slot 1");
}

TEST_F(GuardianPickerTest, AHeroThatArrivesInCombatLeavesTheTrayForTheNextBuildPhase) {
  // The hero is announced once, during combat, and not again. The later build view therefore shows
  // the tray only if that announcement was remembered.
  PlaceHero(MatchPhase::Combat);
  EXPECT_FALSE(player.Sees("Slot 1"));
  picker.ShowBuildPhaseView();
  player.WaitFor("Slot 1");
}

}  // namespace
}  // namespace vorrak
