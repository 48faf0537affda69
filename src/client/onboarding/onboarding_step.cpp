#include "client/onboarding/onboarding_step.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <ranges>

#include "client/onboarding/element_collection.h"
#include "client_match/construction/unit_construction_manager.h"
#include "client_match/hud/build_phase_indicators.h"
#include "client_match/model/prototype_logic.h"
#include "content/content_manager.h"
#include "content/player/loadout_selector.h"
#include "content/player/player.h"
#include "engine/animation/animator.h"
#include "engine/draw/camera.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_area.h"
#include "engine/ui/text.h"
#include "presentation/camera/camera_fsm.h"
#include "presentation/dialogs/close_on_escape.h"
#include "presentation/input/gestures.h"
#include "presentation/input/joystick.h"
#include "services/analytics/analytics.h"
#include "services/analytics/analytics_helper.h"
#include "services/loading/loading_screen.h"
#include "services/service.h"
#include "skills/actions/targeting.h"
#include "skills/cards/card_skills_client_handler.h"
#include "skills/casters/skill.h"
#include "skills/casters/skills_container.h"
#include "skills/casters/unit_skill_container.h"
#include "ui/collection_store/items/item_factory.h"
#include "ui/collection_store/items/item_scroll_view.h"
#include "ui/collection_store/purchasing/item_purchasing_view.h"
#include "ui/kit/navigation_history.h"
#include "units/hero/heroic_unit_controller.h"
#include "units/hero/skill_tree.h"
#include "units/lanes/lane_utility.h"
#include "units/movement/unit_teleporter.h"
#include "units/unit_info.h"

namespace vorrak {
namespace {

constexpr double kUnitCountSeconds = 0.2;
constexpr double kHoldRenewSeconds = 0.5;
// A fight held for one who reads goes on by itself after this long, for one who does not touch the screen.
constexpr double kLongestHoldSeconds = 20;
// How long the gold that a step grants takes to reach the counter, and so how long the step waits before it
// judges, or judges again, whether the player can pay for what it asks.
constexpr double kGoldSettleSeconds = 3;
// How long words that wait for a tap anywhere stand before a tap counts.
constexpr double kTapAfterWordsSeconds = 0.5;
// How far from its centre, out of 1, the stick counts as pushed.
constexpr float kStickPushed = 0.5f;
constexpr float kExitAnimationDone = 0.95f;
constexpr float kLoginSceneDelay = 0.5f;
constexpr float kTugOfWarFull = 200;
constexpr auto kLoginScene = "UI_Login";
constexpr auto kExitTrigger = "Exit";
constexpr auto kNoLabel = "N/A";

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  const auto lower = [](unsigned char c) { return std::tolower(c); };
  return std::ranges::search(text, part, {}, lower, lower).begin() != text.end() || part.empty();
}

bool ContainsAnyFragment(std::string_view text, std::string_view fragments) {
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = fragments.find(OnboardingStep::kFragmentSeparator, begin);
    if (ContainsIgnoringCase(text, fragments.substr(begin, end - begin))) return true;
    if (end == std::string_view::npos) return false;
    begin = end + 1;
  }
}

bool IsSameOrWithin(const GameObject& object, const GameObject& holder) {
  for (const GameObject* at = &object; at; at = at->Parent().Get()) {
    if (at == &holder) return true;
  }
  return false;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// An opponent's lane whose wave is over takes no jump.
bool IsOpenToAJump(LaneId lane) {
  const Player* own = PrototypeLogic::PlayerMatchData();
  return !own || !LaneUtility::IsLaneLocked(lane, own->LaneID());
}

// What building or upgrading to the guardian named by `fragment` costs: the first tier, in loadout order, of
// the loadout's guardians whose name holds it. 0 when no guardian of the loadout is so named, as for the
// hero.
int PriceOfGuardian(std::string_view fragment) {
  for (const std::shared_ptr<UnitData>& guardian : LoadoutSelector::SelectedGuardians()) {
    if (!guardian) continue;
    ContentManager::Units chain = ContentManager::GetAllGuardianUpgrades(*guardian);
    chain.insert(chain.begin(), guardian);
    for (const std::shared_ptr<UnitData>& tier : chain) {
      if (tier && ContainsIgnoringCase(tier->assetID, fragment)) return tier->goldCost;
    }
  }
  return 0;
}

// The gold pays for a guardian of the loadout, or for an upgrade that a price on the grid offers: the two
// things that the words asking to spend it name.
bool CanTheGoldBuyAGuardianOrAnUpgrade() {
  const Player* own = PrototypeLogic::PlayerMatchData();
  if (!own) return true;
  const int gold = own->CurrentGoldAcquired();
  return std::ranges::any_of(LoadoutSelector::SelectedGuardians(),
                             [gold](const std::shared_ptr<UnitData>& guardian) {
                               return guardian && guardian->goldCost <= gold;
                             }) ||
         std::ranges::any_of(FindComponents<BuildPhaseIndicator>(),
                             [](const Handle<BuildPhaseIndicator>& badge) {
                               const Handle<GameObject> price = badge->UpgradeElements();
                               return badge->Unit() && price && price->IsActive();
                             });
}

bool IsAnOpponentLaneOpenToAJump() {
  const Player* own = PrototypeLogic::PlayerMatchData();
  if (!own) return true;
  return std::ranges::any_of(LaneUtility::RegisteredLanes(), [own](LaneId lane) {
    return !LaneUtility::IsSameTeam(lane, own->LaneID()) && IsOpenToAJump(lane);
  });
}

bool IsLookingAtAnOpponentLaneOpenToAJump(PrototypeLogic& logic) {
  const Player* own = PrototypeLogic::PlayerMatchData();
  const LaneId lane = logic.LanePlayerIsLookingAt();
  return own && LaneUtility::Get(lane) && !LaneUtility::IsSameTeam(lane, own->LaneID()) &&
         IsOpenToAJump(lane);
}

// The view keeps to the own lane for the first moments of a fight: a tap on a lane turns it only after that,
// and only while a jump over there is still to be had.
bool CanLookAcross() {
  const Handle<CameraFSM> camera = FindComponent<CameraFSM>();
  return (!camera || camera->TakesLaneSwitches()) && IsAnOpponentLaneOpenToAJump();
}

// The skill of the hero's button `slot` does something if pressed now: it is ready, and it is cast on the
// hero itself or finds a target within its reach. Otherwise the press only answers that nothing is in reach.
bool HasSomethingInReach(HeroicUnitController& hero, int slot) {
  const std::optional<LeveledSkill> entry = hero.ManualSkillFromButtonId(slot);
  if (!entry || !entry->skill) return false;
  const Handle<UnitSkillContainer> container = hero.Unit().Skills().GetSkillById(entry->skill->SkillID());
  if (!container || container->IsInCooldown()) return false;
  return entry->skill->Configuration.MainTargeting.TargetingType.typeSelected == TargetingType::Instant ||
         static_cast<bool>(container->NextTarget(false));
}

}  // namespace

