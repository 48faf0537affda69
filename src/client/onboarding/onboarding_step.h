// One step of an onboarding chain: it shows its texts and blockers, waits for one thing that the player does,
// and hands over to the next step.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "services/onboarding_progress.h"
#include "units/lanes/lane_id.h"
#include "units/match_context.h"

namespace vorrak {

class Animator;
class Button;
class HeroicUnitController;
class ItemPurchasingView;
class ItemScrollView;
class NavigationHistory;
class TapGesture;

// Which of the activation's actions apply.
enum class OnboardingEnvironment { Match = 0, Lobby = 1 };
VORRAK_ENUM(OnboardingEnvironment, Match, Lobby)

// What a step waits for. Stored chains hold these numbers, so they keep their values and gaps.
enum class OnboardingEventTypes : std::int32_t {
  NoWait = 0,
  Delay = 1,
  PlasmaUpgrade = 2,
  ButtonPress = 3,
  tapAnywhere = 4,
  unitBuilt = 6,
  unitUpgraded = 7,
  phaseChanged = 8,
  LookingAtOpponentLane = 11,
  PLACEHOLDER = 12,
  UnitSelectedForUpgrade = 13,
  HeroTeleported = 14,
  CardExecuted = 15,
  LaneLockActivated = 16,
  HeroSkillUsed = 17,
  HeroTargetAcquired = 18,
  OnLobbyGuardianTapped = 19,
  OnLobbyCardTapped = 21,
  OnAudioTrackProgressReached = 22,
  // The player's hero has been walked kStickMoveMetres by the stick, or the stick pushed for
  // kStickHoldSeconds.
  HeroMovedByStick = 23,
};
VORRAK_ENUM(OnboardingEventTypes, NoWait, Delay, PlasmaUpgrade, ButtonPress, tapAnywhere, unitBuilt,
            unitUpgraded, phaseChanged, LookingAtOpponentLane, PLACEHOLDER, UnitSelectedForUpgrade,
            HeroTeleported, CardExecuted, LaneLockActivated, HeroSkillUsed, HeroTargetAcquired,
            OnLobbyGuardianTapped, OnLobbyCardTapped, OnAudioTrackProgressReached, HeroMovedByStick)

// An action that a step runs when it activates: every component of the step's object that implements this.
class IOnboardingEvent {
 public:
  virtual ~IOnboardingEvent() = default;
  virtual void Execute() = 0;
};

// The steps of a chain are siblings under the chain's root; exactly one is `initialStep`. A step that has
// finished once cannot finish again.
class OnboardingStep : public Component {
 public:
  static constexpr char kFragmentSeparator = '|';
  // How far the stick must walk the hero, on the ground, to finish a HeroMovedByStick step.
  static constexpr float kStickMoveMetres = 3;
  // Or how long the stick must be pushed, for a hero that is fighting and does not walk.
  static constexpr float kStickHoldSeconds = 1.5f;

  static void Describe(Type<OnboardingStep>& type);

  void Activate();
  // Only the first call counts.
  void FinishUp();
  void FinishUpText(const std::string&) { FinishUp(); }
  void TapEventFired(Vec2 position, int fingerId);
  // Sets every active button of the chain but the one waited on.
  void SetButtonsToDisableState(bool state);
  void BlockerStateChange(bool state);
  void BlockerStateChange(const std::string& id, bool state);
  Handle<HeroicUnitController> GetPlayerHero() const;
  // The first item list with a direct child whose name holds `word`, in any case.
  static Handle<ItemScrollView> GetScrollView(const std::string& word);
  void DestroyChain();
  // Takes the step's words and pointers off screen for good, and stops its wait; the running flag stays as
  // it is, so the game still knows the onboarding is under way.
  void Withdraw();

  bool HasWaitEventTriggered() const { return hasWaitEventTriggered; }
  // Done by its fights running out rather than by the player.
  bool HasGivenWay() const { return hasGivenWay; }
  const std::vector<std::string>& BlockerIds() const { return blockerIds; }

 private:
  void Start() override;
  void OnDestroy() override;

