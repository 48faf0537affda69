/*
 * Puts a finished career model on the page's widgets and registers those widgets, events and
 * button methods by name. SetCareerData takes a whole record in one call: it writes the texts,
 * passes the experience pair to SetXp, swaps the most-used row with its note, and hands each unit
 * to a nested view. SetPortrait can also be called alone, to change the picture without a new
 * record.
 */
#include "ui/social_account/profile/career_view.h"

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {

void CareerView::TopUsedGuardianView::Describe(Type<TopUsedGuardianView>& type) {
  type.Field("nameTxt", &TopUsedGuardianView::nameTxt).Field("image", &TopUsedGuardianView::image);
}

void CareerView::TopUsedGuardianView::Show(const std::optional<TeamUsageViewModel>& unit) const {
  // Nothing here hides a slot again, so one that has shown a unit stays visible when a later
  // record has none for it.
  if (!unit) return;
  ShowText(nameTxt, unit->name);
  ShowSprite(image, unit->sprite);
  if (nameTxt) nameTxt->Host().SetActive(true);
  if (image) image->Host().SetActive(true);
}

VORRAK_TYPE(CareerView);

void CareerView::Describe(Type<CareerView>& type) {
  type.Field("usernameTxt", &CareerView::usernameTxt)
      .Field("portraitImg", &CareerView::portraitImg)
      .Field("heroView", &CareerView::heroView)
      .Field("guardianViews", &CareerView::guardianViews)
      .Field("ratingTxt", &CareerView::ratingTxt)
      .Field("winsTxt", &CareerView::winsTxt)
      .Field("totalPlayedTxt", &CareerView::totalPlayedTxt)
      .Field("ViewOpened", &CareerView::ViewOpened)
      .Field("xpBar", &CareerView::xpBar)
      .Field("rankIcon", &CareerView::rankIcon)
      .Field("currentXP", &CareerView::currentXP)
      .Field("finalXP", &CareerView::finalXP)
      .Field("currentLevel", &CareerView::currentLevel)
      .Field("mostUsed", &CareerView::mostUsed)
      .Field("nothingUsedYet", &CareerView::nothingUsedYet)
      .Field("FetchingData", &CareerView::FetchingData)
      .Field("ErrorOcurred", &CareerView::ErrorOcurred)
      .Field("DataFetched", &CareerView::DataFetched)
      .Method("InvokeDataFetchingEvent", &CareerView::InvokeDataFetchingEvent)
      .Method("InvokeDataFetchedEvent", &CareerView::InvokeDataFetchedEvent)
      .Method("FacebookButtonClicked", &CareerView::FacebookButtonClicked)
      .Method("CareerViewOpened", &CareerView::CareerViewOpened);
}

void CareerView::SetCareerData(const CareerViewModel& model) {
  ShowText(usernameTxt, model.username);
  ShowNumber(ratingTxt, model.rating);
  ShowNumber(winsTxt, model.wins);
  ShowNumber(totalPlayedTxt, model.totalPlayed);
  ShowNumber(currentLevel, model.level);
  // At the top level both numbers become 0, which SetXp shows as 0 of 0 with an empty bar.
  SetXp(model.isMaxLevel ? 0 : model.xp, model.isMaxLevel ? 0 : model.requiredxp);

  if (rankIcon) rankIcon->SetEnabled(static_cast<bool>(model.badge));
  ShowSprite(rankIcon, model.badge);
  const bool hasPlayed = model.totalPlayed > 0;
  SetShown(mostUsed, hasPlayed);
  SetShown(nothingUsedYet, !hasPlayed);
  // The shorter list sets the count: with 3 views and 2 guardians, views 0 and 1 are filled and
  // view 2 is not touched.
  for (std::size_t i = 0; i < std::min(guardianViews.size(), model.guardians.size()); ++i) {
    guardianViews[i].Show(model.guardians[i]);
  }
  if (model.portrait) SetPortrait(model.portrait);
  heroView.Show(model.hero);
}

void CareerView::SetPortrait(Sprite portrait) {
  ShowSprite(portraitImg, std::move(portrait));
}

void CareerView::SetXp(int current, int required) {
  ShowNumber(currentXP, current);
  ShowNumber(finalXP, required);
  // The casts keep the fraction, since 30 / 120 in whole numbers would be 0 instead of 0.25. The
  // test for 0 keeps the division from running without a requirement.
  if (xpBar) xpBar->SetValue(required == 0 ? 0 : static_cast<float>(current) / static_cast<float>(required));
}

}  // namespace vorrak
