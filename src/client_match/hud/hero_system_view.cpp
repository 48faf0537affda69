/*
 * Passes the presses of the hero's attack and skill buttons on as events, and shows the hero's
 * level, experience, teleport cooldown, damage and death. Callers push state in through the
 * setters, while Update moves what changes over time: it eases the experience bar towards the
 * target that OnTotalGoldAcquired computes, and counts the teleport cooldown down. The experience
 * target needs both the player's record, which a routine waits for before subscribing, and a hero
 * given through SetHeroController. The damage pause and the death blend run as routines of their
 * own.
 */
#include "client_match/hud/hero_system_view.h"

#include <stdexcept>

#include "client_match/hud/skill_button.h"
#include "client_match/model/prototype_logic.h"
#include "content/content_manager.h"
#include "content/heroes/hero_stats.h"
#include "core/loc.h"
#include "engine/audio/audio.h"
#include "engine/draw/camera.h"
#include "engine/engine.h"
#include "engine/text.h"
#include "engine/ui/widgets.h"
#include "presentation/input/holdable_button.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr const char* kPlacementPrompt = "PlaceYourHeroText";
// The bar eases towards this share of the progress, so it never shows quite full.
constexpr float kExpBarShare = 0.66f;
constexpr float kExpBarRate = 5;
constexpr float kDeathViewSeconds = 0.5f;
constexpr float kLevelUpEffectSeconds = 2;
// The first level that gets the banner, and the first that also gets the sound.
constexpr int kFirstCelebratedLevel = 2;
constexpr int kFirstLevelWithSound = 3;

}  // namespace

VORRAK_TYPE(HeroSystemView);

void SkillEvent::Describe(Type<SkillEvent>& type) {
  type.Field("heroLevel", &SkillEvent::heroLevel)
      .Field("skillLevel", &SkillEvent::skillLevel)
      .Field("trueAction", &SkillEvent::trueAction)
      .Field("falseAction", &SkillEvent::falseAction);
}

void LevelEvent::Describe(Type<LevelEvent>& type) {
  type.Field("skillEvents", &LevelEvent::skillEvents);
}

// The first record with this skill level decides, and later ones are ignored. For a record with
// hero level 3, a hero at 2 raises trueAction and a hero at 3 raises falseAction. Without a
// matching record nothing is raised.
void LevelEvent::Verify(int heroLevel, int skillLevel) const {
  for (const SkillEvent& record : skillEvents) {
    if (record.skillLevel != skillLevel) continue;
    (heroLevel < record.heroLevel ? record.trueAction : record.falseAction).Raise();
    return;
  }
}

void HeroSystemView::Describe(Type<HeroSystemView>& type) {
  using Self = HeroSystemView;
  type.Field("combatHeroImage", &Self::combatHeroImage)
      .Field("combatLevelText", &Self::combatLevelText)
      .Field("skill1", &Self::skill1)
      .Field("skill2", &Self::skill2)
      .Field("teleportBtn", &Self::teleportBtn)
      .Field("autoAtkBtn", &Self::autoAtkBtn)
      .Field("teleportCooldownGO", &Self::teleportCooldownGO)
      .Field("teleportCooldownFillImage", &Self::teleportCooldownFillImage)
      .Field("expImageSlider", &Self::expImageSlider)
      .Field("expSliderLevelBurst", &Self::expSliderLevelBurst)
      .Field("levelUpNotification", &Self::levelUpNotification)
      .Field("levelUpParticleFX", &Self::levelUpParticleFX)
      .Field("levelUpNotificationLevelText", &Self::levelUpNotificationLevelText)
      .Field("damageTimeLimit", &Self::damageTimeLimit)
      .Field("skillAnimTimeConsession", &Self::skillAnimTimeConsession)
      .Field("sfx_levelUp", &Self::sfx_levelUp)
      .Field("OnDamage", &Self::OnDamage)
      .Field("OnNoTarget", &Self::OnNoTarget)
      .Field("OnHeroDead", &Self::OnHeroDead)
      .Field("OnHeroRevive", &Self::OnHeroRevive)
      .Method("OnTeleportButtonPressed", &Self::OnTeleportButtonPressed)
      .Method("OnSkillButtonPressed", &Self::OnSkillButtonPressed);
}

