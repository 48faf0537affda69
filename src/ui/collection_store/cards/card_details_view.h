#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/data/names.h"
#include "engine/event.h"
#include "engine/math.h"

namespace vorrak {

class Button;
class CardView;
class Image;
class Text;
struct CardViewModel;
enum class CardRarity;

// A rarity's label, as a "General/" term, and its colour.
struct TextandColorByRarity {
  static void Describe(Type<TextandColorByRarity>& type);

  CardRarity rarity{};
  Color color;
  std::string text;
};

// One attribute of a card at its level and at the next.
struct CardAttributeModel {
  std::string statName;
  std::string stat;
  std::string nextLevelStat;
  bool doNotShowNextLevelStat = false;
  Sprite attributeIcon;
  Color textColor;
};

// What the details panel shows of a card. `nxtLevelCardsRequired` is -1 at the last level.
struct CardDetailsViewModel {
  std::string id;
  std::string name;
  std::string rarity;
  CardRarity rarityType{};
  // The card type's name, such as "Damage".
  std::string type;
  std::string description;
  std::vector<CardAttributeModel> cardAttributes;
  bool upgradeAvailable = false;
  bool hasEnoughCurrency = false;
  int nxtLevelCardsRequired = 0;
  int cardAmmount = 0;
  int upgradePrice = 0;
  int level = 0;
};

// One stat of a card, for scenes that show a card's numbers as rows.
struct CardStatModel {
  std::string value;
  std::string name;
  Sprite image;
  Color textColor;
  std::string nextLevel;
  bool hasNextLevel = false;
};

class CardStatView : public Component {
 public:
  static void Describe(Type<CardStatView>& type);

  // Without a model the row hides.
  void Set(const CardStatModel* model);

 private:
  Handle<Image> icon;
  Handle<Text> StatName;
  Handle<Text> nextLevel;
  Handle<Text> StatValue;
  Handle<GameObject> nextLevelIcon;
};

// One row of the details panel's attributes.
class CardAttributeView : public Component {
 public:
  static void Describe(Type<CardAttributeView>& type);

  void Set(const CardAttributeModel& model);
  void SetNextLevelStat(std::string text);
  void SetNextLevelStatState(bool isMaxLevel);

 private:
  Handle<Text> stat;
  Handle<Text> nextLevelStat;
  Handle<Text> attributeName;
  Handle<Image> attributeIcon;
  Handle<GameObject> nextLevelGO;
};

// A card's name, rarity, attributes and copies, with its add and upgrade buttons.
class CardDetailsView : public Component {
 public:
  static void Describe(Type<CardDetailsView>& type);

  void Set(const CardDetailsViewModel& details, const CardViewModel* card);
  void SetCardDetails(const CardDetailsViewModel* details);
  void SetRarity(CardRarity rarity);
  void GenerateAttributes(const std::vector<CardAttributeModel>* models);
  // Forgets the card and restores the count's "* / ^" template.
  void Reset();
  // A refused add may carry the term of its reason, shown under the buttons.
  void SetAddToDeckButtonStatus(bool canAdd, std::string_view refusalTerm = {});
  void SetUpgradeButtonInteractability(bool canUpgrade);
  void SetLevelText(int level);
  void SetUpgradePriceText(std::string text);
  void SetUpgradeButton(bool isShown);
  const std::string& ID() const { return id; }

  // Bound to the two buttons.
  void AddToDeckPressed();
  void UpgradeCardPressed();

  Event<std::string> OnAddToDeckClicked;
  Event<std::string> UpgradeCardClicked;

 private:
  void Awake() override;
  void OnDisable() override { Reset(); }

  Handle<CardView> cardView;
  Handle<Text> cardName;
  Handle<Text> rarity;
  Handle<Text> type;
  Handle<Text> levelText;
  Handle<Text> description;
  Handle<GameObject> clonee;
  Handle<GameObject> grid;
  std::vector<TextandColorByRarity> textcolorRarity;
  Handle<Button> addToDeckBtn;
  Handle<Text> addRefusal;
  Handle<Button> UpgradeBtn;
  Handle<Text> upgradePrice;
  Handle<Text> cardAmmount;
  Handle<GameObject> cardAmmountMax;

  std::string id;
  std::vector<Handle<GameObject>> atrributesList;
};

}  // namespace vorrak
