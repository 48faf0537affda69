/*
 * Carries the player's plasma from the match record to the charge bar, and the price of the next
 * production level to its button. Plasma copies the value each frame, and the bar pulls it each
 * frame through queries that the controller answers. The bar therefore holds no link to the model,
 * and the controller has to be built before it shows live values. The single-charge view stands
 * apart and is driven by calls to its own methods.
 */
#include "client_match/hud/plasma_charges.h"

#include "client_match/model/prototype_logic.h"
#include "core/log.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"

namespace vorrak {

VORRAK_TYPE(Plasma);
VORRAK_TYPE(PlasmaChargesView);
VORRAK_TYPE(PlasmaChargeView);

void Plasma::Describe(Type<Plasma>& type) {
  type.Field("TotalCharges", &Plasma::TotalCharges);
}

void Plasma::Awake() {
  // The latest Plasma to wake becomes the shared instance.
  InstanceOf<Plasma>() = this;
}

void Plasma::Update() {
  // While there is no player record, the last value stays.
  if (const Player* player = PrototypeLogic::PlayerMatchData()) currentChargeValue = player->CurrentPlasma();
}

void PlasmaChargesView::Describe(Type<PlasmaChargesView>& type) {
  using Self = PlasmaChargesView;
  type.Field("chargesSlider", &Self::chargesSlider)
      .Field("chargeCount", &Self::chargeCount)
      .Field("plasmaNormalizer", &Self::plasmaNormalizer)
      .Field("glow", &Self::glow)
      .Field("trigger", &Self::trigger)
      .Field("upgradeButton", &Self::upgradeButton)
      .Field("upgradePrice", &Self::upgradePrice)
      .Field("affordableColor", &Self::affordableColor)
      .Field("unaffordableColor", &Self::unaffordableColor)
      .Field("testPlasma", &Self::testPlasma)
      .Method("Test", &Self::Test);
}

void PlasmaChargesView::Update() {
  if (const auto charges = GetCharges.Ask()) UpdateCharges(*charges);
  if (test) UpdateCharges(testPlasma);
  // Two layers of optional: an empty outer one leaves the button as it is, while an answer that
  // holds no offer hides it.
  if (const auto offer = GetUpgradeOffer.Ask()) UpdateUpgradeOffer(*offer);
}

void PlasmaChargesView::UpdateUpgradeOffer(const std::optional<PlasmaUpgradeOffer>& offer) {
  // This runs every frame, so the button is switched only when its state differs.
  if (upgradeButton && upgradeButton->IsActiveSelf() != offer.has_value())
    upgradeButton->SetActive(offer.has_value());
  if (!offer || !upgradePrice) return;
  const std::string price = std::to_string(offer->price);
  // The text is likewise set only when the price has changed.
  if (upgradePrice->GetText() != price) upgradePrice->SetText(price);
  upgradePrice->color = offer->isAffordable ? affordableColor : unaffordableColor;
}

void PlasmaChargesView::UpdateCharges(float newValue) {
  const int previous = totalCharges;
  totalCharges = static_cast<int>(newValue);
  // Glows when the whole count rises: from 3.9 to 4.1 it fires, from 4.1 to 4.8 or on spending it
  // does not. A jump of several charges fires once.
  if (previous < totalCharges && glow) glow->SetTrigger(trigger);
  if (chargeCount) chargeCount->SetText(std::to_string(totalCharges));
  // The bar keeps the fraction that the count drops: 3.7 over a normaliser of 10 fills 0.37 beside
  // the number 3.
  if (chargesSlider) chargesSlider->SetValue(newValue / plasmaNormalizer);
}

void PlasmaChargesView::Test() {
  test = true;
  UpdateCharges(1);
}

void PlasmaChargeView::Describe(Type<PlasmaChargeView>& type) {
  using Self = PlasmaChargeView;
  type.Field("slider", &Self::slider)
      .Field("locked", &Self::locked)
      .Field("unLocked", &Self::unLocked)
      .Field("glow", &Self::glow)
      .Field("animationTrigger", &Self::animationTrigger)
      .Method("Unlock", &Self::Unlock)
      .Method("Lock", &Self::Lock);
}

void PlasmaChargeView::Unlock() {
  locked->SetActive(false);
  unLocked->SetActive(true);
  isLocked = false;
}

void PlasmaChargeView::Lock() {
  locked->SetActive(true);
  unLocked->SetActive(false);
  isLocked = true;
}

void PlasmaChargeView::SetSliderValue(float value) {
  slider->SetValue(value);
  // The flag makes the glow fire once per filling: 1, 1, 0.4, 1 fires on the first and the last.
  // Full has to arrive as exactly 1, since a larger value neither fires nor rearms.
  if (value == 1 && !animationTriggered) {
    Log::Message("Glow animation fired.");
    glow->SetTrigger(animationTrigger);
    animationTriggered = true;
  } else if (value < 1 && animationTriggered) {
    animationTriggered = false;
  }
}

// Only the plasma reference is kept, and it must outlive the controller; the view is needed just
// to set its queries.
PlasmaChargeController::PlasmaChargeController(Plasma& plasma, PlasmaChargesView& view) : plasma(plasma) {
  view.GetCharges.Set(*this, [this] { return this->plasma.CurrentChargeValue(); });
  view.GetUpgradeOffer.Set(*this, []() -> std::optional<PlasmaUpgradeOffer> {
    const Player* player = PrototypeLogic::PlayerMatchData();
    if (!player) return std::nullopt;
    const int price = player->PlasmaIncreaseCost();
    // No next level means no offer, which hides the button, as a missing player does.
    if (price == Player::kNoNextLevel) return std::nullopt;
    // Gold equal to the price is enough: 50 gold affords a price of 50.
    return PlasmaUpgradeOffer{.price = price, .isAffordable = player->CurrentGoldAcquired() >= price};
  });
}

}  // namespace vorrak
