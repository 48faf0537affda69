#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/names.h"
#include "engine/event.h"
#include "ui/collection_store/cards/card_details_view.h"

namespace vorrak {

class Image;
class Slider;
class Text;
enum class CardRarity;

// A rarity's frame for the reveal of a card.
struct FrameByRarity {
  static void Describe(Type<FrameByRarity>& type);

  CardRarity rarity{};
  Sprite sprite;
};

// One card that a booster brought, for its reveal.
struct BoosterPackAnimationViewModel {
  Sprite image;
  CardRarity rarity{};
  // The id of the card's first level.
  std::string assetID;
  std::string name;
  // Before the opening.
  int level = 0;
  int totalCards = 0;
  // -1 past the last level.
  int RequiredCards = 0;
  int addedCards = 0;
  int previousCardAmmount = 0;
  bool isNewCard = false;
  bool upgradeAvailable = false;
  int plasmaAmount = 0;
  Sprite cardType;
};

// Reveals one card: its name letter by letter, then its rarity, then its copies filling towards the next
// level.
class CardInfoPanelView : public Component {
 public:
  static void Describe(Type<CardInfoPanelView>& type);

  void StartAnimation(const BoosterPackAnimationViewModel& model);
  // A preview with the test values, for authoring.
  void StartAnimation();

  void SetFrame(CardRarity rarity);
  void SetImage(Sprite sprite);
  void SetPlasma(int amount);
  void SetCardType(Sprite sprite);
  void SetName(std::string name);
  void SetLevel(int level);
  void SetCardAmmount(int amount, int required);
  void SetNewCard(bool isNew);
  void SetUpgradeAvailable(bool isAvailable);

  Event<> UpgradeAvailable;
  Event<> XpProgressing;
  Event<> XpProgressingFinished;
  Event<> Disabled;

 private:
  void OnDisable() override { Disabled.Raise(); }

  Handle<Slider> percentSlider;
  Handle<Text> levelTxt;
  Handle<Text> rarityText;
  Handle<Text> nameText;
  Handle<Text> cardAmmount;
  Handle<Text> plasmaAmount;
  Handle<Image> cardType;
  Handle<Image> image;
  Handle<Image> frame;
  float levelUpAnimationTime = 1.5f;
  float nameAnimationTime = 1;
  float rarityAnimationTime = 1;
  std::vector<TextandColorByRarity> textAndColorByRarity;
  std::vector<FrameByRarity> frameByRarity;
  int TestRequiredValue = 10;
  int TestAmount = 1;
  int TestIncreased = 9;
  std::string CardName = "Fire Nova";
  Handle<GameObject> upgradeAvailable;
  Handle<GameObject> newCard;
};

}  // namespace vorrak
