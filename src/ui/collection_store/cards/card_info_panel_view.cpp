/*
 * Shows a card with a staged animation, and offers setters for the panel's single parts.
 * StartAnimation clears the texts, then builds four lerpers that start one another through their
 * callbacks. The name is typed first; when it ends, the rarity starts typing and at the same
 * moment the level block starts to fade in. The end of the fade starts the run of the copies bar
 * and its count, whose end reveals the upgrade mark and raises the finishing event. The callbacks
 * hold a handle to the panel and check it before touching it.
 */
#include "ui/collection_store/cards/card_info_panel_view.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/engine.h"
#include "engine/enum_names.h"
#include "engine/localization.h"
#include "engine/text.h"
#include "engine/ui/widgets.h"
#include "presentation/observered_lerper.h"
#include "skills/cards/card_group.h"
#include "ui/collection_store/cards/card_view.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {

namespace {

constexpr float kLevelFadeSeconds = 0.6f;
// The length of a card group's id without its level suffix, such as "_00".
constexpr std::size_t kLevelSuffixLength = 3;

std::string Lower(std::string text) {
  // The unsigned parameter keeps bytes above 127 from reaching std::tolower as negative values,
  // for which it is undefined.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The first part of `text` that `progress` of it makes, with halves rounded to even. Counted in
// characters, so that an accented letter never shows half written.
std::string Typed(const std::string& text, float progress) {
  const std::u32string characters = DecodeUtf8(text);
  // At a progress of 0.5, 5 characters give 2.5 and show 2, while 7 give 3.5 and show 4. Progress
  // beyond 1 shows the whole text, and a negative count is raised to 0 before it is converted to
  // an unsigned size.
  const double count = std::nearbyint(std::min(progress, 1.0f) * static_cast<double>(characters.size()));
  return EncodeUtf8(
      std::u32string_view(characters).substr(0, static_cast<std::size_t>(std::max(0.0, count))));
}

}  // namespace

void FrameByRarity::Describe(Type<FrameByRarity>& type) {
  type.Field("rarity", &FrameByRarity::rarity).Field("sprite", &FrameByRarity::sprite);
}

VORRAK_TYPE(CardInfoPanelView);

// StartAnimation has two overloads, so the cast picks the one without arguments for binding by
// name.
void CardInfoPanelView::Describe(Type<CardInfoPanelView>& type) {
  type.Field("percentSlider", &CardInfoPanelView::percentSlider)
      .Field("levelTxt", &CardInfoPanelView::levelTxt)
      .Field("rarityText", &CardInfoPanelView::rarityText)
      .Field("nameText", &CardInfoPanelView::nameText)
      .Field("cardAmmount", &CardInfoPanelView::cardAmmount)
      .Field("plasmaAmount", &CardInfoPanelView::plasmaAmount)
      .Field("cardType", &CardInfoPanelView::cardType)
      .Field("image", &CardInfoPanelView::image)
      .Field("frame", &CardInfoPanelView::frame)
      .Field("levelUpAnimationTime", &CardInfoPanelView::levelUpAnimationTime)
      .Field("nameAnimationTime", &CardInfoPanelView::nameAnimationTime)
      .Field("rarityAnimationTime", &CardInfoPanelView::rarityAnimationTime)
      .Field("textAndColorByRarity", &CardInfoPanelView::textAndColorByRarity)
      .Field("FrameByRarity", &CardInfoPanelView::frameByRarity)
      .Field("TestRequiredValue", &CardInfoPanelView::TestRequiredValue)
      .Field("TestAmount", &CardInfoPanelView::TestAmount)
      .Field("TestIncreased", &CardInfoPanelView::TestIncreased)
      .Field("CardName", &CardInfoPanelView::CardName)
      .Field("upgradeAvailable", &CardInfoPanelView::upgradeAvailable)
      .Field("newCard", &CardInfoPanelView::newCard)
      .Method("StartAnimation",
              static_cast<void (CardInfoPanelView::*)()>(&CardInfoPanelView::StartAnimation));
}

// Builds a model from the panel's own fields, to play the animation without a real card. The total
// is the sum of the other two counts: a TestAmount of 3 and a TestIncreased of 2 run the count
// from 3 to 5.
void CardInfoPanelView::StartAnimation() {
  StartAnimation(BoosterPackAnimationViewModel{
      .rarity = CardRarity::Rare,
      .assetID = "this_asset_here",
      .name = CardName,
      .level = 4,
      .totalCards = TestAmount + TestIncreased,
      .RequiredCards = TestRequiredValue,
      .addedCards = TestIncreased,
      .previousCardAmmount = TestAmount,
  });
}

void CardInfoPanelView::StartAnimation(const BoosterPackAnimationViewModel& model) {
  ShowText(nameText, "");
  // Levels of a card share one name, so the suffix is cut: "fire_bolt_01" gives the term
  // "CardInfo/fire_bolt_name". The length check keeps the subtraction from wrapping, and an id of
  // 3 characters or fewer gives an empty group.
  const std::string groupId = model.assetID.size() > kLevelSuffixLength
                                  ? model.assetID.substr(0, model.assetID.size() - kLevelSuffixLength)
                                  : std::string();
  // This localized name is what the animation types; the model's own `name` goes only to the log.
  const std::string name = Localization::Get("CardInfo/" + groupId + "_name");
  LogInfo("{}--------={} {}", name, model.assetID, model.name);

  ShowText(rarityText, "");
  SetShown(upgradeAvailable, false);
  SetNewCard(false);

  const auto row = std::ranges::find(textAndColorByRarity, model.rarity, &TextandColorByRarity::rarity);
  // A row with an empty text still gives its colour, but the label then comes from the enum's name
  // in lower case.
  const bool hasRowText = row != textAndColorByRarity.end() && !row->text.empty();
  const std::string rarityLabel =
      Localization::Get("General/" + (hasRowText ? Lower(row->text) : Lower(EnumName(model.rarity))));
  if (row != textAndColorByRarity.end() && rarityText) rarityText->color = row->color;

  // The fade applies to the parent of the level text. Without a CanvasGroup there, nothing fades,
  // but the stage still runs because its end starts the copies bar.
  Handle<CanvasGroup> levelBlock;
  if (levelTxt && levelTxt->Host().Parent())
    levelBlock = levelTxt->Host().Parent()->GetComponent<CanvasGroup>();
  if (levelBlock) levelBlock->SetAlpha(0);

  const Handle<CardInfoPanelView> self(*this);
  // The bar and its count run up together from the copies held before, so that the bar always shows what
  // its count says. Past the last level nothing more is needed, and the bar shows full.
  const auto showCopies = [self, from = model.previousCardAmmount, to = model.totalCards,
                           required = model.RequiredCards](float t) {
    if (!self) return;
    // From 3 to 8 copies with 10 required, t = 0.5 gives 5.5: the bar stands at 0.55 and the
    // count, rounded away from zero, reads "6 / 10".
    const float held = static_cast<float>(from) + static_cast<float>(to - from) * std::clamp(t, 0.0f, 1.0f);
    // The test also covers a requirement of 0, which would otherwise be a division by zero.
    if (self->percentSlider) self->percentSlider->SetValueSilently(required > 0 ? held / required : 1.0f);
    self->SetCardAmmount(static_cast<int>(std::lround(held)), required);
  };
  // The stages are built in reverse order of playing, because each one's callback captures a copy
  // of the stage that it starts. Those lambdas are mutable so that Start can be called on the
  // captured copy.
  ObserveredLerper progress(*this, {
                                       .step = showCopies,
                                       .duration = levelUpAnimationTime,
                                       .startAction =
                                           [self] {
                                             if (self) self->XpProgressing.Raise();
                                           },
                                       .endAction =
                                           [self, upgrade = model.upgradeAvailable] {
                                             if (!self) return;
                                             // Held back until the count has finished. When an
                                             // upgrade is available, UpgradeAvailable is therefore
                                             // raised before XpProgressingFinished.
                                             self->SetUpgradeAvailable(upgrade);
                                             self->XpProgressingFinished.Raise();
                                           },
                                   });
  ObserveredLerper fade(*this, {
                                   .step =
                                       [levelBlock](float t) {
                                         // Capped because t may pass 1 on the last step.
                                         if (levelBlock) levelBlock->SetAlpha(std::min(t, 1.0f));
                                       },
                                   .duration = kLevelFadeSeconds,
                                   .endAction = [progress]() mutable { progress.Start(); },
                               });
  ObserveredLerper rarityStage(*this, {
                                          .step =
                                              [self, rarityLabel](float t) {
                                                if (self) ShowText(self->rarityText, Typed(rarityLabel, t));
                                              },
                                          .duration = rarityAnimationTime,
                                          .startAction =
                                              [self, model, fade, showCopies]() mutable {
                                                if (!self) return;
                                                // The level is written while its block is still
                                                // transparent, and the bar and count are put back to
                                                // the copies held before, so that no earlier card's
                                                // numbers fade in.
                                                self->SetLevel(model.level);
                                                showCopies(0);
                                                fade.Start();
                                              },
                                      });
  ObserveredLerper nameStage(*this, {
                                        .step =
                                            [self, name](float t) {
                                              if (self) ShowText(self->nameText, Typed(name, t));
                                            },
                                        .duration = nameAnimationTime,
                                        .startAction =
                                            [self, isNew = model.isNewCard] {
                                              // The mark was hidden above and comes back, for a
                                              // new card, as its name starts to appear.
                                              if (self) self->SetNewCard(isNew);
                                            },
                                        .endAction = [rarityStage]() mutable { rarityStage.Start(); },
                                    });
  // Only the first stage is started here; the others follow from the callbacks.
  nameStage.Start();
}

void CardInfoPanelView::SetFrame(CardRarity rarity) {
  const auto row = std::ranges::find(frameByRarity, rarity, &FrameByRarity::rarity);
  // A rarity without a row keeps the frame already shown.
  if (row != frameByRarity.end()) ShowSprite(frame, row->sprite);
}

void CardInfoPanelView::SetImage(Sprite sprite) {
  ShowSprite(image, std::move(sprite));
}

void CardInfoPanelView::SetPlasma(int amount) {
  ShowNumber(plasmaAmount, amount);
}

void CardInfoPanelView::SetCardType(Sprite sprite) {
  ShowSprite(cardType, std::move(sprite));
}

void CardInfoPanelView::SetName(std::string name) {
  ShowText(nameText, std::move(name));
}

void CardInfoPanelView::SetLevel(int level) {
  ShowNumber(levelTxt, ShownCardLevel(level));
}

void CardInfoPanelView::SetCardAmmount(int amount, int required) {
  // A negative requirement means the last level: 12 copies then read "12 / " and the term for the
  // maximum. A requirement of 0 is printed as a number.
  ShowText(cardAmmount, std::to_string(amount) + " / " +
                            (required < 0 ? Localization::Get("Cards/max") : std::to_string(required)));
}

void CardInfoPanelView::SetNewCard(bool isNew) {
  SetShown(newCard, isNew);
}

void CardInfoPanelView::SetUpgradeAvailable(bool isAvailable) {
  SetShown(upgradeAvailable, isAvailable);
  // Raised only when the mark is turned on, so listeners hear nothing when it is hidden.
  if (isAvailable) UpgradeAvailable.Raise();
}

}  // namespace vorrak