VORRAK_TYPE(OnboardingStep);

void OnboardingStep::Describe(Type<OnboardingStep>& type) {
  using Self = OnboardingStep;
  type.Field("environment", &Self::environment)
      .Field("debugBlocker", &Self::debugBlocker)
      .Field("initialStep", &Self::initialStep)
      .Field("markGroupCompleted", &Self::markGroupCompleted)
      .Field("groupCompleted", &Self::groupCompleted)
      .Field("waitUntil", &Self::waitUntil)
      .Field("phase", &Self::phase)
      .Field("comesInTheNextFight", &Self::comesInTheNextFight)
      .Field("wordsBetweenFights", &Self::wordsBetweenFights)
      .Field("asksToSpendGold", &Self::asksToSpendGold)
      .Field("wordsAwayFromTheirLane", &Self::wordsAwayFromTheirLane)
      .Field("heroHealthToCross", &Self::heroHealthToCross)
      .Field("wordsWhileTheHeroIsWorn", &Self::wordsWhileTheHeroIsWorn)
      .Field("wordsWhileTheHeroIsAcross", &Self::wordsWhileTheHeroIsAcross)
      .Field("wordsInABossWave", &Self::wordsInABossWave)
      .Field("asksForTheOpponentsHero", &Self::asksForTheOpponentsHero)
      .Field("pageId", &Self::pageId)
      .Field("buttonToWaitOnId", &Self::buttonToWaitOnId)
      .Field("purchaseWindowId", &Self::purchaseWindowId)
      .Field("blockerIds", &Self::blockerIds)
      .Field("scrollRectToFreezeId", &Self::scrollRectToFreezeId)
      .Field("nextStep", &Self::nextStep)
      .Field("goldAward", &Self::goldAward)
      .Field("plasmaAward", &Self::plasmaAward)
      .Field("buildPhaseTimerAdjustment", &Self::buildPhaseTimerAdjustment)
      .Field("holdsPhase", &Self::holdsPhase)
      .Field("fightsToWait", &Self::fightsToWait)
      .Field("nextStepWhenGivenWay", &Self::nextStepWhenGivenWay)
      .Field("delayTime", &Self::delayTime)
      .Field("unitCount", &Self::unitCount)
      .Field("disableUnits", &Self::disableUnits)
      .Field("reenableUnitsOnExit", &Self::reenableUnitsOnExit)
      .Field("forcePlayerHeroTargetSeek", &Self::forcePlayerHeroTargetSeek)
      .Field("unitAssetID", &Self::unitAssetID)
      .Field("resistanceLossMultiplier", &Self::resistanceLossMultiplier)
      .Field("enemyStatMultiplier", &Self::enemyStatMultiplier)
      .Field("voidStatMultiplier", &Self::voidStatMultiplier)
      .Field("refreshTugOfWar", &Self::refreshTugOfWar)
      .Field("tugOfWarPosition", &Self::tugOfWarPosition)
      .Field("goToLoginScene", &Self::goToLoginScene)
      .Field("textLabelElementId", &Self::textLabelElementId)
      .Field("newTextValue", &Self::newTextValue)
      .Field("musicToStart", &Self::musicToStart)
      .Field("clipToPlay", &Self::clipToPlay)
      .Field("audioClipDelay", &Self::audioClipDelay)
      .Field("blockerColorWhenActive", &Self::blockerColorWhenActive)
      .Method("Activate", &Self::Activate)
      .Method("FinishUp", &Self::FinishUp)
      .Method("DestroyChain", &Self::DestroyChain);
}

void OnboardingStep::Start() {
  if (initialStep) {
    Activate();
    return;
  }
  BlockerStateChange(false);
  Host().SetActive(false);
}

void OnboardingStep::OnDestroy() {
  // A chain that goes mid-step, with its scene or by DestroyChain, must not leave the game thinking a
  // step is still on screen: match results would never be stored and the loadout would stay empty.
  if (isRunning) Progress::SetOnboardingRunning(false);
}

void OnboardingStep::Activate() {
  Progress::SetOnboardingRunning(true);
  isRunning = true;
  Host().SetActive(true);

  // The wave number rises as a build phase starts: the fight after it counts as the next one.
  const MatchContext& match = MatchContext::Current();
  firstWave = match.wave + (match.phase == MatchPhase::Combat ? 1 : 0);
  if (environment == OnboardingEnvironment::Lobby) {
    FreezeScrollArea();
    if (!textLabelElementId.empty()) {
      if (Handle<GameObject> label = ElementCollection::GetElement(textLabelElementId)) {
        if (Handle<Text> text = label->GetComponentInChildren<Text>(Inactive::Include)) {
          text->SetText(newTextValue);
        }
      }
    }
    if (!pageId.empty()) {
      page = ElementCollection::GetElement(pageId);
      history = FindComponent<NavigationHistory>();
    }
  }
  if (!IsInItsPhase()) {
    // Its words and pointers would name what cannot be done yet: they wait, out of sight, with the step.
    for (int i = 0; i < Host().ChildCount(); ++i) Host().Child(i).SetActive(false);
    StartRoutine(ShowWhenInItsPhase());
    return;
  }
  ShowAndWait();
}

