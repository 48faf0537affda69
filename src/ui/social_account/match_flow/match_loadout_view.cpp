/*
 * Shows the loadout page for the chosen mode, leads a button to that page or to the modes, and
 * lights the pips of the tiers. On the loadout page SetGameType has to come first: it picks the
 * ModeView whose panel, ready button and transition the other methods use. A start click raises
 * that transition and then GameStarted. LoadoutRoute shares no state with the page and asks the
 * lobby for the game type itself.
 */
#include "ui/social_account/match_flow/match_loadout_view.h"

#include "core/log.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "services/lobby/lobby_matchmaking.h"
#include "ui/social_account/match_flow/player_loadout_view.h"

namespace vorrak {
namespace {

// Lights the first pips and puts out the rest: a count of 2 with five pips lights 0 and 1. A count
// of 0 or less lights none, and one above the size lights them all.
void ShowPips(const std::vector<Handle<GameObject>>& pips, int count) {
  for (int i = 0; i < std::ssize(pips); ++i) pips[i]->SetActive(i < count);
}

}  // namespace

void MatchLoadoutView::ModeView::Describe(Type<ModeView>& type) {
  type.Field("gameType", &ModeView::gameType)
      .Field("root", &ModeView::root)
      .Field("readyBtn", &ModeView::readyBtn)
      .Field("loadoutView", &ModeView::loadoutView)
      .Field("transitionToLoading", &ModeView::transitionToLoading);
}

VORRAK_TYPE(MatchLoadoutView);

void MatchLoadoutView::Describe(Type<MatchLoadoutView>& type) {
  type.Field("modeTitle", &MatchLoadoutView::modeTitle)
      .Field("modeViews", &MatchLoadoutView::modeViews)
      .Field("missingNote", &MatchLoadoutView::missingNote)
      .Method("OnShow", &MatchLoadoutView::OnShow)
      .Method("OnStartGameClick", &MatchLoadoutView::OnStartGameClick);
}

void MatchLoadoutView::OnStartGameClick() {
  // The page moves on before the event, so listeners of GameStarted can count on the transition
  // having been raised.
  TransitionToMatchLoading();
  GameStarted.Raise();
}

void MatchLoadoutView::TransitionToMatchLoading() {
  Log::Message("Transition to match loading!");
  if (modeView) modeView->transitionToLoading.Raise();
}

void MatchLoadoutView::SetGameType(MatchType gameType) {
  const auto found = std::ranges::find(modeViews, gameType, &ModeView::gameType);
  // Points into modeViews, so that list must not be resized while the pointer is in use. A type
  // without an entry gives null, and a start click then has no transition to raise.
  modeView = found == modeViews.end() ? nullptr : &*found;
  if (!modeView) return;
  // The old panel goes off before the new one comes on. When two modes share a panel, this order
  // leaves it on; the reverse would leave it hidden.
  if (loadoutView) loadoutView->Host().SetActive(false);
  loadoutView = modeView->loadoutView;
  if (loadoutView) loadoutView->Host().SetActive(true);
  readyButton = modeView->readyBtn;
}

void MatchLoadoutView::SetModeTitle(std::size_t index) {
  // An index past the end switches every title off.
  for (std::size_t i = 0; i < modeTitle.size(); ++i) modeTitle[i]->Host().SetActive(i == index);
}

void MatchLoadoutView::SetLoadout(const MatchLoadingData& loadout) {
  if (!loadoutView) return Log::Warning("Missing PlayerLoadoutView");
  // A missing hero or deck name leaves the old one up, while guardians and cards are replaced even
  // by empty lists.
  if (loadout.hero) loadoutView->SetHero(loadout.hero);
  loadoutView->SetGuardians(loadout.guardians);
  loadoutView->SetCards(loadout.cards);
  if (!loadout.deckname.empty()) loadoutView->SetDeckName(loadout.deckname);
}

void MatchLoadoutView::SetReadyButtonStatus(bool isReady) {
  if (readyButton) readyButton->SetInteractable(isReady);
}

void MatchLoadoutView::ShowMissing(const std::string& term) {
  if (!missingNote) return;
  // An empty term only hides the note, so its old text can stay.
  if (!term.empty()) missingNote->SetTerm(Term{term});
  missingNote->Host().SetActive(!term.empty());
}

VORRAK_TYPE(LoadoutRoute);

void LoadoutRoute::Describe(Type<LoadoutRoute>& type) {
  type.Field("matchmaking", &LoadoutRoute::matchmaking)
      .Field("toLoadout", &LoadoutRoute::toLoadout)
      .Field("toModes", &LoadoutRoute::toModes)
      .Field("label", &LoadoutRoute::label)
      .Field("loadoutTerm", &LoadoutRoute::loadoutTerm)
      .Field("modesTerm", &LoadoutRoute::modesTerm)
      .Method("Go", &LoadoutRoute::Go);
}

void LoadoutRoute::Start() {
  if (matchmaking) matchmaking->GameTypeChosen.Add(*this, [this](MatchType) { ShowWhereItLeads(); });
  // A type may have been chosen before this started listening, so the label is also set once from
  // the lobby's present state.
  ShowWhereItLeads();
}

void LoadoutRoute::ShowWhereItLeads() {
  if (!label) return;
  const bool chosen = matchmaking && matchmaking->MatchType() != MatchType::None;
  const Term& term = chosen ? loadoutTerm : modesTerm;
  // A term that the scene left unset keeps the label's own text.
  if (term) label->SetTerm(term);
}

void LoadoutRoute::Go() {
  // Asked again at the click, so the way taken does not depend on the label. Without a lobby, or
  // with None, it leads to the modes.
  const bool chosen = matchmaking && matchmaking->MatchType() != MatchType::None;
  (chosen ? toLoadout : toModes).Raise();
}

VORRAK_TYPE(TierEffectivenessView);

void TierEffectivenessView::Describe(Type<TierEffectivenessView>& type) {
  type.Field("bronzeImgs", &TierEffectivenessView::bronzeImgs)
      .Field("silverImgs", &TierEffectivenessView::silverImgs)
      .Field("goldImgs", &TierEffectivenessView::goldImgs)
      .Field("platinumImgs", &TierEffectivenessView::platinumImgs);
}

void TierEffectivenessView::SetEffectiveness(int bronze, int silver, int gold, int platinum) {
  // Each count is measured against its own list, so the tiers may have different numbers of pips.
  ShowPips(bronzeImgs, bronze);
  ShowPips(silverImgs, silver);
  ShowPips(goldImgs, gold);
  ShowPips(platinumImgs, platinum);
}

}  // namespace vorrak
