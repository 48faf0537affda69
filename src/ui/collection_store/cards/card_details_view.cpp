/*
 * Fills the details panel of a card and the rows of its stats and attributes from plain model
 * structs. Set passes the details to SetCardDetails, which writes the texts, rebuilds the
 * attribute rows and sets the upgrade button, and gives the card model to the nested card view.
 * The card's id is kept from then until Reset, and the two button handlers raise their events with
 * it. The count text doubles as its own template, so Reset has to run between two cards; OnDisable
 * does that when the panel is disabled.
 */
#include "ui/collection_store/cards/card_details_view.h"

#include <algorithm>
#include <cctype>

#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/widgets.h"
#include "skills/cards/card_group.h"
#include "ui/collection_store/cards/card_view.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {

namespace {

// `*` stands for the copies held and `^` for the copies that the next level needs.
constexpr std::string_view kCountTemplate = "* / ^";

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  // The search resumes after the inserted text, so a replacement that contains `what` is not
  // replaced again and the loop ends.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

std::string Lower(std::string text) {
  // Taking an unsigned char matters: std::tolower is undefined for negative values other than EOF,
  // which a plain char of a UTF-8 text can be. Only single bytes are mapped.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

}  // namespace

void TextandColorByRarity::Describe(Type<TextandColorByRarity>& type) {
  type.Field("rarity", &TextandColorByRarity::rarity)
      .Field("color", &TextandColorByRarity::color)
      .Field("text", &TextandColorByRarity::text);
}

VORRAK_TYPE(CardStatView);

void CardStatView::Describe(Type<CardStatView>& type) {
  type.Field("icon", &CardStatView::icon)
      .Field("StatName", &CardStatView::StatName)
      .Field("nextLevel", &CardStatView::nextLevel)
      .Field("StatValue", &CardStatView::StatValue)
      .Field("nextLevelIcon", &CardStatView::nextLevelIcon);
}

void CardStatView::Set(const CardStatModel* model) {
  // Runs before the null check, so that a row hidden for lack of a model comes back when it gets
  // one.
  Host().SetActive(model != nullptr);
  if (!model) return;
  ShowSprite(icon, model->image);
  ShowText(StatName, model->name);
  ShowText(StatValue, model->value);
  if (StatValue) StatValue->color = model->textColor;
  if (nextLevel) nextLevel->Host().SetActive(model->hasNextLevel);
  SetShown(nextLevelIcon, model->hasNextLevel);
  ShowText(nextLevel, model->nextLevel);
}

VORRAK_TYPE(CardAttributeView);

void CardAttributeView::Describe(Type<CardAttributeView>& type) {
  type.Field("stat", &CardAttributeView::stat)
      .Field("nextLevelStat", &CardAttributeView::nextLevelStat)
      .Field("attributeName", &CardAttributeView::attributeName)
      .Field("attributeIcon", &CardAttributeView::attributeIcon)
      .Field("nextLevelGO", &CardAttributeView::nextLevelGO);
}

void CardAttributeView::Set(const CardAttributeModel& model) {
  ShowText(stat, model.stat);
  ShowText(attributeName, model.statName);
  if (attributeName) attributeName->color = model.textColor;
  ShowSprite(attributeIcon, model.attributeIcon);
  ShowText(nextLevelStat, model.nextLevelStat);
  // The model's flag is negative, hence the inversion: the next level's part shows unless the
  // model forbids it.
  SetShown(nextLevelGO, !model.doNotShowNextLevelStat);
}

void CardAttributeView::SetNextLevelStat(std::string text) {
  ShowText(nextLevelStat, std::move(text));
  SetShown(nextLevelGO, false);
}

void CardAttributeView::SetNextLevelStatState(bool isMaxLevel) {
  SetShown(nextLevelGO, !isMaxLevel);
}

VORRAK_TYPE(CardDetailsView);

void CardDetailsView::Describe(Type<CardDetailsView>& type) {
  type.Field("cardView", &CardDetailsView::cardView)
      .Field("cardName", &CardDetailsView::cardName)
      .Field("rarity", &CardDetailsView::rarity)
      .Field("type", &CardDetailsView::type)
      .Field("levelText", &CardDetailsView::levelText)
      .Field("description", &CardDetailsView::description)
      .Field("clonee", &CardDetailsView::clonee)
      .Field("grid", &CardDetailsView::grid)
      .Field("textcolorRarity", &CardDetailsView::textcolorRarity)
      .Field("addToDeckBtn", &CardDetailsView::addToDeckBtn)
      .Field("addRefusal", &CardDetailsView::addRefusal)
      .Field("UpgradeBtn", &CardDetailsView::UpgradeBtn)
      .Field("upgradePrice", &CardDetailsView::upgradePrice)
      .Field("cardAmmount", &CardDetailsView::cardAmmount)
      .Field("cardAmmountMax", &CardDetailsView::cardAmmountMax)
      .Method("AddToDeckPressed", &CardDetailsView::AddToDeckPressed)
      .Method("UpgradeCardPressed", &CardDetailsView::UpgradeCardPressed)
      .Method("Reset", &CardDetailsView::Reset);
}

void CardDetailsView::Awake() {
  // `clonee` is the pattern that GenerateAttributes copies, and is not itself a row to show.
  SetShown(clonee, false);
}

void CardDetailsView::Set(const CardDetailsViewModel& details, const CardViewModel* card) {
  SetCardDetails(&details);
  if (cardView) cardView->Set(card);
}

void CardDetailsView::SetCardDetails(const CardDetailsViewModel* details) {
  // Null leaves the panel as it was, including the id that the buttons report.
  if (!details) return;
  id = details->id;
  ShowText(cardName, details->name);
  SetRarity(details->rarityType);
  ShowText(type, Localization::Get("Stats&Types/" + details->type));
  ShowText(description, details->description);
  if (cardAmmount) {
    // Fills the placeholders in the text now shown: with 3 copies and 10 required, "* / ^" becomes
    // "3 / 10", and a requirement of -1 puts the term for the maximum in place of the 10.
    // Afterwards no placeholder is left, so the next card's count appears only once Reset has
    // restored the template.
    std::string count = cardAmmount->GetText();
    ReplaceAll(count, "*", std::to_string(details->cardAmmount));
    ReplaceAll(count, "^",
               details->nxtLevelCardsRequired == -1 ? Localization::Get("Cards/max")
                                                    : std::to_string(details->nxtLevelCardsRequired));
    cardAmmount->SetText(std::move(count));
    SetShown(cardAmmountMax, details->nxtLevelCardsRequired == -1);
  }
  GenerateAttributes(&details->cardAttributes);
  SetLevelText(details->level);
  SetUpgradePriceText(std::to_string(details->upgradePrice));
  SetUpgradeButton(details->upgradeAvailable);
  SetUpgradeButtonInteractability(details->hasEnoughCurrency);
}

void CardDetailsView::SetRarity(CardRarity rarityType) {
  // A rarity without a row leaves the label and its colour as they were. A row text of "Rare" is
  // looked up as "General/rare".
  const auto row = std::ranges::find(textcolorRarity, rarityType, &TextandColorByRarity::rarity);
  if (row == textcolorRarity.end() || !rarity) return;
  rarity->SetText(Localization::Get("General/" + Lower(row->text)));
  rarity->color = row->color;
}

void CardDetailsView::GenerateAttributes(const std::vector<CardAttributeModel>* models) {
  // Rows of the previous card go first. The check skips handles that no longer lead to an object.
  for (const Handle<GameObject>& row : atrributesList) {
    if (row) row->Destroy();
  }
  atrributesList.clear();
  // Comes after the clearing, so calling with null just empties the list.
  if (!models || !clonee) return;
  for (const CardAttributeModel& model : *models) {
    // Without a grid the copies become siblings of the pattern.
    GameObject& copy = Instantiate(*clonee, {.parent = grid ? grid : clonee->Parent()});
    copy.SetLocalPosition({});
    copy.SetLocalScale(Vec3{1});
    // Listed before the component is looked for, so that even a copy without a CardAttributeView
    // is destroyed next time.
    atrributesList.push_back(copy);
    if (Handle<CardAttributeView> row = copy.GetComponent<CardAttributeView>()) {
      row->Set(model);
      // The row is switched on only once it has been filled.
      copy.SetActive(true);
    }
  }
}

void CardDetailsView::Reset() {
  id.clear();
  ShowText(cardAmmount, std::string(kCountTemplate));
}

void CardDetailsView::SetAddToDeckButtonStatus(bool canAdd, std::string_view refusalTerm) {
  if (addToDeckBtn) addToDeckBtn->SetInteractable(canAdd);
  if (!addRefusal) return;
  // The reason shows only for a refusal that names one; an allowed add, or a refusal without a
  // term, hides the label.
  const bool isExplained = !canAdd && !refusalTerm.empty();
  if (isExplained) ShowText(addRefusal, Localization::Get(refusalTerm));
  addRefusal->Host().SetActive(isExplained);
}

void CardDetailsView::SetUpgradeButtonInteractability(bool canUpgrade) {
  if (UpgradeBtn) UpgradeBtn->SetInteractable(canUpgrade);
}

void CardDetailsView::SetLevelText(int level) {
  ShowNumber(levelText, ShownCardLevel(level));
}

void CardDetailsView::SetUpgradePriceText(std::string text) {
  ShowText(upgradePrice, std::move(text));
}

void CardDetailsView::SetUpgradeButton(bool isShown) {
  if (UpgradeBtn) UpgradeBtn->Host().SetActive(isShown);
  // The price goes with the button, since it means nothing alone.
  if (upgradePrice) upgradePrice->Host().SetActive(isShown);
}

void CardDetailsView::AddToDeckPressed() {
  OnAddToDeckClicked.Raise(id);
}

void CardDetailsView::UpgradeCardPressed() {
  // Disabled before the event is raised, so that a second press cannot ask for the same upgrade
  // twice and a listener that enables the button again is not overruled. Otherwise it stays
  // disabled until the next SetCardDetails or SetUpgradeButtonInteractability.
  SetUpgradeButtonInteractability(false);
  UpgradeCardClicked.Raise(id);
}

}  // namespace vorrak
