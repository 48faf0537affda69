/*
 * Turns the match model's bonus events into pop-ups of gold and plasma. The controller puts a
 * bonus in the queue of its currency and hands it to the view once that currency is free. The view
 * fills in the texts, starts the clip, marks the currency as playing and, after a fixed time,
 * clears the mark and raises PlayAnimEnded, on which the controller plays what waits next. In a
 * build phase the pop-ups may move to places of their own, or take turns in a single one, so both
 * classes ask the view afresh which case holds.
 */
#include "client_match/hud/bonuses.h"

#include "client_match/model/prototype_logic.h"
#include "core/loc.h"
#include "engine/animation/animator.h"
#include "engine/engine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "presentation/dialogs/close_on_escape.h"

namespace vorrak {
namespace {

// Where a pop-up that starts an idle queue begins, as a fraction of its clip.
constexpr float kCorrectiveStart = -0.25f;

// Puts the amount at each "*" and copies the rest: "+* gold" with 25 gives "+25 gold". A pattern
// without a "*" comes back unchanged.
std::string FillTemplate(const std::string& pattern, int amount) {
  std::string text;
  for (const char c : pattern) {
    if (c == '*') {
      text += std::to_string(amount);
    } else {
      text += c;
    }
  }
  return text;
}

}  // namespace

VORRAK_TYPE(BonusGoldPlasmaView);

void Bonus::Describe(Type<Bonus>& type) {
  type.Field("title", &Bonus::title)
      .Field("titleTerm", &Bonus::titleTerm)
      .Field("isBigBonus", &Bonus::isBigBonus);
}

void BonusGoldPlasmaView::Bonuses::Describe(Type<Bonuses>& type) {
  type.Field("WaveSurvivedGold", &Bonuses::WaveSurvivedGold)
      .Field("WaveSurvivedPlasma", &Bonuses::WaveSurvivedPlasma)
      .Field("UpgradePlasma", &Bonuses::UpgradePlasma)
      .Field("EnemyZuvodivDamaged", &Bonuses::EnemyZuvodivDamaged)
      .Field("CardKills", &Bonuses::CardKills)
      .Field("AssistantsGift", &Bonuses::AssistantsGift);
}

void BonusGoldPlasmaView::Describe(Type<BonusGoldPlasmaView>& type) {
  using Self = BonusGoldPlasmaView;
  type.Field("GoldTitle", &Self::GoldTitle)
      .Field("GoldAmount", &Self::GoldAmount)
      .Field("GoldAnimator", &Self::GoldAnimator)
      .Field("PlasmaTitle", &Self::PlasmaTitle)
      .Field("PlasmaAmount", &Self::PlasmaAmount)
      .Field("PlasmaAnimator", &Self::PlasmaAnimator)
      .Field("TransitionTiming", &Self::TransitionTiming)
      .Field("bigBonusAnimName", &Self::bigBonusAnimName)
      .Field("regularBonusTriggerName", &Self::regularBonusTriggerName)
      .Field("GoldTemplateTxt", &Self::GoldTemplateTxt)
      .Field("PlasmaTemplateTxt", &Self::PlasmaTemplateTxt)
      .Field("MatchBonuses", &Self::MatchBonuses)
      .Field("GoldBuildPhasePlace", &Self::GoldBuildPhasePlace)
      .Field("PlasmaBuildPhasePlace", &Self::PlasmaBuildPhasePlace);
}

void BonusGoldPlasmaView::Start() {
  for (Bonus* bonus : {&MatchBonuses.WaveSurvivedPlasma, &MatchBonuses.UpgradePlasma, &MatchBonuses.CardKills,
                       &MatchBonuses.AssistantsGift}) {
    if (bonus->titleTerm) bonus->title = Loc::Get(bonus->titleTerm.name);
  }
  // These two take their titles from fixed terms, whatever their authored title or term says,
  // which is why the loop above leaves them out.
  MatchBonuses.WaveSurvivedGold.title = Loc::Get("Match/end_of_wave");
  MatchBonuses.EnemyZuvodivDamaged.title = Loc::Get("Match/enemy_defeated");
  // Read before a pop-up is first moved: later, the place for the build phase could be stored as
  // the fight's. Without an animator the place stays empty.
  const auto authored = [](Animator* popup) {
    if (!popup) return Place{};
    const RectTransform& rect = RectTransform::Of(popup->Host());
    return Place{rect.anchor, rect.offset, rect.pivot};
  };
  goldFightPlace = authored(GoldAnimator.Get());
  plasmaFightPlace = authored(PlasmaAnimator.Get());
  if (const Handle<PrototypeLogic> logic = PrototypeLogic::Instance())
    logic->MatchPhaseChanged.Add(*this, &BonusGoldPlasmaView::OnMatchPhaseChanged);
}

void BonusGoldPlasmaView::OnMatchPhaseChanged(MatchPhase phase) {
  // A pop-up of the fight's last moments still plays as the build phase opens with the word on the wave,
  // which lies over it at the fight's place.
  if (isPlayingGold && GoldAnimator)
    PlaceForThePhase(*GoldAnimator, goldFightPlace, GoldBuildPhasePlace, phase);
  if (isPlayingPlasma && PlasmaAnimator)
    PlaceForThePhase(*PlasmaAnimator, plasmaFightPlace, PlasmaBuildPhasePlace, phase);
}

void BonusGoldPlasmaView::PlaceForThePhase(Animator& popup, const Place& fight,
                                           const Handle<RectTransform>& build) const {
  const Handle<PrototypeLogic> logic = PrototypeLogic::Instance();
  // Without a model the match counts as in combat, so the pop-up keeps its authored place.
  PlaceForThePhase(popup, fight, build, logic ? logic->CurrentMatchPhase() : MatchPhase::Combat);
}

void BonusGoldPlasmaView::PlaceForThePhase(Animator& popup, const Place& fight,
                                           const Handle<RectTransform>& build, MatchPhase phase) const {
  // Both are needed, the marker and the build phase; in any other phase the authored place is
  // restored, so a pop-up moved for building finds its way back.
  const bool isBuilding = build && phase == MatchPhase::Build;
  RectTransform& rect = RectTransform::Of(popup.Host());
  // The three go together: an offset means another point on the screen under another anchor or
  // pivot.
  rect.anchor = isBuilding ? build->anchor : fight.anchor;
  rect.offset = isBuilding ? build->offset : fight.offset;
  rect.pivot = isBuilding ? build->pivot : fight.pivot;
}

bool BonusGoldPlasmaView::SharesOnePlace() const {
  const Handle<PrototypeLogic> logic = PrototypeLogic::Instance();
  // With either marker missing there is no second place to share, so the currencies stay
  // independent.
  if (!GoldBuildPhasePlace || !PlasmaBuildPhasePlace || !logic ||
      logic->CurrentMatchPhase() != MatchPhase::Build)
    return false;
  // The marker is measured, not the pop-up, so the answer doesn't change when the gold itself has
  // moved to the plasma's place.
  const Rect gold = GoldBuildPhasePlace->ScreenRect();
  // Looked up on each call, so the answer can change between two bonuses as panels come, go or
  // move.
  return std::ranges::any_of(FindComponents<KeepsItsPlace>(), [&](const Handle<KeepsItsPlace>& panel) {
    const Handle<RectTransform> rect = panel->GetComponent<RectTransform>();
    return rect && !rect->ScreenRect().Intersection(gold).IsEmpty();
  });
}

const Bonus* BonusGoldPlasmaView::GetBonusByType(BonusTypes type) const {
  switch (type) {
    case BonusTypes::WaveSurvivedGold:
      return &MatchBonuses.WaveSurvivedGold;
    case BonusTypes::WaveSurvivedPlasma:
      return &MatchBonuses.WaveSurvivedPlasma;
    case BonusTypes::UpgradePlasma:
      return &MatchBonuses.UpgradePlasma;
    case BonusTypes::EnemyZuvodivDamaged:
      return &MatchBonuses.EnemyZuvodivDamaged;
    case BonusTypes::CardKills:
      return &MatchBonuses.CardKills;
    case BonusTypes::AssistantsGift:
      return &MatchBonuses.AssistantsGift;
  }
  // Reached only by a value outside the enumeration. PlayBonusAnim then shows an empty title with
  // the regular clip.
  return nullptr;
}

// Call it only while that currency is idle. Each call starts a wait of its own, and the wait of an
// earlier pop-up would clear the mark while the later one still plays.
void BonusGoldPlasmaView::PlayBonusAnim(const BonusNotification& bonus, bool correctiveBugFix) {
  const Bonus* look = GetBonusByType(bonus.bonusType);
  const std::string title = look ? look->title : std::string();
  const std::string& state = look && look->isBigBonus ? bigBonusAnimName : regularBonusTriggerName;
  if (bonus.isGold) {
    // Only the gold gives way; the plasma keeps its own place below, which is what lets the two
    // share it.
    PlaceForThePhase(*GoldAnimator, goldFightPlace,
                     SharesOnePlace() ? PlasmaBuildPhasePlace : GoldBuildPhasePlace);
    GoldTitle->SetText(title);
    GoldAmount->SetText(FillTemplate(Loc::Get(GoldTemplateTxt.name), bonus.amount));
    GoldAnimator->PlayFrom(state, correctiveBugFix ? kCorrectiveStart : 0);
    isPlayingGold = true;
  } else {
    PlaceForThePhase(*PlasmaAnimator, plasmaFightPlace, PlasmaBuildPhasePlace);
    PlasmaTitle->SetText(title);
    PlasmaAmount->SetText(FillTemplate(Loc::Get(PlasmaTemplateTxt.name), bonus.amount));
    // The plasma starts at the beginning of its clip whatever the flag says.
    PlasmaAnimator->PlayFrom(state, 0);
    isPlayingPlasma = true;
  }
  StartRoutine(PlayAndWaitForAnimEnd(bonus.isGold));
}

Task BonusGoldPlasmaView::PlayAndWaitForAnimEnd(bool isGold) {
  // The end is a matter of time, not of the clip: a clip longer than TransitionTiming can be cut
  // off by the next in the queue.
  co_await Seconds(TransitionTiming);
  (isGold ? isPlayingGold : isPlayingPlasma) = false;
  // Raised after the mark is cleared, because the controller asks IsPlayingGold and
  // IsPlayingPlasma during this call and would otherwise take the place as still in use. It may
  // start the next pop-up, and so set the mark again, before the call returns.
  PlayAnimEnded.Raise(isGold);
}

// The controller.

BonusesController::BonusesController(BonusGoldPlasmaView& view, PrototypeLogic& model) : view(view) {
  view.PlayAnimEnded.Add(*this, &BonusesController::ViewOnPlayAnimEnded);
  model.ReceivedEndOfWaveBonus.Add(*this, &BonusesController::OnReceivedEndOfWaveBonus);
  model.ReceivedCardKillsBonus.Add(
      *this, [this](int bonus) { AttemptQueueBonus({BonusTypes::CardKills, bonus, true}); });
  model.ReceievedOpposingLaneDefeatBonus.Add(
      *this, [this](int bonus) { AttemptQueueBonus({BonusTypes::EnemyZuvodivDamaged, bonus, true}); });
  model.AssistantGaveGold.Add(
      *this, [this](int gold) { AttemptQueueBonus({BonusTypes::AssistantsGift, gold, true}); });
}

void BonusesController::OnReceivedEndOfWaveBonus(PlayerEndOfWaveBonuses bonuses) {
  // The three sums of gold share one pop-up: 30, 10 and 5 show as 45. Gold is queued before
  // plasma, so in an idle shared place it plays first and the plasma waits for its end.
  AttemptQueueBonus({BonusTypes::WaveSurvivedGold,
                     bonuses.aurumWaveCleared + bonuses.guardianSurvived + bonuses.zuvodivSurvived, true});
  AttemptQueueBonus({BonusTypes::WaveSurvivedPlasma, bonuses.plasmaWaveCleared, false});
}

void BonusesController::AttemptQueueBonus(const BonusNotification& bonus) {
  // A wave can bring nothing of a currency; a pop-up for 0 would hold up the queue for its whole
  // time.
  if (bonus.amount == 0) return;
  // Where both share one place, one plays at a time, each for just its clip's length.
  const bool isShared = view.SharesOnePlace();
  const bool isTaken = isShared && (view.IsPlayingGold() || view.IsPlayingPlasma());
  if (bonus.isGold) {
    currentGoldBonuses.push_back(bonus);
    // The queue holds just what waits, not what plays, so a size of 1 means that nothing came
    // before this bonus. If the currency or the shared place is busy, the bonus stays here until
    // ViewOnPlayAnimEnded fetches it. In a shared place the gold starts without its lead.
    if (currentGoldBonuses.size() == 1 && !view.IsPlayingGold() && !isTaken) PlayGoldQueue(!isShared);
  } else {
    currentPlasmaBonuses.push_back(bonus);
    if (currentPlasmaBonuses.size() == 1 && !view.IsPlayingPlasma() && !isTaken) PlayPlasmaQueue(true);
  }
}

void BonusesController::PlayGoldQueue(bool bugFix) {
  if (currentGoldBonuses.empty()) return;
  // A copy, since pop_front destroys the element that front refers to.
  const BonusNotification next = currentGoldBonuses.front();
  currentGoldBonuses.pop_front();
  view.PlayBonusAnim(next, bugFix);
}

void BonusesController::PlayPlasmaQueue(bool bugFix) {
  // Normal at the end of a pop-up with nothing behind it: the currency falls idle, and the next
  // bonus to arrive starts the queue again.
  if (currentPlasmaBonuses.empty()) return;
  const BonusNotification next = currentPlasmaBonuses.front();
  currentPlasmaBonuses.pop_front();
  view.PlayBonusAnim(next, bugFix);
}

void BonusesController::ViewOnPlayAnimEnded(bool isGold) {
  if (view.SharesOnePlace()) {
    // The other currency's turn first, if it waits.
    const bool plasmaWaits = !currentPlasmaBonuses.empty() && !view.IsPlayingPlasma();
    const bool goldWaits = !currentGoldBonuses.empty() && !view.IsPlayingGold();
    // Two pop-ups that began in separate places can still overlap when a panel makes them share
    // one. The end of the one still playing comes through here as well and starts the next.
    if (view.IsPlayingGold() || view.IsPlayingPlasma()) return;
    // With two golds and one plasma waiting as a gold ends, the order is plasma, gold, gold: after
    // the plasma the gold waits and takes its turn, and after that gold no plasma is left, so gold
    // follows gold.
    if (isGold ? plasmaWaits : !goldWaits) {
      PlayPlasmaQueue(false);
    } else {
      PlayGoldQueue(false);
    }
    return;
  }
  // In separate places the currencies don't wait for each other: the end of a gold pop-up moves
  // only the gold queue on.
  if (isGold) {
    PlayGoldQueue(false);
  } else {
    PlayPlasmaQueue(false);
  }
}

}  // namespace vorrak
