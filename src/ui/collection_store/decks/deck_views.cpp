/*
 * Fills the deck page's slots, deck name and deck list buttons, and turns taps and edits on them
 * into events. Data comes in through the setters and goes straight to the widgets, while input
 * leaves through events that carry a card id with its slot, a new name or a deck id. The views do
 * not change a deck themselves, so a listener has to act on an event and call the setters again.
 */
#include "ui/collection_store/decks/deck_views.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/text.h"
#include "engine/ui/widgets.h"
#include "ui/collection_store/cards/card_view.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {

VORRAK_TYPE(DeckCardsView);

void DeckCardsView::Describe(Type<DeckCardsView>& type) {
  type.Field("cards", &DeckCardsView::cards).Field("filledHint", &DeckCardsView::filledHint);
}

void DeckCardsView::Awake() {
  for (int i = 0; i < std::ssize(cards); ++i) {
    // An empty handle is passed over without renumbering, so slot 3 still reports 3 when slot 2
    // has no tile.
    if (!cards[i]) continue;
    cards[i]->CardPressed.Add(*this, [this, i](const std::string& id) { CardClicked.Raise(id, i); });
  }
}

// Slots are matched to models by index. With 8 tiles and 5 models, slots 5 to 7 are hidden; a null
// model hides its own slot and leaves a gap, and models past the last tile are dropped.
void DeckCardsView::SetCards(const std::vector<const CardViewModel*>& models) {
  for (int i = 0; i < std::ssize(cards); ++i) {
    if (!cards[i]) continue;
    const CardViewModel* model = i < std::ssize(models) ? models[i] : nullptr;
    if (model) cards[i]->Set(model);
    cards[i]->Host().SetActive(model != nullptr);
  }
  ShowFilledHint();
}

void DeckCardsView::SetCard(int position, const CardViewModel& model) {
  if (position < 0 || position >= std::ssize(cards) || !cards[position]) return;
  cards[position]->Set(model);
  cards[position]->Host().SetActive(true);
  ShowFilledHint();
}

// Only this tile is hidden. The others do not move up, so the slot numbers bound in Awake still
// match what is on screen.
void DeckCardsView::Remove(int position) {
  if (position < 0 || position >= std::ssize(cards) || !cards[position]) return;
  cards[position]->Host().SetActive(false);
  ShowFilledHint();
}

// Reads the tiles' active flags, so it has to run after they have been switched.
void DeckCardsView::ShowFilledHint() {
  if (!filledHint) return;
  filledHint->SetActive(std::ranges::any_of(
      cards, [](const Handle<CardView>& card) { return card && card->Host().IsActiveSelf(); }));
}

Handle<CardView> DeckCardsView::GetCardView(const std::string& id) const {
  for (const Handle<CardView>& card : cards) {
    // A tile with an empty ID is skipped even if the id asked for is empty too. When two slots
    // hold the same card, the lower one is returned.
    if (card && !card->ID().empty() && card->ID() == id) return card;
  }
  return {};
}

VORRAK_TYPE(DeckNameView);

void DeckNameView::Describe(Type<DeckNameView>& type) {
  type.Field("deckNameTexts", &DeckNameView::deckNameTexts)
      .Field("inputField", &DeckNameView::inputField)
      .Field("returnToLoadoutBtns", &DeckNameView::returnToLoadoutBtns)
      .Field("deckStatusText", &DeckNameView::deckStatusText)
      .Method("CancelInfoButtons", &DeckNameView::CancelInfoButtons)
      .Method("RequestView", &DeckNameView::RequestView);
}

void DeckNameView::Awake() {
  if (inputField)
    inputField->onEndEdit.Add(*this, [this](const std::string& text) { NameChanged.Raise(text); });
}

void DeckNameView::SetName(const std::string& name) {
  for (const Handle<Text>& text : deckNameTexts) ShowText(text, name);
  if (inputField) inputField->SetText(name);
}

void DeckNameView::SetReturnToLoadoutStatus(bool status) {
  for (const Handle<Button>& button : returnToLoadoutBtns) {
    if (button) button->SetInteractable(status);
  }
}

void DeckNameView::SetMissingCards(int missing, int deckSize) {
  if (!deckStatusText) return;
  if (missing <= 0) {
    // The refusal from SayWhyNotAdded uses this same text, so a full deck clears that as well.
    deckStatusText->Host().SetActive(false);
    return;
  }
  // The empty case is tested first, so a one-card deck that lacks its card reads as empty. For a
  // deck of 8, missing 8 gives the empty text, 1 the singular, and 3 puts "3" in place of <count>.
  const std::string text =
      missing >= deckSize ? Localization::Get("Decks/empty_deck")
      : missing == 1      ? Localization::Get("Decks/one_card_missing")
                     : Replace(Localization::Get("Decks/cards_missing"), "<count>", std::to_string(missing));
  ShowText(deckStatusText, text);
  deckStatusText->Host().SetActive(true);
}

void DeckNameView::SayWhyNotAdded(std::string_view refusalTerm) {
  if (!deckStatusText) return;
  ShowText(deckStatusText, Localization::Get(refusalTerm));
  deckStatusText->Host().SetActive(true);
}

VORRAK_TYPE(DeckButtonView);

void DeckButtonView::Describe(Type<DeckButtonView>& type) {
  type.Field("deckName", &DeckButtonView::deckName)
      .Field("CardCount", &DeckButtonView::CardCount)
      .Method("OnDeckButtonPressed", &DeckButtonView::OnDeckButtonPressed);
}

void DeckButtonView::Set(std::string newId, const std::string& name, int cardCount) {
  id = std::move(newId);
  SetName(name);
  // A count of 0 is still written; only -1 skips the text.
  if (cardCount != -1) SetCount(cardCount);
}

void DeckButtonView::SetName(const std::string& name) {
  ShowText(deckName, name);
}

void DeckButtonView::SetCount(int cardCount) {
  ShowNumber(CardCount, cardCount);
}

}  // namespace vorrak
