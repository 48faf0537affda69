#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"

namespace vorrak {

class Button;
class CardView;
class InputField;
class Text;
struct CardViewModel;

// Why a card cannot join the deck: it has no room, or the player does not own the card.
inline constexpr std::string_view kDeckFullTerm = "Decks/deck_full";
inline constexpr std::string_view kNotOwnedRefusalTerm = "Decks/not_owned_refusal";

// The selected deck's card slots, one tile per slot, and the hint that tells how to take a card out, shown
// only while there is one to take out.
class DeckCardsView : public Component {
 public:
  static void Describe(Type<DeckCardsView>& type);

  // A slot without a model is hidden.
  void SetCards(const std::vector<const CardViewModel*>& models);
  void SetCard(int position, const CardViewModel& model);
  void Remove(int position);
  // The first tile that shows that card.
  Handle<CardView> GetCardView(const std::string& id) const;

  // The card's id and its slot.
  Event<std::string, int> CardClicked;

 private:
  void Awake() override;
  void ShowFilledHint();

  std::vector<Handle<CardView>> cards;
  Handle<GameObject> filledHint;
};

// The deck's name, its editor, and the buttons back to the match loadout.
class DeckNameView : public Component {
 public:
  static void Describe(Type<DeckNameView>& type);

  void SetName(const std::string& name);
  void SetReturnToLoadoutStatus(bool status);
  // Says what the deck still lacks, so that a return button that cannot be pressed has its reason; a full
  // deck says nothing.
  void SetMissingCards(int missing, int deckSize);
  // Says why a card cannot join the deck.
  void SayWhyNotAdded(std::string_view refusalTerm);

  // Bound in the scene.
  void CancelInfoButtons() { CancelButtonPressed.Raise(); }
  void RequestView() { ViewRequested.Raise(); }

  Event<> CancelButtonPressed;
  Event<std::string> NameChanged;
  Event<> ViewRequested;

 private:
  void Awake() override;

  std::vector<Handle<Text>> deckNameTexts;
  Handle<InputField> inputField;
  std::vector<Handle<Button>> returnToLoadoutBtns;
  Handle<Text> deckStatusText;
};

// One button of the deck list.
class DeckButtonView : public Component {
 public:
  static void Describe(Type<DeckButtonView>& type);

  // A count of -1 leaves the count text alone.
  void Set(std::string newId, const std::string& name, int cardCount);
  void SetName(const std::string& name);
  void SetCount(int cardCount);
  void OnDeckButtonPressed() { DeckButtonPressed.Raise(id); }

  Event<std::string> DeckButtonPressed;

 private:
  Handle<Text> deckName;
  Handle<Text> CardCount;
  std::string id;
};

}  // namespace vorrak
