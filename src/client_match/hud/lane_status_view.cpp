/*
 * Shows one slot of the lane map: marker objects are switched on and off, and the health slider
 * glides to each new value. Init binds the slot to a lane and picks which hero marker the later
 * calls move. Handles may be empty, and each call then skips what is not there.
 */
#include "client_match/hud/lane_status_view.h"

#include "engine/engine.h"
#include "engine/ui/widgets.h"

namespace vorrak {
namespace {

void ShowIf(const Handle<GameObject>& object, bool shown) {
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
  // From here heroIndicator is the alternate marker, so ToggleHeroInLane needs no second case.
  // When Init runs again with the alternate, both handles name one marker: its parent is hidden
  // first and shown again below, so the order matters.
  if (useAlternateIcon && heroIndicatorAlternate) {
    if (heroIndicator && heroIndicator->Parent()) heroIndicator->Parent()->SetActive(false);
    heroIndicator = heroIndicatorAlternate;
    heroIndicator->SetActive(true);
    if (heroIndicator->Parent()) heroIndicator->Parent()->SetActive(true);
  } else if (!useAlternateIcon && heroIndicatorAlternate && heroIndicatorAlternate->Parent()) {
    heroIndicatorAlternate->Parent()->SetActive(false);
  }
}

void PlayerLaneStatusView::SetCurrentCamaraIndicatorStatus(bool status) {
  ShowIf(currentCameraLane, status);
}

void PlayerLaneStatusView::SetUserLaneIndicatorStatus(bool status) {
  ShowIf(userLaneIndicator, status);
}

void PlayerLaneStatusView::SetHeroCount(int allyCount, int enemyCount) {
  // All markers go off first, so a count that falls from 3 to 1 leaves one lit. A count above the
  // number of markers lights them all.
  for (auto* markers : {&friendlyHeroesInLane, &enemyHeroesInLane}) {
    for (const Handle<GameObject>& marker : *markers) ShowIf(marker, false);
  }
  for (int i = 0; i < allyCount && i < static_cast<int>(friendlyHeroesInLane.size()); ++i) {
    ShowIf(friendlyHeroesInLane[i], true);
  }
  for (int i = 0; i < enemyCount && i < static_cast<int>(enemyHeroesInLane.size()); ++i) {
    ShowIf(enemyHeroesInLane[i], true);
  }
}

void PlayerLaneStatusView::ToggleHeroInLane(bool isInLane) {
  ShowIf(heroIndicator, isInLane);
}

void PlayerLaneStatusView::SetHealth(float health) {
  if (!healthSlider) return;
  // Only one animation may write the slider. The new one starts from wherever the old one left it,
  // so a change halfway through does not jump.
  StopRoutines("health");
  StartRoutine("health", SetHealthAnimation(health));
}

Task PlayerLaneStatusView::SetHealthAnimation(float health) {
  const float start = healthSlider->GetValue();
  for (float elapsed = 0; elapsed < timeToFinishLerp;) {
    elapsed += Time::Delta();
    // The curve shapes the glide, and the clamp keeps the slider between the start and the target.
    // With a start of 1, a target of 0.5 and a weight of 0.5 it stands at 0.75.
    const float weight = std::clamp(curve.Evaluate(elapsed / timeToFinishLerp), 0.0f, 1.0f);
    healthSlider->SetValueSilently(glm::mix(start, health, weight));
    co_await NextFrame();
  }
}

}  // namespace vorrak