bool OnboardingStep::IsInItsPhase() const {
  const Handle<PrototypeLogic> logic = PrototypeLogic::Instance();
  if (environment != OnboardingEnvironment::Match || phase == MatchPhase::Undefined || !logic) return true;
  if (logic->HasMatchEnded()) return true;
  if (logic->CurrentMatchPhase() != phase) return false;
  if (phase != MatchPhase::Combat) return true;
  if (comesInTheNextFight && MatchContext::Current().wave < firstWave) return false;
  if (!IsInAFightWithTheHeroUp() || IsTheHeroTooWornToCross()) return false;
  if (wordsWhileTheHeroIsAcross && IsTheHeroAcross()) return false;
  if (wordsInABossWave && IsABossComingAtTheHero()) return false;
  if (asksForTheOpponentsHero && !IsAnOpponentsHeroBesideTheHero()) return false;
  switch (waitUntil) {
    case OnboardingEventTypes::LookingAtOpponentLane:
      return CanLookAcross();
    case OnboardingEventTypes::HeroTeleported:
      return IsLookingAtAnOpponentLaneOpenToAJump(*logic);
    case OnboardingEventTypes::HeroSkillUsed:
    case OnboardingEventTypes::HeroTargetAcquired:
    case OnboardingEventTypes::CardExecuted:
      return LaneUtility::HowManyUnitsOfFaction(UnitFaction::Attacker, GetPlayerHero()->Unit().GetLaneID()) >
             0;
    default:
      return true;
  }
}

bool OnboardingStep::IsInAFightWithTheHeroUp() const {
  const Handle<PrototypeLogic> logic = PrototypeLogic::Instance();
  const Handle<HeroicUnitController> hero = GetPlayerHero();
  return logic && !logic->HasMatchEnded() && logic->CurrentMatchPhase() == MatchPhase::Combat &&
         logic->CanAllowInput() && hero && hero->Unit().IsAlive();
}

bool OnboardingStep::IsTheHeroTooWornToCross() const {
  const Handle<HeroicUnitController> hero = GetPlayerHero();
  const Player* own = PrototypeLogic::PlayerMatchData();
  return heroHealthToCross > 0 && hero && own && hero->Unit().GetLaneID() == own->LaneID() &&
         hero->Unit().Stats().GetHealthRatio() < heroHealthToCross;
}

bool OnboardingStep::IsTheHeroAcross() const {
  const Handle<HeroicUnitController> hero = GetPlayerHero();
  const Player* own = PrototypeLogic::PlayerMatchData();
  return hero && own && !LaneUtility::IsSameTeam(hero->Unit().GetLaneID(), own->LaneID());
}

bool OnboardingStep::IsABossComingAtTheHero() const {
  const Handle<PrototypeLogic> logic = PrototypeLogic::Instance();
  return logic && logic->CurrentMatchPhase() == MatchPhase::Combat && logic->IsBossWave() &&
         !IsTheHeroAcross();
}

bool OnboardingStep::IsAnOpponentsHeroBesideTheHero() const {
  const Handle<HeroicUnitController> hero = GetPlayerHero();
  if (!hero) return false;
  const LaneId lane = hero->Unit().GetLaneID();
  return std::ranges::any_of(
      FindComponents<HeroicUnitController>(), [&](const Handle<HeroicUnitController>& other) {
        const UnitInfo& unit = other->Unit();
        return other.Get() != hero.Get() && unit.IsAlive() && unit.GetLaneID() == lane &&
               !LaneUtility::IsSameTeam(unit.CreatorLaneID(), hero->Unit().CreatorLaneID());
      });
}

bool OnboardingStep::HasNoOpponentsHeroToTakeOn() const {
  return asksForTheOpponentsHero && IsInAFightWithTheHeroUp() && IsTheHeroAcross() &&
         !IsAnOpponentsHeroBesideTheHero();
}

Task OnboardingStep::ShowWhenInItsPhase() {
  bool hasItsPhaseCome = false;
  bool isDone = false;
  co_await Until([this, &hasItsPhaseCome, &isDone] {
    const bool isInItsPhase = IsInItsPhase();
    ShowWordsInItsStead(isInItsPhase);
    // Its words may stay off a whole phase, with the hero down or a boss at the gates: a step that waits for
    // that phase to end does not hold the chain back into the next.
    if (waitUntil == OnboardingEventTypes::phaseChanged) {
      const Handle<PrototypeLogic> logic = PrototypeLogic::Instance();
      const bool isItsPhase = logic && logic->CurrentMatchPhase() == phase;
      hasItsPhaseCome = hasItsPhaseCome || isItsPhase;
      isDone = hasItsPhaseCome && !isItsPhase;
    }
    isDone = isDone || HasNoOpponentsHeroToTakeOn();
    return isInItsPhase || isDone;
  });
  if (isDone) {
    LogInfo("{} is done without its words: what it asks for went by", Host().Path());
    FinishUp();
    co_return;
  }
  for (int i = 0; i < Host().ChildCount(); ++i) Host().Child(i).SetActive(true);
  ShowAndWait();
}

Task OnboardingStep::KeepToItsPhase() {
  int fightsShownIn = 0;
  bool isShownThisFight = true;
  bool wasInCombat = true;
  bool areWordsShown = true;
  for (bool isShown = true;; co_await NextFrame()) {
    ShowWordsInItsStead(isShown);
    if (fightsToWait > 0 && !hasWaitEventTriggered) {
      const Handle<PrototypeLogic> logic = PrototypeLogic::Instance();
      const bool isInCombat = logic && logic->CurrentMatchPhase() == MatchPhase::Combat;
      isShownThisFight = isShownThisFight || isShown;
      if (wasInCombat && !isInCombat && isShownThisFight && logic && !logic->HasMatchEnded()) {
        isShownThisFight = false;
        // Not done in the fights it was on for: what it asks may not be had in the fights this match gives,
        // and it holds back nothing more.
        if (++fightsShownIn >= fightsToWait) {
          LogInfo("{} gives way after {} fights", Host().Path(), fightsShownIn);
          hasGivenWay = true;
          FinishUp();
          co_return;
        }
      }
      wasInCombat = isInCombat;
    }
    if (IsInItsPhase() != isShown) {
      isShown = !isShown;
      BlockerStateChange(isShown);
      // A lesson that comes back, after a fight lost or a fallen hero, meets a new void: it is as fair as
      // the first time.
      if (isShown) WeakenTheOpponents();
    }
    if (const bool areShown = isShown && !IsShortOfGoldToSpend(); areShown != areWordsShown) {
      areWordsShown = areShown;
      for (int i = 0; i < Host().ChildCount(); ++i) Host().Child(i).SetActive(areShown);
    }
    if (isShown && waitUntil == OnboardingEventTypes::HeroSkillUsed && !hasWaitEventTriggered)
      LightTheSkillsInReach();
    if (!hasWaitEventTriggered && HasNoOpponentsHeroToTakeOn()) {
      LogInfo("{} is done: no opponent's hero stands beside the hero over there", Host().Path());
      FinishUp();
      co_return;
    }
    if (disableUnits) HoldOrLetGoTheUnits(isShown && !hasWaitEventTriggered);
  }
}

