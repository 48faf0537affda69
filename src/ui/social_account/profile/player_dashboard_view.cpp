/*
 * Draws the player's summary and animates its experience bar. The setters write straight to the
 * widgets, while SetXPWithAnimation starts a routine that runs over several frames and calls those
 * same setters. The bar's own value and shownLevel are the state that the routine continues from,
 * so both should hold the old progress before an animation starts.
 */
#include "ui/social_account/profile/player_dashboard_view.h"

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {
namespace {

constexpr double kLevelUpPauseSeconds = 0.5;

float XpFraction(float current, float required) {
  // 30 of 120 gives 0.25, and 0 of 0 gives 1 without dividing.
  return required > 0 ? current / required : 1;
}

}  // namespace

VORRAK_TYPE(PlayerDashboardView);

void PlayerDashboardView::Describe(Type<PlayerDashboardView>& type) {
  type.Field("userName", &PlayerDashboardView::userName)
      .Field("xpSlider", &PlayerDashboardView::xpSlider)
      .Field("badge", &PlayerDashboardView::badge)
      .Field("nextLvl", &PlayerDashboardView::nextLvl)
      .Field("currentLvl", &PlayerDashboardView::currentLvl)
      .Field("xpPercent", &PlayerDashboardView::xpPercent)
      .Field("xpAnimation", &PlayerDashboardView::xpAnimation)
      .Field("timeToFinishLerp", &PlayerDashboardView::timeToFinishLerp)
      .Field("CareerViewRequested", &PlayerDashboardView::CareerViewRequested)
      .Field("portraitImage", &PlayerDashboardView::portraitImage)
      .Field("rank", &PlayerDashboardView::rank)
      .Field("rating", &PlayerDashboardView::rating)
      .Method("OnProfileClicked", &PlayerDashboardView::OnProfileClicked);
}

void PlayerDashboardView::SetPortrait(Sprite portrait) {
  ShowSprite(portraitImage, std::move(portrait));
}

void PlayerDashboardView::SetUserName(const std::string& name) {
  ShowText(userName, name);
}

void PlayerDashboardView::SetBadge(Sprite sprite) {
  if (badge) badge->SetEnabled(static_cast<bool>(sprite));
  ShowSprite(badge, std::move(sprite));
}

void PlayerDashboardView::SetLevel(int level, const std::string& preText) {
  // Kept as a number because AnimateXp counts on from it, while the label may carry a prefix.
  shownLevel = level;
  ShowText(currentLvl, preText + std::to_string(level));
  ShowNumber(nextLvl, level + 1);
}

void PlayerDashboardView::SetRank(const std::string& text) {
  ShowText(rank, text);
}

void PlayerDashboardView::SetRating(const std::string& text) {
  ShowText(rating, text);
}

void PlayerDashboardView::SetXpSliderPerc(float current, float required) {
  SetXpSlider(XpFraction(current, required));
}

void PlayerDashboardView::SetXpSlider(float fraction) {
  if (xpSlider) xpSlider->SetValue(fraction);
  // Only the text is clamped: 0.256 reads 25.6% and 1.2 reads 100.0%, but the slider is handed the
  // fraction as it came.
  ShowText(xpPercent, fmt::format("{:.1f}%", std::clamp(fraction, 0.0f, 1.0f) * 100));
}

void PlayerDashboardView::SetXPWithAnimation(float target, bool leveledUp) {
  // On an inactive host the request is dropped, and neither bar nor level moves. The slider test
  // also serves AnimateXp and FillTo, which use the slider without testing it.
  if (xpSlider && Host().IsActive()) StartRoutine(AnimateXp(target, leveledUp));
}

void PlayerDashboardView::SetXPWithAnimation(float progress, float max, bool leveledUp) {
  SetXPWithAnimation(XpFraction(progress, max), leveledUp);
}

Task PlayerDashboardView::AnimateXp(float target, bool leveledUp) {
  if (leveledUp) {
    co_await FillTo(1);
    co_await Seconds(kLevelUpPauseSeconds);
    SetLevel(shownLevel + 1);
    // The second FillTo reads its start from the slider, so the bar has to be emptied first or it
    // would run backwards from full.
    xpSlider->SetValue(0);
    ShowText(xpPercent, "0%");
  }
  co_await FillTo(target);
}

Task PlayerDashboardView::FillTo(float end) {
  const float start = xpSlider->GetValue();
  // At 1.1 seconds with the straight default curve, a fill from 0.2 to 0.6 stands at 0.4 after
  // 0.55 seconds. A duration of 0 skips the loop, and with it the division.
  for (float elapsed = 0; elapsed < timeToFinishLerp; elapsed += Time::Delta()) {
    SetXpSlider(
        std::lerp(start, end, std::clamp(xpAnimation.Evaluate(elapsed / timeToFinishLerp), 0.0f, 1.0f)));
    co_await NextFrame();
  }
  // The loop ends once the time is used up, usually without drawing the end itself, so the exact
  // value is set here.
  SetXpSlider(end);
}

}  // namespace vorrak
