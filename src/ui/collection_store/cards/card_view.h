#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/names.h"
#include "engine/event.h"
#include "ui/collection_store/cards/sprite_by_card_rarity.h"

namespace vorrak {

// Card levels are kept from 0, and players read them from 1.
constexpr int ShownCardLevel(int level) {
  return level + 1;
}

class Animator;
class Button;
class Image;
class Slider;
class Text;
enum class CardRarity;

// What a card tile shows. Levels count from 0; `requiredCards` is -1 past the last level.
struct CardViewModel {
  std::string id;
  Sprite image;
  Sprite typeImage;
  int level = 0;
  int plasmaCost = 0;
  int requiredCards = 0;
  int ownedCards = 0;
  bool upgradeAvailable = false;
  CardRarity rarity{};
  bool isInDeck = false;
};

// A battle card as a tile of the collection or of a deck.
class CardView : public Component {
 public:
  static void Describe(Type<CardView>& type);

  // Nothing for no model.
  void Set(const CardViewModel* model);
  void Set(const CardViewModel& model) { Set(&model); }
  // Pip i shows for i below `level`; with fewer pips than that nothing changes.
  void SetLevel(int level);
  void SetRarity(CardRarity rarity);
  void SetUpgradeAvailable(bool isAvailable);
  void SetIsInDeck(bool isInDeck);
  void SetId(std::string newId) { id = std::move(newId); }
  void SetPlasmaAmmount(int amount);
  void SetImage(Sprite sprite);
  const std::string& ID() const { return id; }

  // Bound to the tile's button.
  void CardButtonPressed();

  Event<std::string> CardPressed;

 private:
  Handle<Text> plasmaAmmount;
  // The card's name in the player's language.
  Handle<Text> cardName;
  std::vector<Handle<GameObject>> levels;
  Handle<Image> cardImage;
  Handle<Image> cardType;
  Handle<Slider> percentSlider;
  Handle<Image> cardFrame;
  Handle<GameObject> upgradeAvailable;
  std::vector<SpriteByCardRarity> spriteByRarity;
  Handle<GameObject> isInDeckGlow;
  std::string id;
};

// The two buttons that open under a tapped tile.
class CardButtons : public Component {
 public:
  static void Describe(Type<CardButtons>& type);

  void Show();
  void Hide();
  void SetAddToDeckStatus(bool canAdd);

  // Bound to the two buttons.
  void AddToDeck() { AddToDeckClicked.Raise(); }
  void CardInfo() { CardInfoClicked.Raise(); }

  Event<> AddToDeckClicked;
  Event<> CardInfoClicked;

 private:
  static constexpr auto kOpenTrigger = "HorizontalScaleUp";
  static constexpr auto kCloseTrigger = "HorizontalScaleUpReverse";

  Handle<Animator> animator;
  Handle<GameObject> buttons;
  Handle<Button> addToDeckBtn;
};

}  // namespace vorrak