bool OnboardingStep::IsShortOfGoldToSpend() const {
  return asksToSpendGold && Time::Now() >= goldSettlesAt && !CanTheGoldBuyAGuardianOrAnUpgrade();
}

bool OnboardingStep::CanWhatItAsksBeDoneNow() const {
  const Handle<HeroicUnitController> hero = GetPlayerHero();
  switch (waitUntil) {
    case OnboardingEventTypes::HeroSkillUsed:
      return hero && (HasSomethingInReach(*hero, 0) || HasSomethingInReach(*hero, 1));
    case OnboardingEventTypes::HeroTargetAcquired: {
      const Handle<UnitSkillContainer> sword = hero ? hero->Unit().Skills().GetAutoAttackSkill() : nullptr;
      const Handle<UnitInfo> target = sword ? sword->NextTarget(false) : nullptr;
      return target && ContainsAnyFragment(target->assetID, unitAssetID);
    }
    case OnboardingEventTypes::CardExecuted: {
      const Handle<Camera> camera = Camera::Main();
      if (!hero || !camera) return false;
      return std::ranges::any_of(LaneUtility::GetUnitsInLane(hero->Unit().GetLaneID()),
                                 [&](const Handle<UnitInfo>& unit) {
                                   if (!unit || unit->faction != UnitFaction::Attacker || !unit->IsAlive())
                                     return false;
                                   const Vec3 inView = camera->WorldToViewportPoint(unit->Position());
                                   return inView.z > 0 && Rect{Vec2(0), Vec2(1)}.Contains(inView);
                                 });
    }
    default:
      return true;
  }
}

void OnboardingStep::HoldOrLetGoTheUnits(bool isShown) {
  if (!isShown) {
    LetGoTheUnits();
    holdsThisShowing = HoldsThisShowing::None;
    return;
  }
  if (isHoldingTheUnits) {
    // Whatever the press is for, the player has read the words and goes on: the fight goes on with them.
    const bool isPressed =
        Input::MouseDown() || std::ranges::any_of(Input::Touches(), [](const Touch& touch) {
          return touch.phase == TouchPhase::Began;
        });
    // A card takes two taps, the card and then the lane: the fight stays held until it is played.
    const bool goesOnAtAPress = waitUntil != OnboardingEventTypes::CardExecuted;
    if ((isPressed && goesOnAtAPress) || Time::Now() - heldSince >= kLongestHoldSeconds) LetGoTheUnits();
    return;
  }
  const bool asksForWhatMayBeOutOfReach = waitUntil == OnboardingEventTypes::HeroSkillUsed ||
                                          waitUntil == OnboardingEventTypes::HeroTargetAcquired;
  // A card is aimed at what is in sight: the fight holds only once the void is.
  if (waitUntil == OnboardingEventTypes::CardExecuted) {
    if (holdsThisShowing == HoldsThisShowing::None && CanWhatItAsksBeDoneNow()) {
      holdsThisShowing = HoldsThisShowing::InReach;
      HoldTheUnits();
    }
    return;
  }
  if (holdsThisShowing == HoldsThisShowing::None) {
    holdsThisShowing = !asksForWhatMayBeOutOfReach || CanWhatItAsksBeDoneNow()
                           ? HoldsThisShowing::InReach
                           : HoldsThisShowing::AsTheWordsCome;
    HoldTheUnits();
  } else if (holdsThisShowing == HoldsThisShowing::AsTheWordsCome && CanWhatItAsksBeDoneNow()) {
    holdsThisShowing = HoldsThisShowing::InReach;
    HoldTheUnits();
  }
}

void OnboardingStep::HoldTheUnits() {
  const Handle<PrototypeLogic> logic = PrototypeLogic::Instance();
  if (isHoldingTheUnits || !logic) return;
  LogInfo("{} holds the units while the player reads", Host().Path());
  logic->PauseUnits();
  isHoldingTheUnits = true;
  heldSince = Time::Now();
}

void OnboardingStep::LetGoTheUnits() {
  if (!std::exchange(isHoldingTheUnits, false)) return;
  if (const Handle<PrototypeLogic> logic = PrototypeLogic::Instance())
    logic->UnpauseUnits(forcePlayerHeroTargetSeek);
}

void OnboardingStep::ShowWordsInItsStead(bool isStepShown) {
  const bool isWaitingOffScreen = !isStepShown && !hasWaitEventTriggered;
  if (wordsBetweenFights) {
    const Handle<PrototypeLogic> logic = PrototypeLogic::Instance();
    const bool isShown = isWaitingOffScreen && logic && !logic->HasMatchEnded() &&
                         logic->CurrentMatchPhase() == MatchPhase::Build &&
                         CanTheGoldBuyAGuardianOrAnUpgrade();
    if (wordsBetweenFights->IsActive() != isShown) wordsBetweenFights->SetActive(isShown);
  }
  const bool isInAFight = isWaitingOffScreen && IsInAFightWithTheHeroUp();
  const auto show = [](const Handle<GameObject>& words, bool isShown) {
    if (words && words->IsActive() != isShown) words->SetActive(isShown);
  };
  const bool isWorn = isInAFight && IsTheHeroTooWornToCross();
  show(wordsWhileTheHeroIsWorn, isWorn);
  const bool isAcross = isInAFight && wordsWhileTheHeroIsAcross && IsTheHeroAcross();
  show(wordsWhileTheHeroIsAcross, isAcross);
  const bool isABossComing = isInAFight && wordsInABossWave && IsABossComingAtTheHero();
  show(wordsInABossWave, isABossComing);
  show(wordsAwayFromTheirLane, isInAFight && !isWorn && !isAcross && !isABossComing && CanLookAcross());
}

void OnboardingStep::HideWordsInItsStead() {
  for (const Handle<GameObject>& words : {wordsBetweenFights, wordsAwayFromTheirLane, wordsWhileTheHeroIsWorn,
                                          wordsWhileTheHeroIsAcross, wordsInABossWave})
    if (words) words->SetActive(false);
}

void OnboardingStep::LightTheSkillsInReach() {
  const Handle<HeroicUnitController> hero = GetPlayerHero();
  for (std::size_t slot = 0; slot < blockerIds.size(); ++slot) {
    const bool isLit = hero && HasSomethingInReach(*hero, static_cast<int>(slot));
    const Handle<GameObject> blocker =
        ElementCollection::Instance() ? ElementCollection::GetElement(blockerIds[slot]) : nullptr;
    if (blocker && blocker->IsActive() != isLit) BlockerStateChange(blockerIds[slot], isLit);
  }
}

