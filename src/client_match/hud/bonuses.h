#pragma once

#include <deque>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/data/names.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/ui/geometry.h"
#include "units/match_context.h"

namespace vorrak {

class Animator;
class PrototypeLogic;
class RectTransform;
class Text;
struct PlayerEndOfWaveBonuses;

enum class BonusTypes {
  WaveSurvivedGold,
  WaveSurvivedPlasma,
  UpgradePlasma,
  EnemyZuvodivDamaged,
  CardKills,
  // Gold that the tutorial's assistant gives for what a lesson asks.
  AssistantsGift,
};

struct BonusNotification {
  BonusTypes bonusType{};
  int amount = 0;
  // Else plasma.
  bool isGold = true;
};

// The look of one kind of bonus.
struct Bonus {
  static void Describe(Type<Bonus>& type);

  std::string title;
  // Replaces the title in the player's language, where given.
  Term titleTerm;
  bool isBigBonus = false;
};

// The pop-ups of gold and of plasma that a bonus brings. One of each currency may play at once. In a build
// phase each may take a place of its own, off the grid that the player builds on.
class BonusGoldPlasmaView : public Component {
 public:
  struct Bonuses {
    static void Describe(Type<Bonuses>& type);

    Bonus WaveSurvivedGold;
    Bonus WaveSurvivedPlasma;
    Bonus UpgradePlasma;
    Bonus EnemyZuvodivDamaged;
    Bonus CardKills;
    Bonus AssistantsGift;
  };

  static void Describe(Type<BonusGoldPlasmaView>& type);

  bool IsPlayingGold() const { return isPlayingGold; }
  bool IsPlayingPlasma() const { return isPlayingPlasma; }
  // Whether, in a build phase, a panel that keeps its place stands where the gold would: the gold then takes
  // the plasma's place, and the two take turns there.
  bool SharesOnePlace() const;
  // A gold pop-up that starts an idle queue starts a little before its clip, with `correctiveBugFix`.
  void PlayBonusAnim(const BonusNotification& bonus, bool correctiveBugFix);
  const Bonus* GetBonusByType(BonusTypes type) const;

  // With whether it was the gold one.
  Event<bool> PlayAnimEnded;

 private:
  // Where a pop-up stands, as authored.
  struct Place {
    std::optional<RectAnchor> anchor;
    Vec2 offset{0};
    std::optional<Vec2> pivot;
  };

  void Start() override;
  Task PlayAndWaitForAnimEnd(bool isGold);
  // Puts the pop-up of that animator in its place for the phase of the match, or for that phase.
  void PlaceForThePhase(Animator& popup, const Place& fight, const Handle<RectTransform>& build) const;
  void PlaceForThePhase(Animator& popup, const Place& fight, const Handle<RectTransform>& build,
                        MatchPhase phase) const;
  void OnMatchPhaseChanged(MatchPhase phase);

  Handle<Text> GoldTitle;
  Handle<Text> GoldAmount;
  Handle<Animator> GoldAnimator;
  Handle<Text> PlasmaTitle;
  Handle<Text> PlasmaAmount;
  Handle<Animator> PlasmaAnimator;
  // How long a pop-up counts as playing.
  float TransitionTiming = 2;
  std::string bigBonusAnimName = "BonusCurrency1";
  std::string regularBonusTriggerName = "BonusCurrency2";
  // The amounts in the player's language; "*" stands for the number.
  Term GoldTemplateTxt{"Match/gold_amount"};
  Term PlasmaTemplateTxt{"Match/plasma_amount"};
  Bonuses MatchBonuses;
  // Empty objects that mark each pop-up's place in a build phase; without one it keeps its own.
  Handle<RectTransform> GoldBuildPhasePlace;
  Handle<RectTransform> PlasmaBuildPhasePlace;
  Place goldFightPlace;
  Place plasmaFightPlace;
  bool isPlayingGold = false;
  bool isPlayingPlasma = false;
};

// Queues the model's bonuses for their pop-ups, one currency at a time each.
class BonusesController : public Object {
 public:
  BonusesController(BonusGoldPlasmaView& view, PrototypeLogic& model);

  void AttemptQueueBonus(const BonusNotification& bonus);

 private:
  void OnReceivedEndOfWaveBonus(PlayerEndOfWaveBonuses bonuses);
  void PlayGoldQueue(bool bugFix);
  void PlayPlasmaQueue(bool bugFix);
  void ViewOnPlayAnimEnded(bool isGold);

  BonusGoldPlasmaView& view;
  std::deque<BonusNotification> currentGoldBonuses;
  std::deque<BonusNotification> currentPlasmaBonuses;
};

}  // namespace vorrak