void HeroSystemView::Awake() {
  if (autoAtkBtn) {
    autoAtkBtn->OnHold.Add(*this, [this] { AutoAtkBtnHold.Raise(); });
    autoAtkBtn->OnPressed.Add(*this, [this] { AutoAtkBtnPressed.Raise(); });
    autoAtkBtn->OnReleased.Add(*this, [this] { AutoAtkBtnReleased.Raise(); });
  }
  const Handle<MatchSkillButtonView> buttons[] = {skill1, skill2};
  for (int slot = 0; slot < kSkillSlots; ++slot) {
    const Handle<MatchSkillButtonView>& button = buttons[slot];
    if (!button) continue;
    // Passes the question on when it is asked, so the outer query may be bound after Awake; until
    // then the answer is no.
    button->GetSkillSlotAvailability.Set(
        *this, [this](int asked) { return GetSkillSlotAvailability.Ask(asked).value_or(false); });
    // The slot is captured by value, so each button keeps its own number after the loop has moved
    // on.
    button->SkillBtnPressed.Add(*this, [this, slot] { SkillButtonPressed.Raise(slot); });
    button->SkillBtnHold.Add(*this, [this, slot] { SkillButtonHold.Raise(slot); });
    button->SkillBtnReleased.Add(*this, [this, slot] { SkillButtonReleased.Raise(slot); });
  }
}

void HeroSystemView::Start() {
  SetExpSlider(0);
  if (combatLevelText) combatLevelText->SetText("1");
  SetHeroTextState(false);
  StartRoutine(WaitForPlayerRecord());
}

Task HeroSystemView::WaitForPlayerRecord() {
  co_await Until([] { return PrototypeLogic::PlayerMatchData() != nullptr; });
  PrototypeLogic::PlayerMatchData()->TotalGoldAcquiredEvent.Add(*this, &HeroSystemView::OnTotalGoldAcquired);
  // Tells OnDestroy that there is a subscription to take back, since the view may go while the
  // routine is still waiting.
  isSubscribedToGold = true;
}

void HeroSystemView::OnDestroy() {
  if (Player* player = PrototypeLogic::PlayerMatchData(); player && isSubscribedToGold) {
    player->TotalGoldAcquiredEvent.Remove(*this);
  }
}

// Tells a wrong number from a missing widget, for which GetButtonAt gives null alike: slot 2
// throws out_of_range, while slot 1 without its button throws logic_error.
MatchSkillButtonView& HeroSystemView::CheckedSlot(int slot) const {
  MatchSkillButtonView* button = GetButtonAt(slot);
  if (slot < 0 || slot >= kSkillSlots) throw std::out_of_range("No skill slot " + std::to_string(slot));
  if (!button)
    throw std::logic_error("The hero panel lacks the button of skill slot " + std::to_string(slot));
  return *button;
}

MatchSkillButtonView* HeroSystemView::GetButtonAt(int slot) const {
  if (slot == 0) return skill1.Get();
  if (slot == 1) return skill2.Get();
  return nullptr;
}

void HeroSystemView::SetHeroController(HeroicUnitController& hero) {
  heroController = hero;
}

// Skips a missing button, where SetButtonState throws. Any id other than 0 means the second skill.
void HeroSystemView::SetSkillButtonInteractability(int id, bool interactable) {
  if (MatchSkillButtonView* button = (id == 0 ? skill1 : skill2).Get())
    button->SetInteractability(interactable);
}

void HeroSystemView::SetButtonState(int slot, bool state) {
  CheckedSlot(slot).SetInteractability(state);
}

void HeroSystemView::StartCooldown(int slot, float seconds) {
  CheckedSlot(slot).StartCooldown(seconds);
}

void HeroSystemView::SetSkillUpgradeLevel(int slot, int level) {
  CheckedSlot(slot).SetUpgradeLevel(level);
}

void HeroSystemView::SetSkillButtonImages(const Sprite& skill1Sprite, const Sprite& skill2Sprite) {
  if (skill1) skill1->SetSprite(skill1Sprite);
  if (skill2) skill2->SetSprite(skill2Sprite);
}