  bool IsInItsPhase() const;
  bool IsInAFightWithTheHeroUp() const;
  bool IsTheHeroTooWornToCross() const;
  bool IsTheHeroAcross() const;
  bool IsABossComingAtTheHero() const;
  bool IsAnOpponentsHeroBesideTheHero() const;
  bool HasNoOpponentsHeroToTakeOn() const;
  bool CanWhatItAsksBeDoneNow() const;
  // What it waits for is done already, before it came: a guardian built or upgraded ahead of the lesson, or,
  // for the choice of a guardian to upgrade, the upgrade that the next step asks for.
  bool IsDoneAlready() const;
  // The units of the lane the player looks at whose name holds unitAssetID.
  std::ptrdiff_t CountUnitsWaitedFor(LaneId lane) const;
  // Its words ask to spend gold that no longer buys anything.
  bool IsShortOfGoldToSpend() const;
  void HoldOrLetGoTheUnits(bool isShown);
  void HoldTheUnits();
  void LetGoTheUnits();
  Task ShowWhenInItsPhase();
  Task KeepToItsPhase();
  void ShowWordsInItsStead(bool isStepShown);
  void HideWordsInItsStead();
  void LightTheSkillsInReach();
  bool IsOnItsPage() const;
  Task KeepToItsPage();
  void ShowAndWait();

  Task Wait();
  Task WaitForUnits();
  void StopListeningToTheStick(const Handle<HeroicUnitController>& hero);
  Task Exit();
  Task ExitAnimation(Handle<Animator> animator);
  void CompleteExit();
  void WaitForButton();
  Task FinishUpIfForTheToursGuardian();
  void WaitForScrollView(const std::string& word);
  // True when it is bought already, and the step done.
  bool FinishWhenTheToursGuardianIsBought();
  void ApplyMatchActions();
  void WeakenTheOpponents();
  Task HoldThePhase();
  void FreezeScrollArea();
  void UnfreezeScrollArea();
  Task PlayClipAfterDelay();