bool OnboardingStep::IsOnItsPage() const {
  if (!page || !page->IsActive()) return false;
  // A page of the lobby's history is in front only while it is the last one opened; the one it leaves
  // stays on screen a moment longer, as it goes out.
  if (const Handle<ViewTransitionEvents> transitions = page->GetComponent<ViewTransitionEvents>();
      transitions && history && !history->History().empty() &&
      history->History().back().Get() != transitions.Get()) {
    return false;
  }
  // Nor is it while a window lies over it, unless it is that window.
  for (Canvas* canvas : std::views::reverse(Canvas::InOrder())) {
    const Handle<CloseOnEscape> window = canvas->Host().GetComponent<CloseOnEscape>();
    if (window && window->IsActiveAndEnabled()) return IsSameOrWithin(*page, canvas->Host());
  }
  return true;
}

Task OnboardingStep::KeepToItsPage() {
  // The blockers stay: they hold off the ways out of the page, which the player may come back to.
  for (bool isShown = true;; co_await NextFrame()) {
    if (IsOnItsPage() == isShown) continue;
    isShown = !isShown;
    for (int i = 0; i < Host().ChildCount(); ++i) Host().Child(i).SetActive(isShown);
  }
}

void OnboardingStep::ShowAndWait() {
  if (environment == OnboardingEnvironment::Match) ApplyMatchActions();

  for (int i = 0; i < Host().ComponentCount(); ++i) {
    if (auto* action = dynamic_cast<IOnboardingEvent*>(&Host().ComponentAt(i))) action->Execute();
  }

  // One who went ahead of the lessons is not asked for what they have done: its words would be out of step
  // with what stands on the grid. The step passes unseen, its gold and time still given.
  if (IsDoneAlready()) {
    LogInfo("{} is done already, before its words came", Host().Path());
    for (int i = 0; i < Host().ChildCount(); ++i) Host().Child(i).SetActive(false);
    FinishUp();
    return;
  }

  const std::string music = Trimmed(musicToStart);
  if (!music.empty()) Playlist::Trigger(music);
  if (clipToPlay) StartRoutine(PlayClipAfterDelay());

  SetButtonsToDisableState(false);
  BlockerStateChange(true);
  StartRoutine(Wait());
  if (environment == OnboardingEnvironment::Match && phase != MatchPhase::Undefined)
    StartRoutine(KeepToItsPhase());
  if (environment == OnboardingEnvironment::Match && holdsPhase && buildPhaseTimerAdjustment > 0)
    StartRoutine(HoldThePhase());
  // A page that cannot be found leaves the words on, as without one.
  if (environment == OnboardingEnvironment::Lobby && page) StartRoutine(KeepToItsPage());
}

bool OnboardingStep::IsDoneAlready() const {
  const Handle<PrototypeLogic> logic = PrototypeLogic::Instance();
  if (environment != OnboardingEnvironment::Match || !logic) return false;
  switch (waitUntil) {
    case OnboardingEventTypes::unitBuilt:
    case OnboardingEventTypes::unitUpgraded: {
      const LaneId lane = logic->LanePlayerIsLookingAt();
      return unitCount > 0 && LaneUtility::Get(lane) && CountUnitsWaitedFor(lane) >= unitCount;
    }
    case OnboardingEventTypes::UnitSelectedForUpgrade:
      return nextStep && nextStep->waitUntil == OnboardingEventTypes::unitUpgraded &&
             nextStep->IsDoneAlready();
    default:
      return false;
  }
}

std::ptrdiff_t OnboardingStep::CountUnitsWaitedFor(LaneId lane) const {
  return std::ranges::count_if(LaneUtility::GetUnitsInLane(lane), [this](const Handle<UnitInfo>& unit) {
    return unit && ContainsIgnoringCase(unit->Host().Name(), unitAssetID);
  });
}

void OnboardingStep::ApplyMatchActions() {
  const Handle<PrototypeLogic> logic = PrototypeLogic::Instance();
  if (!logic) return;
  if (goldAward != 0 || plasmaAward != 0) {
    logic->GrantOnboardingBonusResources(goldAward, plasmaAward);
    goldSettlesAt = Time::Now() + kGoldSettleSeconds;
  }
  // Shown as the lesson's, as it comes: gold that simply rose as the player paid for what a lesson asked
  // would make the purchase look refunded.
  if (goldAward > 0) logic->AssistantGaveGold.Raise(goldAward);
  if (buildPhaseTimerAdjustment != 0) logic->BuildPhaseTimerAdjustment(buildPhaseTimerAdjustment);
  // A step of a phase holds them as it keeps to it.
  if (disableUnits && phase == MatchPhase::Undefined) HoldTheUnits();
  if (resistanceLossMultiplier > 1) logic->AdjustResistanceLossMultiplier(resistanceLossMultiplier);
  if (refreshTugOfWar && tugOfWarPosition >= -1 && tugOfWarPosition <= 1) {
    const float teamA =
        tugOfWarPosition > 0 ? std::lerp(kTugOfWarFull, 0.0f, tugOfWarPosition) : kTugOfWarFull;
    const float teamB =
        tugOfWarPosition < 0 ? std::lerp(kTugOfWarFull, 0.0f, -tugOfWarPosition) : kTugOfWarFull;
    logic->TugOfWarValueChanged.Raise(static_cast<int>(teamA), static_cast<int>(teamB), kNoLane, false);
  }
  WeakenTheOpponents();
}

void OnboardingStep::WeakenTheOpponents() {
  const Handle<PrototypeLogic> logic = PrototypeLogic::Instance();
  if (!logic) return;
  if (enemyStatMultiplier > 0) logic->AdjustEnemyStatMultiplier(enemyStatMultiplier);
  if (voidStatMultiplier > 0) logic->AdjustVoidStatMultiplier(voidStatMultiplier);
}