void HeroSystemView::SetHeroImage(const Sprite& sprite) {
  if (combatHeroImage) combatHeroImage->SetSprite(sprite);
}

// Takes a level counted from 0, so level 0 is shown as 1. OnHeroLevelChanged gets the number
// already as shown and must not add to it.
void HeroSystemView::SetHeroLevel(UnitInfo& unit, int level) {
  ShowLevel(unit, level + 1);
}

void HeroSystemView::OnHeroLevelChanged(UnitInfo& unit, int shownLevel) {
  ShowLevel(unit, shownLevel);
}

// Level 1 changes just the number, level 2 adds the burst, the banner and the particles, and level
// 3 onwards adds the sound.
void HeroSystemView::ShowLevel(UnitInfo& unit, int shownLevel) {
  if (combatLevelText) combatLevelText->SetText(std::to_string(shownLevel));
  if (shownLevel < kFirstCelebratedLevel) return;
  for (const Handle<GameObject>& replayed : {expSliderLevelBurst, levelUpNotification}) {
    if (!replayed) continue;
    // Switching off first makes an object that is still active from the last level start again;
    // switching on alone would change nothing.
    replayed->SetActive(false);
    replayed->SetActive(true);
  }
  if (levelUpNotificationLevelText)
    levelUpNotificationLevelText->SetText(
        Replace(Loc::Get("Match/level_number"), "*", std::to_string(shownLevel)));
  if (levelUpParticleFX) {
    Instantiate(levelUpParticleFX,
                {.parent = unit.Host(), .position = unit.Position(), .rotation = unit.Host().Rotation()})
        .DestroyAfter(kLevelUpEffectSeconds);
  }
  if (shownLevel >= kFirstLevelWithSound) Audio::Play(sfx_levelUp.name);
}

void HeroSystemView::SetHeroTextState(bool state) {
  // Kept once found; a call that finds nothing leaves the handle empty, and the next call searches
  // again.
  if (!placeHeroText) placeHeroText = FindObject(kPlacementPrompt);
  if (placeHeroText) placeHeroText->SetActive(state);
}

void HeroSystemView::ToggleTeleportAvailability(bool isAvailable) {
  if (teleportBtn) teleportBtn->Host().SetActive(isAvailable);
}

void HeroSystemView::ShowTeleportCooldown(float seconds) {
  if (!isTeleportCooldownActive && teleportCooldownGO) teleportCooldownGO->SetActive(true);
  teleportCooldownTime = seconds;
  // Holds the time left, not the time gone by: it starts at the full length and Update lowers it.
  // A call during a running cooldown starts the count afresh.
  teleportCooldownTimeElapsed = seconds;
  isTeleportCooldownActive = true;
}

void HeroSystemView::HideTeleportCooldown() {
  if (teleportCooldownGO) teleportCooldownGO->SetActive(false);
  teleportCooldownTimeElapsed = 0;
  isTeleportCooldownActive = false;
}

void HeroSystemView::ShowDamageReceived() {
  // Further hits raise nothing until damageTimeLimit has passed since the last one that did.
  if (canBlink) StartRoutine(DamageCoolOff());
}

Task HeroSystemView::DamageCoolOff() {
  canBlink = false;
  OnDamage.Raise();
  co_await Seconds(damageTimeLimit);
  canBlink = true;
}

void HeroSystemView::ToggleHeroDeadView(bool isDead, bool isAtOnce) {
  isHeroDown = isDead;
  // Its presses still come, and say nothing while the hero is down.
  if (autoAtkBtn) autoAtkBtn->SetInteractable(!isDead);
  (isDead ? OnHeroDead : OnHeroRevive).Raise();
  // A blend still running would go on writing the same blendAmount and fight the new one, or undo
  // a change made at once.
  StopRoutines("death view");
  const Handle<Camera> camera = Camera::Main();
  const Handle<ColorGrading> grading = camera ? camera->GetComponent<ColorGrading>() : Handle<ColorGrading>{};
  if (isAtOnce && grading) {
    grading->blendAmount = isDead ? 0 : 1;
    return;
  }
  StartRoutine("death view", BlendDeathView(isDead ? 0 : 1));
}

