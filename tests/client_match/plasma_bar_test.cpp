/*
 * Follows an amount of plasma from the match record to the HUD, where the controller turns it into
 * a label and a slider that the test reads back two frames later.
 */
#include "client_match/hud/plasma_charges.h"

#include "engine/ui/widgets.h"
#include "match_hud.h"

namespace vorrak {
namespace {

class PlasmaBar : public MatchHud {
 protected:
  float Fill() { return bar.FindChild("Charges/Bar")->GetComponent<Slider>()->GetValue(); }

  Plasma& plasma = *world.Build("Plasma: {}").GetComponent<Plasma>();
  GameObject& bar = Panel("ui/match/plasma_bar");
  PlasmaChargeController controller{plasma, *bar.GetComponent<PlasmaChargesView>()};
};

TEST_F(PlasmaBar, ShowsTheWholeChargesAndTheBarOfTen) {
  // The label drops the fraction while the bar takes a tenth of the amount, so 7.4 shows "7" and
  // fills 0.74.
  for (auto [amount, count, fill] :
       {std::tuple{0.0f, "0", 0.0f}, {0.99f, "0", 0.099f}, {7.4f, "7", 0.74f}, {2.2f, "2", 0.22f}}) {
    Record().SetPlasma(amount);
    world.StepFrames(2);
    EXPECT_EQ(player.TextOf("Charges/Count/Label"), count) << amount;
    EXPECT_NEAR(Fill(), fill, 0.001f) << amount;
  }
}

}  // namespace
}  // namespace vorrak
