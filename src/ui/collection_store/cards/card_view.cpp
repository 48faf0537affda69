/*
 * Fills a card tile from a view model and runs the strip of two buttons that opens under it. Set
 * fans the model out to the smaller setters, which can also be called alone to change one part, as
 * the deck page does for the in-deck glow. A tap leaves as an event that carries the card's id.
 * The strip reports its buttons as events too, so the decisions stay with the listener.
 */
#include "ui/collection_store/cards/card_view.h"

#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/widgets.h"
#include "skills/cards/card_group.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {

VORRAK_TYPE(CardView);

void CardView::Describe(Type<CardView>& type) {
  type.Field("plasmaAmmount", &CardView::plasmaAmmount)
      .Field("cardName", &CardView::cardName)
      .Field("levels", &CardView::levels)
      .Field("cardImage", &CardView::cardImage)
      .Field("cardType", &CardView::cardType)
      .Field("percentSlider", &CardView::percentSlider)
      .Field("cardFrame", &CardView::cardFrame)
      .Field("upgradeAvailable", &CardView::upgradeAvailable)
      .Field("spriteByRarity", &CardView::spriteByRarity)
      .Field("isInDeckGlow", &CardView::isInDeckGlow)
      .Method("CardButtonPressed", &CardView::CardButtonPressed);
}

void CardView::Set(const CardViewModel* model) {
  if (!model) return;
  id = model->id;
  if (cardName) ShowText(cardName, Localization::Find("CardInfo/" + id + "_name").value_or(""));
  SetPlasmaAmmount(model->plasmaCost);
  SetLevel(model->level);
  SetImage(model->image);
  ShowSprite(cardType, model->typeImage);
  // At the last level the required count is -1, and a full bar reads better than an empty one.
  if (percentSlider) {
    // The cast comes before the division, or integers would round down to 0: 3 owned of 10
    // required gives 0.3. A required count of 0 takes the full bar as well, which keeps it out of
    // the divisor.
    percentSlider->SetValueSilently(
        model->requiredCards > 0 ? static_cast<float>(model->ownedCards) / model->requiredCards : 1.0f);
  }
  SetUpgradeAvailable(model->upgradeAvailable);
  SetRarity(model->rarity);
  SetIsInDeck(model->isInDeck);
}

void CardView::SetLevel(int level) {
  // Level 3 with five pips shows pips 0 to 2 and hides 3 and 4; level 0 hides them all.
  if (std::ssize(levels) < level) return;
  for (int i = 0; i < std::ssize(levels); ++i) SetShown(levels[i], i < level);
}

void CardView::SetRarity(CardRarity rarity) {
  const Sprite frame = SpriteByCardRarity::Find(spriteByRarity, rarity);
  // A rarity with no row in the table gives an empty sprite, and the tile then keeps the frame it
  // had.
  if (cardFrame && frame) cardFrame->SetSprite(frame);
}

void CardView::SetUpgradeAvailable(bool isAvailable) {
  SetShown(upgradeAvailable, isAvailable);
}

void CardView::SetIsInDeck(bool isInDeck) {
  SetShown(isInDeckGlow, isInDeck);
}

void CardView::SetPlasmaAmmount(int amount) {
  ShowNumber(plasmaAmmount, amount);
}

void CardView::SetImage(Sprite sprite) {
  ShowSprite(cardImage, std::move(sprite));
}

void CardView::CardButtonPressed() {
  // The id is the one from the last Set or SetId, and empty before either.
  CardPressed.Raise(id);
}

VORRAK_TYPE(CardButtons);

void CardButtons::Describe(Type<CardButtons>& type) {
  type.Field("animator", &CardButtons::animator)
      .Field("buttons", &CardButtons::buttons)
      .Field("addToDeckBtn", &CardButtons::addToDeckBtn)
      .Method("AddToDeck", &CardButtons::AddToDeck)
      .Method("CardInfo", &CardButtons::CardInfo);
}

// A tap closes every strip before it opens its own, so each trigger clears the other: otherwise the closing
// one, still set, runs after the opening and leaves the strip folded to a sliver.
void CardButtons::Show() {
  SetShown(buttons, true);
  if (!animator) return;
  animator->ResetTrigger(kCloseTrigger);
  animator->SetTrigger(kOpenTrigger);
}

void CardButtons::Hide() {
  if (animator) {
    animator->ResetTrigger(kOpenTrigger);
    animator->SetTrigger(kCloseTrigger);
  }
  SetShown(buttons, false);
}

void CardButtons::SetAddToDeckStatus(bool canAdd) {
  if (addToDeckBtn) addToDeckBtn->SetInteractable(canAdd);
}

}  // namespace vorrak