Task OnboardingStep::HoldThePhase() {
  // A held phase that waits for a guardian to be built or upgraded, or for the plasma's upgrade, must leave
  // the gold for it: the player may have spent what the lessons gave on others, and could then neither do
  // what is asked nor go on.
  const bool waitsForAPurchase =
      waitUntil == OnboardingEventTypes::unitBuilt || waitUntil == OnboardingEventTypes::unitUpgraded;
  const bool waitsForThePlasma = waitUntil == OnboardingEventTypes::PlasmaUpgrade;
  const int guardianPrice = waitsForAPurchase ? PriceOfGuardian(unitAssetID) : 0;
  // Gold that this step grants itself is let reach the counter first.
  double nextGoldCheck = Time::Now() + (goldAward != 0 ? kGoldSettleSeconds : 0);
  // The countdown is set back before it has moved a whole second, so it reads the same while the step waits.
  while (true) {
    co_await Seconds(kHoldRenewSeconds);
    const Handle<PrototypeLogic> logic = PrototypeLogic::Instance();
    if (hasWaitEventTriggered || !logic || logic->HasMatchEnded()) co_return;
    if (logic->CurrentMatchPhase() != MatchPhase::Build) continue;
    logic->BuildPhaseTimerAdjustment(buildPhaseTimerAdjustment);
    const Player* own = PrototypeLogic::PlayerMatchData();
    if (!own || Time::Now() < nextGoldCheck) continue;
    const int price = waitsForThePlasma ? int{own->PlasmaIncreaseCost()} : guardianPrice;
    if (price <= 0) continue;
    if (const int shortfall = price - own->CurrentGoldAcquired(); shortfall > 0) {
      LogInfo("{} tops the gold up by {} for what it asks", Host().Path(), shortfall);
      // Shown as the assistant's gift: gold that simply rose after a purchase would make the purchase look
      // free or the counter wrong.
      logic->GiveAssistantsGold(shortfall);
      nextGoldCheck = Time::Now() + kGoldSettleSeconds;
    }
  }
}

Task OnboardingStep::PlayClipAfterDelay() {
  co_await Seconds(audioClipDelay);
  Host().GetOrAddComponent<AudioSource>().PlayOneShot(clipToPlay);
}

void OnboardingStep::FreezeScrollArea() {
  if (scrollRectToFreezeId.empty()) return;
  const Handle<GameObject> element = ElementCollection::GetElement(scrollRectToFreezeId);
  const Handle<ScrollArea> area = element ? element->GetComponent<ScrollArea>() : nullptr;
  if (!area) return;
  savedHorizontal = area->horizontal;
  savedVertical = area->vertical;
  area->horizontal = false;
  area->vertical = false;
}

void OnboardingStep::UnfreezeScrollArea() {
  if (scrollRectToFreezeId.empty()) return;
  const Handle<GameObject> element = ElementCollection::GetElement(scrollRectToFreezeId);
  const Handle<ScrollArea> area = element ? element->GetComponent<ScrollArea>() : nullptr;
  if (!area) return;
  area->horizontal = savedHorizontal;
  area->vertical = savedVertical;
}

void OnboardingStep::SetButtonsToDisableState(bool state) {
  const Handle<GameObject> chain = Host().Parent();
  if (!chain) return;
  for (const Handle<Button>& button : chain->GetComponentsInChildren<Button>()) {
    if (button.Get() != buttonWaitedOn.Get()) button->SetInteractable(state);
  }
}

void OnboardingStep::BlockerStateChange(bool state) {
  for (const std::string& id : blockerIds) BlockerStateChange(id, state);
}

void OnboardingStep::BlockerStateChange(const std::string& id, bool state) {
  const Handle<GameObject> blocker =
      ElementCollection::Instance() ? ElementCollection::GetElement(id) : nullptr;
  if (!blocker) {
    LogWarning("Blocker with element id {} was not found.", id);
    return;
  }
  blocker->SetActive(state);
  for (const Handle<Image>& image : blocker->GetComponentsInChildren<Image>(Inactive::Include)) {
    if (!state) {
      image->SetColor({0, 0, 0, 0});
    } else if (!debugBlocker) {
      image->SetColor(blockerColorWhenActive);
    }
  }
}

Handle<HeroicUnitController> OnboardingStep::GetPlayerHero() const {
  const Handle<PrototypeLogic> logic = PrototypeLogic::Instance();
  return logic ? logic->PlayerHero() : nullptr;
}

Handle<ItemScrollView> OnboardingStep::GetScrollView(const std::string& word) {
  const auto found = detail::FindComponents(&detail::IsComponentOf<ItemScrollView>, Inactive::Skip, SIZE_MAX);
  for (Component* component : found) {
    const GameObject& host = component->Host();
    for (int i = 0; i < host.ChildCount(); ++i) {
      if (ContainsIgnoringCase(host.Child(i).Name(), word)) return dynamic_cast<ItemScrollView*>(component);
    }
  }
  return {};
}

void OnboardingStep::DestroyChain() {
  if (Handle<GameObject> chain = Host().Parent()) chain->Destroy();
}

void OnboardingStep::Withdraw() {
  LetGoTheUnits();
  BlockerStateChange(false);
  Host().SetActive(false);
  HideWordsInItsStead();
}

void OnboardingStep::TapEventFired(Vec2, int) {
  if (Handle<TapGesture> gesture = Host().GetComponent<TapGesture>()) gesture->Destroy();
  FinishUp();
}

void OnboardingStep::WaitForButton() {
  if (buttonToWaitOnId.empty()) return;
  const Handle<GameObject> element = ElementCollection::GetElement(buttonToWaitOnId);
  const Handle<Button> button = element ? element->GetComponent<Button>() : nullptr;
  if (!button) {
    LogWarning("I couldn't find my element");
    return;
  }
  button->SetInteractable(true);
  finishAction = button->onClick.Add(*this, [this] {
    if (purchaseWindowId.empty())
      FinishUp();
    else
      StartRoutine(FinishUpIfForTheToursGuardian());
  });
  buttonWaitedOn = button;
}

Task OnboardingStep::FinishUpIfForTheToursGuardian() {
  // The page's own handlers of the same press fill the window, and they may run after this one.
  co_await NextFrame();
  const Handle<GameObject> element = ElementCollection::GetElement(purchaseWindowId);
  const Handle<ItemPurchasingView> window = element ? element->GetComponent<ItemPurchasingView>() : nullptr;
  const Handle<ItemFactory> factory = FindComponent<ItemFactory>(Inactive::Include);
  if (!window || !factory) {
    LogWarning("No purchase window or item factory to tell what the tour's purchase is for");
    co_return;
  }
  const Sale& sale = window->CurrentSale();
  if (sale.type == ItemType::Guardian && sale.itemId == factory->OnboardingGuardian()) FinishUp();
}

