#include "client_match/hud/skill_button.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "presentation/input/holdable_button.h"

namespace vorrak {

VORRAK_TYPE(CooldownView);
VORRAK_TYPE(MatchSkillButtonView);

Cooldown::Cooldown(float totalCooldown, std::function<void(std::string)> setTime,
                   std::function<void(float)> setPercentage)
    : setTime(std::move(setTime)), setPercentage(std::move(setPercentage)), totalCooldown(totalCooldown) {}

void Cooldown::SetTime(float time) {
  timeElapsed = time;
  didFinish = false;
}

void Cooldown::UpdateTime() {
  timeElapsed -= Time::Delta();
  // The second under way counts: 14.2 left shows 15.
  const double milliseconds = std::round((static_cast<double>(timeElapsed) + 1) * 1000);
  const auto seconds = static_cast<long long>(std::trunc(milliseconds / 1000));
  setTime(std::to_string(seconds));
  setPercentage(timeElapsed / totalCooldown);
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

void CooldownView::StartCooldown(float time) {
  cooldown.emplace(
      time, [this](const std::string& text) { OnTimeSet(text); },
      [this](float perc) { OnPercentageSet(perc); });
  cooldown->SetTime(time);
  if (parentGO) parentGO->SetActive(true);
  isCoolingDown = true;
}

void CooldownView::Update() {
  if (!cooldown) return;
  if (cooldown->TimeElapsed() >= 0) {
    cooldown->UpdateTime();
  } else if (!cooldown->DidFinish()) {
    cooldown->ClearTime();
    cooldown.reset();
    if (parentGO) parentGO->SetActive(false);
    isCoolingDown = false;
    Finished.Raise();
  }
}

void CooldownView::OnTimeSet(const std::string& time) {
  if (timeTxt) timeTxt->SetText(time);
}

void CooldownView::OnPercentageSet(float percentage) {
  if (slider) slider->SetValue(percentage);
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
  cooldownView->Finished.Add(*this, &MatchSkillButtonView::OnSkillCooldownFinished);
  if (!btn) return;
  btn->SetInteractable(false);
  btn->OnHold.Add(*this, [this] { SkillBtnHold.Raise(); });
  btn->OnPressed.Add(*this, [this] { SkillBtnPressed.Raise(); });
  btn->OnReleased.Add(*this, [this] { SkillBtnReleased.Raise(); });
}

void MatchSkillButtonView::OnSkillCooldownFinished() {
  if (const auto available = GetSkillSlotAvailability.Ask(slot)) SetInteractability(*available);
}

void MatchSkillButtonView::SetInteractability(bool isInteractable) {
  if (!btn) return;
  if (!cooldownView->IsCoolingDown() && currentLevel > 0) btn->SetInteractable(isInteractable);
  if (currentLevel < 1) btn->SetInteractable(false);
}

bool MatchSkillButtonView::IsInteractable() const {
  return btn && btn->IsInteractable();
}

void MatchSkillButtonView::StartCooldown(float time) {
  cooldownView->StartCooldown(time);
}

void MatchSkillButtonView::SetUpgradeLevel(int level) {
  currentLevel = level;
  for (int pip = 0; pip < level && pip < static_cast<int>(activatedLevels.size()); ++pip) {
    if (activatedLevels[pip]) activatedLevels[pip]->SetActive(true);
  }
}

void MatchSkillButtonView::SetSprite(Sprite sprite) {
  skillImg->SetSprite(std::move(sprite));
}

void MatchSkillButtonView::ShowSkillUpgradeView(const std::string& skillName) {
  skillUpgradeVFX->SetActive(false);
  skillUpgradeTxt->SetText(skillName);
  skillUpgradeVFX->SetActive(true);
}

}  // namespace vorrak
