/*
 * Counts a skill's cooldown down and holds its button to match. The button view hands a cooldown
 * to its CooldownView, which builds a Cooldown around two callbacks that write to the text and the
 * slider, and drains it once per frame. When the time has run out the view raises Finished; the
 * button, which subscribed in Awake, then asks GetSkillSlotAvailability whether its slot may be
 * used and sets itself by the answer.
 */
#include "client_match/hud/skill_button.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "presentation/input/holdable_button.h"

namespace vorrak {

VORRAK_TYPE(CooldownView);
VORRAK_TYPE(MatchSkillButtonView);

Cooldown::Cooldown(float totalCooldown, std::function<void(const std::string&)> setTime,
                   std::function<void(float)> setPercentage)
    : setTime(std::move(setTime)), setPercentage(std::move(setPercentage)), totalCooldown(totalCooldown) {}

void Cooldown::SetTime(float seconds) {
  timeElapsed = seconds;
  didFinish = false;
}

// Despite its name, timeElapsed holds the seconds left and falls. With 4.25 left the sum is 5250
// milliseconds, which is cut to "5".
void Cooldown::UpdateTime() {
  timeElapsed -= Time::Delta();
  // Counted up to whole seconds, so that the last second reads 1 and not 0.
  const double milliseconds = std::round((timeElapsed + 1.0) * 1000.0);
  setTime(std::to_string(static_cast<long long>(std::trunc(milliseconds / 1000.0))));
  setPercentage(totalCooldown > 0 ? timeElapsed / totalCooldown : 0);
}

void Cooldown::ClearTime() {
  setTime(kZeroTime);
  setPercentage(1);
  didFinish = true;
}

void CooldownView::Describe(Type<CooldownView>& type) {
  type.Field("timeTxt", &CooldownView::timeTxt)
      .Field("slider", &CooldownView::slider)
      .Field("parentGO", &CooldownView::parentGO);
}

void CooldownView::StartCooldown(float seconds) {
  cooldown.emplace(
      seconds,
      [this](const std::string& time) {
        if (timeTxt) timeTxt->SetText(time);
      },
      [this](float fraction) {
        if (slider) slider->SetValueSilently(fraction);
      });
  // A new Cooldown starts as finished with no time left. Without this call Update would take it
  // for one already dealt with, and Finished would never be raised.
  cooldown->SetTime(seconds);
  if (parentGO) parentGO->SetActive(true);
  isCoolingDown = true;
}

void CooldownView::Update() {
  if (!cooldown) return;
  // Tested before the frame's time is taken off, so the end comes one Update after the time falls
  // below zero: 0.01 left and a frame of 0.02 give -0.01, and the next Update finishes.
  if (cooldown->TimeElapsed() >= 0) {
    cooldown->UpdateTime();
    return;
  }
  if (cooldown->DidFinish()) return;
  cooldown->ClearTime();
  cooldown.reset();
  if (parentGO) parentGO->SetActive(false);
  // Cleared before Finished is raised, because the button's handler reads it through
  // SetInteractability and would otherwise change nothing. The old countdown is gone by then too,
  // so a listener may start another.
  isCoolingDown = false;
  Finished.Raise();
}

void MatchSkillButtonView::Describe(Type<MatchSkillButtonView>& type) {
  using Self = MatchSkillButtonView;
  type.Field("slot", &Self::slot)
      .Field("btn", &Self::btn)
      .Field("skillImg", &Self::skillImg)
      .Field("skillUpgradeVFX", &Self::skillUpgradeVFX)
      .Field("skillUpgradeTxt", &Self::skillUpgradeTxt)
      .Field("cooldownView", &Self::cooldownView)
      .Field("activatedLevels", &Self::activatedLevels);
}

void MatchSkillButtonView::Awake() {
  if (cooldownView) cooldownView->Finished.Add(*this, &MatchSkillButtonView::OnSkillCooldownFinished);
  if (!btn) return;
  btn->SetInteractable(false);
  btn->OnHold.Add(*this, [this] { SkillBtnHold.Raise(); });
  btn->OnPressed.Add(*this, [this] { SkillBtnPressed.Raise(); });
  btn->OnReleased.Add(*this, [this] { SkillBtnReleased.Raise(); });
}

void MatchSkillButtonView::OnSkillCooldownFinished() {
  // With no answer the button stays as it is.
  if (const std::optional<bool> available = GetSkillSlotAvailability.Ask(slot))
    SetInteractability(*available);
}

void MatchSkillButtonView::SetInteractability(bool isInteractable) {
  if (!btn) return;
  const bool coolingDown = cooldownView && cooldownView->IsCoolingDown();
  if (!coolingDown && currentLevel > 0) btn->SetInteractable(isInteractable);
  if (currentLevel < 1) btn->SetInteractable(false);
}

void MatchSkillButtonView::StartCooldown(float seconds) {
  if (cooldownView) cooldownView->StartCooldown(seconds);
}

void MatchSkillButtonView::SetUpgradeLevel(int level) {
  currentLevel = level;
  // A level above the number of pips lights those there are.
  for (int pip = 0; pip < level && pip < static_cast<int>(activatedLevels.size()); ++pip) {
    if (activatedLevels[pip]) activatedLevels[pip]->SetActive(true);
  }
}

void MatchSkillButtonView::SetSprite(Sprite sprite) {
  if (skillImg) skillImg->SetSprite(std::move(sprite));
}

void MatchSkillButtonView::ShowSkillUpgradeView(const std::string& skillName) {
  // Switched off first, so that the object is enabled afresh even if an earlier upgrade left it
  // showing.
  if (skillUpgradeVFX) skillUpgradeVFX->SetActive(false);
  if (skillUpgradeTxt) skillUpgradeTxt->SetText(skillName);
  if (skillUpgradeVFX) skillUpgradeVFX->SetActive(true);
}

}  // namespace vorrak