bool OnboardingStep::FinishWhenTheToursGuardianIsBought() {
  const Handle<GameObject> element = ElementCollection::GetElement(purchaseWindowId);
  const Handle<ItemPurchasingView> window = element ? element->GetComponent<ItemPurchasingView>() : nullptr;
  const Handle<ItemFactory> factory = FindComponent<ItemFactory>(Inactive::Include);
  if (!window || !factory) return false;
  // Bought at an earlier step, from the BUY that the page shows beside the guardian: asking for it again
  // would wait on a button that is gone.
  if (factory->GetAvailability(ItemType::Guardian, factory->OnboardingGuardian()).isOwned) {
    FinishUp();
    return true;
  }
  window->PurchaseSuccessfull.Add(*this, [this, factory](const Sale& sale) {
    if (factory && sale.type == ItemType::Guardian && sale.itemId == factory->OnboardingGuardian())
      FinishUp();
  });
  purchaseWindowListenedTo = window;
  return false;
}

void OnboardingStep::WaitForScrollView(const std::string& word) {
  const Handle<ItemScrollView> view = GetScrollView(word);
  if (!view) {
    LogWarning("No item list holds a {} for the onboarding to wait on", word);
    return;
  }
  view->ItemSelected.Add(*this, &OnboardingStep::FinishUpText);
  scrollViewListenedTo = view;
}

Task OnboardingStep::Wait() {
  co_await NextFrame();
  if (environment == OnboardingEnvironment::Lobby && !purchaseWindowId.empty() &&
      FinishWhenTheToursGuardianIsBought())
    co_return;
  const Handle<PrototypeLogic> logic = PrototypeLogic::Instance();
  switch (waitUntil) {
    case OnboardingEventTypes::NoWait:
      FinishUp();
      break;
    case OnboardingEventTypes::Delay:
      co_await Seconds(delayTime);
      FinishUp();
      break;
    case OnboardingEventTypes::PlasmaUpgrade:
      if (logic) {
        logic->PlasmaProductionUpgraded.Add(*this, [this, logic](LaneId, float) {
          logic->PlasmaProductionUpgraded.Remove(*this);
          FinishUp();
        });
      }
      break;
    case OnboardingEventTypes::ButtonPress:
      WaitForButton();
      break;
    case OnboardingEventTypes::tapAnywhere: {
      if (environment != OnboardingEnvironment::Match) {
        Host().AddComponent<TapGesture>().TapReceived.Add(*this, &OnboardingStep::TapEventFired);
        break;
      }
      // In a match, a tap already on its way as the words come, made for the fight or the grid, must not
      // pass them unread: only a press that begins once they have stood a moment counts, at its release.
      co_await Seconds(kTapAfterWordsSeconds);
      TapGesture& tap = Host().AddComponent<TapGesture>();
      tap.IsTouch = true;
      tap.TapReceived.Add(*this, [this](Vec2, int) { hasTapBegun = true; });
      tap.TapEnded.Add(*this, [this](Vec2 position, int finger) {
        if (hasTapBegun) TapEventFired(position, finger);
      });
      break;
    }
    case OnboardingEventTypes::unitBuilt:
    case OnboardingEventTypes::unitUpgraded:
      co_await WaitForUnits();
      break;
    case OnboardingEventTypes::phaseChanged:
      if (!logic) {
        FinishUp();
        break;
      }
      {
        const MatchPhase startPhase = logic->CurrentMatchPhase();
        co_await Until([logic, startPhase] { return !logic || logic->CurrentMatchPhase() != startPhase; });
      }
      FinishUp();
      break;
    case OnboardingEventTypes::LookingAtOpponentLane:
      if (logic) {
        logic->FinishedLaneTransition.Add(*this, [this, logic](LaneId lane, bool) {
          const Player* own = PrototypeLogic::PlayerMatchData();
          if ((own && lane == own->LaneID()) || !IsOpenToAJump(lane)) return;
          logic->FinishedLaneTransition.Remove(*this);
          FinishUp();
        });
      }
      break;
    case OnboardingEventTypes::UnitSelectedForUpgrade: {
      const Handle<UnitConstructionManager> construction =
          FindComponent<UnitConstructionManager>(Inactive::Include);
      if (!construction) {
        LogWarning("No guardian construction for the onboarding to wait on");
        break;
      }
      co_await NextFrame();
      co_await Until([this, construction] {
        const Handle<UnitInfo> selected = construction ? construction->SelectedUnit() : nullptr;
        return selected && ContainsIgnoringCase(selected->Host().Name(), unitAssetID);
      });
      FinishUp();
      break;
    }
    case OnboardingEventTypes::HeroTeleported: {
      co_await Until([this] { return static_cast<bool>(GetPlayerHero()); });
      const Handle<HeroicUnitController> hero = GetPlayerHero();
      // The jump that the game took counts as it is asked for: one pressed as the fight ends may be turned
      // down, or the hero brought home, before the step would see it over there.
      const auto jumped = [this, hero] {
        if (hero) {
          hero->Unit().Teleporter().JumpAsked.Remove(*this);
          hero->ChangedLane.Remove(*this);
        }
        FinishUp();
      };
      hero->Unit().Teleporter().JumpAsked.Add(*this, [jumped](LaneId) { jumped(); });
      hero->ChangedLane.Add(*this, [jumped](LaneId home, LaneId lane) {
        if (lane != home) jumped();
      });
      break;
    }
    case OnboardingEventTypes::CardExecuted:
      if (const Handle<CardSkillsClientHandler> cards = FindComponent<CardSkillsClientHandler>()) {
        cards->CardExecuted.Add(*this, [this, cards](const std::string&) {
          cards->CardExecuted.Remove(*this);
          FinishUp();
        });
      } else {
        LogWarning("No card handler for the onboarding to wait on");
      }
      break;
    case OnboardingEventTypes::LaneLockActivated:
      co_await Until([this] {
        const Handle<HeroicUnitController> hero = GetPlayerHero();
        return hero && hero->IsHeroLaneLocked();
      });
      FinishUp();
      break;
    case OnboardingEventTypes::HeroSkillUsed: {
      co_await Until([this] { return static_cast<bool>(GetPlayerHero()); });
      const Handle<HeroicUnitController> hero = GetPlayerHero();
      hero->SkillActivated.Add(*this, [this, hero](UnitSkillContainer&) {
        if (hero) hero->SkillActivated.Remove(*this);
        FinishUp();
      });
      break;
    }
    case OnboardingEventTypes::HeroTargetAcquired: {
      co_await Until([this] { return static_cast<bool>(GetPlayerHero()); });
      const Handle<HeroicUnitController> hero = GetPlayerHero();
      // The hero's own swings at what comes near do not count: the step asks the player to send it.
      hero->PlayerChoseTarget.Add(*this, [this, hero](UnitInfo& target) {
        if (!ContainsAnyFragment(target.assetID, unitAssetID)) return;
        if (hero) hero->PlayerChoseTarget.Remove(*this);
        FinishUp();
      });
      break;
    }
    case OnboardingEventTypes::HeroMovedByStick: {
      co_await Until([this] { return static_cast<bool>(GetPlayerHero()); });
      const Handle<HeroicUnitController> hero = GetPlayerHero();
      // Only the ground covered between stick inputs of consecutive frames counts, so that the hero's own
      // walking between two drags is not mistaken for the player's.
      struct Walk {
        float metres = 0;
        std::int64_t lastFrame = -2;
        Vec3 lastPosition{};
      };
      hero->PlayerMovementInputReceived.Add(*this, [this, hero, walk = Walk{}](Vec3) mutable {
        if (!hero) return;
        const Vec3 position = hero->Position();
        if (Time::Frame() - walk.lastFrame <= 1) {
          walk.metres += std::sqrt(LengthSquared(Flat(position - walk.lastPosition)));
        }
        walk.lastFrame = Time::Frame();
        walk.lastPosition = position;
        if (walk.metres < kStickMoveMetres) return;
        StopListeningToTheStick(hero);
        FinishUp();
      });
      // A hero that is fighting does not walk, whatever the stick says: pushing the stick for a while is then
      // what was asked.
      if (const Handle<Joystick> stick = FindComponent<Joystick>()) {
        stick->Dragged.Add(*this, [this, hero, held = 0.0f](Vec2 value) mutable {
          if (glm::length(value) < kStickPushed) return;
          held += Time::Delta();
          if (held < kStickHoldSeconds) return;
          StopListeningToTheStick(hero);
          FinishUp();
        });
      }
      break;
    }
    case OnboardingEventTypes::OnLobbyGuardianTapped:
      WaitForScrollView("guardian");
      break;
    case OnboardingEventTypes::OnLobbyCardTapped:
      WaitForScrollView("card");
      break;
    default:
      // Finished from outside, by a wire to FinishUp.
      break;
  }
}