  OnboardingEnvironment environment = OnboardingEnvironment::Match;
  bool debugBlocker = true;
  bool initialStep = false;
  bool markGroupCompleted = false;
  OnboardingGroup groupCompleted = OnboardingGroup::None;
  OnboardingEventTypes waitUntil = OnboardingEventTypes::NoWait;
  // A match step that asks for something only one phase allows comes on screen, and starts waiting, only
  // once the match is in that phase, in combat with input open and the player's hero standing; it leaves
  // the screen again while that is not so. Undefined shows it at once. In a fight, a step that waits for a
  // skill comes only while the void is in the hero's lane, and its blockers, one for each skill button in
  // order, light only the skills that are ready and have something within reach; a step that waits for a
  // jump comes only while the view is on an opponent's lane that takes one, where the jump is offered. One
  // that waits for the phase to change is done once its phase has come and gone, though its words never
  // came on in it.
  MatchPhase phase = MatchPhase::Undefined;
  // For a step of the fights that comes after another done in a fight: it waits for the next fight, so that
  // each fight teaches what one step asks and the lessons keep to the waves they were made for.
  bool comesInTheNextFight = false;
  // For a step of the fights: words that stand in for its own in a build phase that comes while it waits,
  // so that the player is still told what to do with their gold. They show only while the gold buys
  // something.
  Handle<GameObject> wordsBetweenFights;
  // For a step of a build phase whose words ask the player to spend their gold: they stand only while it
  // pays for a guardian of the loadout or for an upgrade that a price on the grid offers, and leave the
  // screen once too little is left for either.
  bool asksToSpendGold = false;
  // For a step of the fights that is done while looking at an opponent's lane: words that stand in for its
  // own while the view is on the player's own lane, so that the player is told to look across again.
  Handle<GameObject> wordsAwayFromTheirLane;
  // For a step that sends the hero across: it comes only while the hero, still at home, has at least this
  // share of its health left, for a worn hero falls to the guardians over there at once. Until the hero is
  // whole again, at the next fight, `wordsWhileTheHeroIsWorn` stand in. 0 sends it whatever its health.
  float heroHealthToCross = 0;
  Handle<GameObject> wordsWhileTheHeroIsWorn;
  // For a step of the fights that asks to send the hero across: words that stand in for its own while the
  // hero is over there, where the way across is no longer what is needed.
  Handle<GameObject> wordsWhileTheHeroIsAcross;
  // For a step of the fights that asks to send the hero across: in a fight that brings a boss down the
  // player's own lane, these words stand in for its own while the hero is at home, and keep it there.
  Handle<GameObject> wordsInABossWave;
  // For a step of the fights that asks the hero to take on the opponent's hero: once the player's hero stands
  // in an opponent's lane without an opponent's hero up beside it, there is none to take on, and the step is
  // done.
  bool asksForTheOpponentsHero = false;
  // The element id of the lobby page or window where what a lobby step asks for is done. While another page
  // or a window is in front, the step's words step aside; it goes on waiting, and its words come back when
  // the player does. Empty keeps them on screen.
  std::string pageId;
  std::string buttonToWaitOnId;
  // The element id of the purchase window, for a step on the way to buying the tour's own guardian: a press
  // of the button counts only when the window then shows that guardian, so that a purchase of another one
  // does not take the tour on to words that are no longer true. The step is done once that guardian is
  // bought, however the player came to buy it, and passes at once when it is bought already.
  std::string purchaseWindowId;
  std::vector<std::string> blockerIds;
  std::string scrollRectToFreezeId;
  Handle<OnboardingStep> nextStep;
  int goldAward = 0;
  int plasmaAward = 0;
  // Seconds; 0 leaves the timer alone.
  float buildPhaseTimerAdjustment = 0;
  // A build phase does not run out while the step waits: its countdown stays at buildPhaseTimerAdjustment.
  bool holdsPhase = false;
  // For a step of the fights: after it has been on screen in this many fights without being done, it gives
  // way to the next. 0 waits for as long as it takes.
  int fightsToWait = 0;
  // The step that comes when this one gives way, in place of nextStep, which may teach what follows from
  // doing what this one asked. Empty leads to nextStep either way.
  Handle<OnboardingStep> nextStepWhenGivenWay;
  float delayTime = 0;
  int unitCount = 0;
  // The units hold still from the step's activation. A step of a phase holds them only while its words are on
  // screen, and lets them go at the player's next press (or after a while without one), so that a fight does
  // not run on and end while the player reads: it holds them as its words come, each time they come. A step
  // that asks for the hero's sword or a skill, whose reach may not hold the void yet, holds them again once
  // it does; one that asks for a card holds them only once the void is in sight, to aim the card at, and
  // until the card is played.
  bool disableUnits = false;
  // Lets the units go at the exit: those that an earlier step holds, or this step's own.
  bool reenableUnitsOnExit = false;
  bool forcePlayerHeroTargetSeek = false;
  // A part of a unit's name; for HeroTargetAcquired, several parts split by kFragmentSeparator.
  std::string unitAssetID;
  // Sent only above 1.
  float resistanceLossMultiplier = 0;
  // These two are sent only above 0.
  float enemyStatMultiplier = 0;
  float voidStatMultiplier = 0;
  bool refreshTugOfWar = false;
  // From -1, all to team B, to 1, all to team A.
  float tugOfWarPosition = 0;
  bool goToLoginScene = false;
  std::string textLabelElementId;
  std::string newTextValue;
  std::string musicToStart;
  Sound clipToPlay;
  float audioClipDelay = 0;
  Color blockerColorWhenActive{0, 0, 0, 0};

  bool hasWaitEventTriggered = false;
  // A tap that the step waits for has begun while it waited.
  bool hasTapBegun = false;
  // Until then the gold that the step grants may not have reached the counter.
  double goldSettlesAt = 0;
  bool hasGivenWay = false;
  // The first wave whose fight a step that comesInTheNextFight may come in.
  int firstWave = 0;
  bool isHoldingTheUnits = false;
  double heldSince = 0;
  // How far the holds of the units have come since the words last came on screen.
  enum class HoldsThisShowing { None, AsTheWordsCome, InReach };
  HoldsThisShowing holdsThisShowing = HoldsThisShowing::None;
  // From activation to the end of the exit, the span in which this step owns the running flag.
  bool isRunning = false;
  bool savedHorizontal = false;
  bool savedVertical = false;
  int exitAnimationsRunning = 0;
  Handle<Button> buttonWaitedOn;
  Subscription finishAction;
  Handle<ItemScrollView> scrollViewListenedTo;
  Handle<ItemPurchasingView> purchaseWindowListenedTo;
  Handle<GameObject> page;
  Handle<NavigationHistory> history;
};

}  // namespace vorrak
