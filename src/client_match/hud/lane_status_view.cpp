#include "client_match/hud/lane_status_view.h"

#include "engine/engine.h"
#include "engine/ui/widgets.h"

namespace vorrak {
namespace {

void SetShown(const Handle<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

VORRAK_TYPE(PlayerLaneStatusView);

void PlayerLaneStatusView::Describe(Type<PlayerLaneStatusView>& type) {
  using Self = PlayerLaneStatusView;
  type.Field("healthSlider", &Self::healthSlider)
      .Field("laneWonIndicator", &Self::laneWonIndicator)
      .Field("laneLostIndicator", &Self::laneLostIndicator)
      .Field("friendlyHeroesInLane", &Self::friendlyHeroesInLane)
      .Field("enemyHeroesInLane", &Self::enemyHeroesInLane)
      .Field("heroIndicator", &Self::heroIndicator)
      .Field("heroIndicatorAlternate", &Self::heroIndicatorAlternate)
      .Field("curve", &Self::curve)
      .Field("timeToFinishLerp", &Self::timeToFinishLerp)
      .Field("userLaneIndicator", &Self::userLaneIndicator)
      .Field("currentCameraLane", &Self::currentCameraLane)
      .Method("OnButtonClicked", &Self::OnButtonClicked);
}

void PlayerLaneStatusView::Init(LaneId lane, std::string userName, bool useAlternateIcon) {
  laneNo = lane;
  playerID = std::move(userName);
  if (useAlternateIcon) {
    if (heroIndicator && heroIndicator->Parent()) heroIndicator->Parent()->SetActive(false);
    heroIndicator = heroIndicatorAlternate;
    SetShown(heroIndicator, true);
    if (heroIndicator && heroIndicator->Parent()) heroIndicator->Parent()->SetActive(true);
  } else if (heroIndicatorAlternate && heroIndicatorAlternate->Parent()) {
    heroIndicatorAlternate->Parent()->SetActive(false);
  }
}

void PlayerLaneStatusView::SetCurrentCamaraIndicatorStatus(bool status) {
  SetShown(currentCameraLane, status);
}

void PlayerLaneStatusView::SetUserLaneIndicatorStatus(bool status) {
  SetShown(userLaneIndicator, status);
}

void PlayerLaneStatusView::SetHeroCount(int allyCount, int enemyCount) {
  for (const auto& marker : friendlyHeroesInLane) SetShown(marker, false);
  for (const auto& marker : enemyHeroesInLane) SetShown(marker, false);
  for (int i = 0; i < allyCount && i < static_cast<int>(friendlyHeroesInLane.size()); ++i)
    SetShown(friendlyHeroesInLane[i], true);
  for (int i = 0; i < enemyCount && i < static_cast<int>(enemyHeroesInLane.size()); ++i)
    SetShown(enemyHeroesInLane[i], true);
}

void PlayerLaneStatusView::ToggleHeroInLane(bool isInLane) {
  SetShown(heroIndicator, isInLane);
}

void PlayerLaneStatusView::SetHealth(float health) {
  if (healthSlider) StartRoutine(SetHealthAnimation(health));
}

Task PlayerLaneStatusView::SetHealthAnimation(float health) {
  const float start = healthSlider->GetValue();
  const float length = timeToFinishLerp;
  for (float elapsed = 0; elapsed < length;) {
    elapsed += Time::Delta();
    healthSlider->SetValue(Lerp(start, health, curve.Evaluate(elapsed / length)));
    co_await NextFrame();
  }
}

}  // namespace vorrak