void OnboardingStep::StopListeningToTheStick(const Handle<HeroicUnitController>& hero) {
  if (hero) hero->PlayerMovementInputReceived.Remove(*this);
  if (const Handle<Joystick> stick = FindComponent<Joystick>()) stick->Dragged.Remove(*this);
}

Task OnboardingStep::WaitForUnits() {
  const Handle<PrototypeLogic> logic = PrototypeLogic::Instance();
  if (!logic) {
    FinishUp();
    co_return;
  }
  const LaneId lane = logic->LanePlayerIsLookingAt();
  if (!LaneUtility::Get(lane)) {
    FinishUp();
    co_return;
  }
  while (true) {
    co_await Seconds(kUnitCountSeconds);
    if (CountUnitsWaitedFor(lane) >= unitCount) break;
  }
  FinishUp();
}

void OnboardingStep::FinishUp() {
  LogInfo("Finishing Up ({})", Host().Path());
  if (hasWaitEventTriggered) return;
  hasWaitEventTriggered = true;
  StartRoutine(Exit());
}

Task OnboardingStep::ExitAnimation(Handle<Animator> animator) {
  if (animator->HasParameter(kExitTrigger)) animator->SetTrigger(kExitTrigger);
  while (true) {
    co_await NextFrame();
    if (!animator) break;
    const AnimatorStateInfo state = animator->CurrentState();
    const bool isExit = state.IsName("exit") || state.IsName("Exit");
    if (!animator->IsInTransition() && (!isExit || state.normalizedTime >= kExitAnimationDone)) break;
  }
  --exitAnimationsRunning;
}

Task OnboardingStep::Exit() {
  for (const Handle<Animator>& animator : Host().GetComponentsInChildren<Animator>()) {
    ++exitAnimationsRunning;
    StartRoutine(ExitAnimation(animator));
  }
  while (exitAnimationsRunning >= 1) co_await NextFrame();
  CompleteExit();
}

void OnboardingStep::CompleteExit() {
  const Handle<OnboardingStep> next = hasGivenWay && nextStepWhenGivenWay ? nextStepWhenGivenWay : nextStep;
  Host().SetActive(false);
  HideWordsInItsStead();
  SetButtonsToDisableState(true);
  BlockerStateChange(false);
  if (buttonWaitedOn) buttonWaitedOn->onClick.Remove(finishAction);
  if (scrollViewListenedTo) scrollViewListenedTo->ItemSelected.Remove(*this);
  if (purchaseWindowListenedTo) purchaseWindowListenedTo->PurchaseSuccessfull.Remove(*this);
  UnfreezeScrollArea();
  Progress::SetOnboardingRunning(false);
  isRunning = false;
  // A step of a phase never leaves its own hold behind.
  if (reenableUnitsOnExit || phase != MatchPhase::Undefined) LetGoTheUnits();
  if (reenableUnitsOnExit && !disableUnits) {
    if (const Handle<PrototypeLogic> logic = PrototypeLogic::Instance())
      logic->UnpauseUnits(forcePlayerHeroTargetSeek);
  }
  if (goToLoginScene) {
    if (const Handle<LoadingScreen> loading = Service::LoadingScreen())
      loading->LoadNextScene(kLoginScene, kLoginSceneDelay);
  } else if (next) {
    next->Activate();
  }
  if (markGroupCompleted) Progress::Save(groupCompleted);
  if (!goToLoginScene && !next) Progress::ChainEnded().Raise();
  if (const Handle<Analytics> analytics = Service::Analytics()) {
    const std::string stage = textLabelElementId.empty() ? kNoLabel : textLabelElementId;
    // A next step without a label reports its empty label: only the end of the chain reads as no step.
    const std::string step = next ? next->textLabelElementId : std::string(kNoLabel);
    analytics->NewUserFlow(AnalyticsHelper::GetBasicUserStats(), stage, step, EnumName(groupCompleted));
  }
}

}  // namespace vorrak