Task HeroSystemView::BlendDeathView(float target) {
  const Handle<Camera> camera = Camera::Main();
  const Handle<ColorGrading> grading = camera ? camera->GetComponent<ColorGrading>() : Handle<ColorGrading>{};
  if (!grading) co_return;
  // Starts from the present amount, so a revival in the middle of the death blend does not jump:
  // from 0.4 it runs to 1, again over the full half second.
  const float start = grading->blendAmount;
  for (float progress = 0; progress < 1;) {
    progress = std::min(1.0f, progress + Time::Delta() / kDeathViewSeconds);
    // Checked again on each pass, because the camera may have gone while the routine waited for
    // the frame.
    if (!grading) co_return;
    grading->blendAmount = glm::mix(start, target, progress);
    co_await NextFrame();
  }
}

void HeroSystemView::SetExpSlider(float fill) {
  if (expImageSlider) expImageSlider->SetFillAmount(fill);
}

void HeroSystemView::OnTotalGoldAcquired(std::int16_t goldAmount) {
  if (!heroController) return;
  if (heroController->IsAtMaxLevel()) {
    expSliderTargetValue = 1;
    return;
  }
  const auto& milestones = ContentManager::Leveling().goldAmountsToLevel;
  const int level = heroController->Level();
  // Before the first level there is no row yet: the bar runs from nothing to the first milestone.
  const auto at = [&milestones](int index) {
    return index >= 0 && index < static_cast<int>(milestones.size()) ? milestones[index] : 0;
  };
  // With milestones of 100, 250 and 450, level 1 runs from 250 to 450, so 300 gold gives 50 / 200
  // = 0.25. An index of -1 reads as 0, which makes the first span 0 to 100.
  const float a = static_cast<float>(at(level));
  const float b = static_cast<float>(at(level + 1));
  // Without a next milestone, or with two equal ones, there is no span to fill.
  expSliderTargetValue = b > a ? (goldAmount - a) / (b - a) : 0;
}

void HeroSystemView::Update() {
  if (expImageSlider) {
    const float target = expSliderTargetValue * kExpBarShare;
    if (!Approximately(expImageSlider->fillAmount, target)) {
      // Closes a share of the remaining gap, about 5/60 of it in a frame at 60 frames a second, so
      // the bar slows as it nears the target.
      expImageSlider->SetFillAmount(
          glm::mix(expImageSlider->fillAmount, target, Time::Delta() * kExpBarRate));
    }
  }
  // The bar has to be handled above this return, or it would move only during a teleport cooldown.
  if (!isTeleportCooldownActive) return;
  if (teleportCooldownTimeElapsed <= 0) {
    isTeleportCooldownActive = false;
    if (teleportCooldownGO) teleportCooldownGO->SetActive(false);
    return;
  }
  teleportCooldownTimeElapsed -= Time::Delta();
  // The fill shrinks as time runs out: 2 seconds left of 8 give 0.25. The test for a positive
  // length keeps out a division by zero.
  if (teleportCooldownFillImage && teleportCooldownTime > 0) {
    teleportCooldownFillImage->SetFillAmount(teleportCooldownTimeElapsed / teleportCooldownTime);
  }
}

void HeroSystemView::OnSkillPointsAvailableChange(int skillPointsAvailable) {
  if (skillPointsAvailable < 1 || !heroController) return;
  const int level = heroController->Level();
  // Spends a point without asking the player, alternating by level: levels 0, 1, 2 and 3 pass 0,
  // 1, 0 and 1. Each call upgrades once, however many points there are.
  heroController->UpgradeHero(level > 0 && level % 2 == 1 ? 1 : 0);
}

void HeroSystemView::OnSkillUpgraded(int slot) {
  MatchSkillButtonView& button = CheckedSlot(slot);
  // The skill names its term; the button shows that term's text.
  button.ShowSkillUpgradeView(heroController ? Loc::Get(heroController->GetSkillName(slot)) : std::string{});
  // Asked afresh, since the upgrade may have changed whether the slot can be used; no answer
  // leaves the button off.
  button.SetInteractability(GetSkillSlotAvailability.Ask(slot).value_or(false));
}

}  // namespace vorrak
