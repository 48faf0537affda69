/*
 * Fills the page before a match from the loadout being edited and decides whether its start button
 * works. A chosen game type sets the title and the panel. Each time the page is shown, OnViewShown
 * gathers the loadout, level, name and deck into one MatchLoadingData for the view, and
 * SetBtnStatus then enables the button or gives the reason why not. The data stores, the cloud
 * data and the account may each be absent, and their part then keeps its default.
 */
#include "ui/social_account/match_flow/match_loadout_controller.h"

#include "content/player/deck.h"
#include "content/player/loadout_selector.h"
#include "content/stores/data_stores.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "services/account/account.h"
#include "services/data/cloud_data_store.h"
#include "services/lobby/lobby_matchmaking.h"
#include "services/onboarding_progress.h"
#include "services/player/user_data.h"
#include "services/service.h"
#include "skills/cards/card_skill.h"
#include "ui/social_account/match_flow/match_loadout_view.h"
#include "ui/social_account/match_flow/player_loadout_view.h"

namespace vorrak {
namespace {

// Practice and a local match share the title of playing alone.
std::optional<std::size_t> TitleIndex(MatchType gameType) {
  // The number is an index into the view's list of titles, so the scene must list them in this
  // order.
  switch (gameType) {
    case MatchType::OneVsOne:
      return 0;
    case MatchType::Local:
    case MatchType::Practice:
      return 1;
    case MatchType::TwoVsTwo:
      return 2;
    case MatchType::ThreeVsThree:
      return 3;
    case MatchType::None:
      break;
  }
  return std::nullopt;
}

// A card that is not in the inventory, or any card while there is no cloud data, counts as level
// 0, so it can still be looked up and shown.
int OwnedLevel(std::string_view cardId) {
  const Handle<CloudDataStore>& cloud = Service::CloudData();
  if (!cloud) return 0;
  const std::shared_ptr<InventoryItem> item = cloud->FindInventoryItem(cardId);
  return item ? item->level : 0;
}

}  // namespace

VORRAK_TYPE(MatchLoadoutController);

void MatchLoadoutController::Describe(Type<MatchLoadoutController>& type) {
  type.Field("matchmaking", &MatchLoadoutController::matchmaking)
      .Field("view", &MatchLoadoutController::view);
}

void MatchLoadoutController::Awake() {
  view->GameStarted.Add(*this, &MatchLoadoutController::OnViewGameStarted);
  view->Shown.Add(*this, &MatchLoadoutController::OnViewShown);
  matchmaking->GameTypeChosen.Add(*this, &MatchLoadoutController::Matchmaking_GameTypeChosen);
  Awoken.Raise();
}

void MatchLoadoutController::Matchmaking_GameTypeChosen(MatchType gameType) {
  // A type without a title leaves the last title up, but the view is told of the type all the
  // same.
  if (const std::optional<std::size_t> title = TitleIndex(gameType)) view->SetModeTitle(*title);
  view->SetGameType(gameType);
}

void MatchLoadoutController::OnViewShown() {
  const Handle<DataStores> stores = DataStores::Instance();
  const PlayerLoadoutData loadout = LoadoutSelector::GetPlayerLoadoutData();
  MatchLoadingData shown;
  if (stores) {
    UnitDataStore& units = stores->Units();
    // Without a chosen hero the picture stays unset, and SetLoadout then leaves the hero on the
    // panel alone.
    if (!loadout.SelectedHero.empty()) shown.hero = units.GetSpriteByAssetID(loadout.SelectedHero);
    for (const std::string& guardian : loadout.Guardians())
      shown.guardians.push_back(units.GetSpriteByAssetID(guardian));
    for (const std::string& cardId : loadout.Cards()) {
      const std::shared_ptr<CardSkill> card =
          stores->Cards().GetCardByGroupIDAndLevel(cardId, OwnedLevel(cardId));
      if (card) shown.cards.push_back(card->info.SquareSprite);
    }
  }
  if (const Handle<CloudDataStore>& cloud = Service::CloudData()) {
    shown.level = cloud->User().Level();
    if (stores) shown.badge = stores->Badges().GetBadgeForLevel(shown.level);
  }
  if (const Handle<IAccount>& account = Service::Account()) shown.name = account->DisplayName();
  const std::shared_ptr<Deck>& deck = LoadoutSelector::SelectedDeck();
  // The view skips an empty deck name, so without this placeholder the name of an earlier deck
  // would stay up when none is selected.
  shown.deckname = deck ? deck->ShownName() : Localization::Get("Decks/none_selected");
  view->SetLoadout(shown);
  // Checked at every showing, since the loadout may have changed while the page was away.
  SetBtnStatus();
}

bool MatchLoadoutController::IsLoadoutComplete() {
  return !WhatIsMissing();
}

std::optional<std::string> MatchLoadoutController::WhatIsMissing() {
  // The tour is putting the squad together, and holds back what it hands over along the way.
  if (Progress::IsOnboardingRunning()) return "Lobby/finish_tour";
  // The order decides what the player is told first, as only one lack is named at a time. With no
  // hero and a half-filled deck the note speaks of the hero, and of the cards only once the hero
  // and the guardians are in place.
  if (!LoadoutSelector::SelectedHero()) return "Lobby/missing_hero";
  if (!std::ranges::all_of(LoadoutSelector::SelectedGuardians(),
                           [](const auto& slot) { return slot != nullptr; }))
    return "Lobby/missing_guardians";
  const std::shared_ptr<Deck>& deck = LoadoutSelector::SelectedDeck();
  if (!deck || !deck->IsFull()) return "Lobby/missing_cards";
  return std::nullopt;
}

void MatchLoadoutController::SetBtnStatus() {
  // A start button that stays grey says why.
  const std::optional<std::string> missing = WhatIsMissing();
  view->SetReadyButtonStatus(!missing);
  view->ShowMissing(missing.value_or(""));
}

}  // namespace vorrak
