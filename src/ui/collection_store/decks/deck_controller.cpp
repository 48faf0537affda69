/*
 * Runs the deck page: it shows the selected deck, cuts the card collection into filtered pages,
 * and handles adding, removing, dragging and upgrading cards. Widgets report through events bound
 * in the constructor, and the handlers change the deck and then refresh what depends on it. The
 * selected deck lives in the loadout and is read anew by each handler, while the pages, the
 * current page and its buttons are kept here. A new list goes through Ordered, MakePages, ShowPage
 * and SetUpButtons in that order. View models are built afresh from the item factory and the card
 * store.
 */
#include "ui/collection_store/decks/deck_controller.h"

#include <algorithm>
#include <charconv>

#include <fmt/format.h>

#include "content/cards/card_meta_data.h"
#include "content/player/deck.h"
#include "content/player/decks.h"
#include "content/player/loadout_selector.h"
#include "content/player/player_profile.h"
#include "content/stores/card_skill_data_store.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/text.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "presentation/dialogs/dialog_window.h"
#include "services/analytics/analytics.h"
#include "services/data/cloud_data_store.h"
#include "services/player/wallet.h"
#include "services/service.h"
#include "skills/cards/card_group.h"
#include "skills/cards/card_skill.h"
#include "skills/cards/deck_system_utility.h"
#include "ui/collection_store/cards/filter_view.h"
#include "ui/collection_store/decks/card_leveling.h"
#include "ui/collection_store/decks/deck_views.h"
#include "ui/collection_store/items/item_factory.h"
#include "ui/collection_store/items/item_markers.h"
#include "ui/collection_store/items/item_scroll_view.h"
#include "ui/kit/attribute_utility.h"
#include "ui/kit/page_controller_view.h"
#include "units/unit_data.h"

namespace vorrak {

namespace {

// Indexed by the filter's index, which Filter also compares with a card type's number, so the
// order must follow CardType. Index 5, after these five, means all cards.
constexpr std::string_view kTypeTerms[] = {"Stats&Types/Buff", "Stats&Types/Heal", "Stats&Types/Damage",
                                           "Stats&Types/Debuff", "Stats&Types/Control"};

// The decks of the logged-in player, which the loadout's selected deck is one of.
Decks* PlayerDecks() {
  // Null without a profile, so callers test the result.
  Handle<IPlayerProfile> profile = InstanceOf<IPlayerProfile>();
  return profile ? &profile->GetDecks() : nullptr;
}

const std::shared_ptr<Deck>& Selected() {
  // May be null, and each caller tests it before use.
  return LoadoutSelector::SelectedDeck();
}

}  // namespace

DeckController::DeckController(ItemFactory& factory, Widgets widgets)
    : factory(factory), widgets(std::move(widgets)), cardStore(CardSkillDataStore::Instance()) {
  // The parameter was moved from in the initialiser list and hides the member of the same name, so
  // the body must read the member.
  const Widgets& w = this->widgets;
  if (w.filter) w.filter->OnFilterButtonClicked.Add(*this, &DeckController::Filter);
  if (w.pageControllerView) {
    w.pageControllerView->PreviousPageClicked.Add(*this, &DeckController::PreviousPage);
    w.pageControllerView->NextPageClicked.Add(*this, &DeckController::NextPage);
  }
  if (w.deckCardsView) w.deckCardsView->CardClicked.Add(*this, &DeckController::RemoveCard);
  if (w.deckNameView) {
    w.deckNameView->ViewRequested.Add(*this, &DeckController::Open);
    w.deckNameView->NameChanged.Add(*this, &DeckController::Rename);
    w.deckNameView->CancelButtonPressed.Add(*this, &DeckController::CloseStrips);
  }
  if (w.levelerCallbacks) {
    w.levelerCallbacks->OnLeveled.Add(*this, &DeckController::Leveled);
    w.levelerCallbacks->OnError.Add(*this, &DeckController::LevelingFailed);
  }
  if (w.cardDetailsView) {
    w.cardDetailsView->OnAddToDeckClicked.Add(*this, &DeckController::AddCard);
    w.cardDetailsView->UpgradeCardClicked.Add(*this, &DeckController::UpgradeCard);
  }
  ListenForDrags();
  // Comes last, because it fills the widgets and needs the members set above.
  Open();
}

void DeckController::ListenForDrags() {
  if (!widgets.cardsScrollView) return;
  const Handle<EventTrigger> drags = widgets.cardsScrollView->Host().GetComponent<EventTrigger>();
  // Dragging needs an EventTrigger beside the scroll view; without one the strips and the details
  // panel still add cards.
  if (!drags) return;
  drags->onDrag.Add(*this, &DeckController::DragCard);
  drags->onDragEnd.Add(*this, &DeckController::DropCard);
}

// The card under the finger follows it, above everything else on screen, until it is let go.
void DeckController::DragCard(const PointerEvent& event) {
  // The first drag event picks the card and later ones only move it. The press position is tested
  // rather than the current one, since the finger may have left the card by the time a drag is
  // reported.
  if (!dragged) {
    for (const Handle<ItemButtonView>& button : cards) {
      if (button && RectTransform::Of(button->Host()).ContainsScreenPoint(event.pressPosition)) {
        dragged = button;
        break;
      }
    }
    if (!dragged) return;
    CloseStrips();
    GameObject& card = dragged->Host();
    // Parent and place are noted before the card moves to the root, as DropCard needs both to put
    // it back. The layout is told to ignore the card so that it can follow the finger.
    draggedFrom = card.Parent();
    draggedPlace = card.SiblingIndex();
    RectTransform::Of(card).ignoreLayout = true;
    card.SetParent(card.Root());
  }
  RectTransform::Of(dragged->Host()).SetScreenPosition(event.position);
}

void DeckController::DropCard(const PointerEvent& event) {
  // Cleared at once, so that the next drag picks a card anew. A drag that began on no card ends
  // here.
  const Handle<ItemButtonView> card = std::exchange(dragged, Handle<ItemButtonView>());
  if (!card) return;
  if (draggedFrom) {
    // The parent comes first, because the place counts among that parent's children.
    card->Host().SetParent(draggedFrom);
    card->Host().SetSiblingIndex(draggedPlace);
  }
  RectTransform::Of(card->Host()).ignoreLayout = false;
  const bool isOverTheDeck =
      widgets.deckCardsView &&
      RectTransform::Of(widgets.deckCardsView->Host()).ContainsScreenPoint(event.position);
  const std::string id = card->ItemID();
  // The card is back in the list whether or not it is added. AddCard itself turns away duplicates
  // and a full deck.
  if (isOverTheDeck && Owns(id)) AddCard(id);
}

// Serves the start, a request from the name view and the filter's last step. SetCurrent raises no
// event, so Filter can call this without being called again.
void DeckController::Open() {
  ShowDeck(Selected());
  if (widgets.filter) {
    widgets.filter->SetCurrent(FilterView::kAllCards);
    widgets.filter->SetText(Localization::Get("General/all"));
  }
  MakePages(Ordered(factory ? factory->GetScrollItems(ItemType::Card).value_or(std::vector<ScrollItem>{})
                            : std::vector<ScrollItem>{}));
}

void DeckController::ShowDeck(const std::shared_ptr<Deck>& deck) {
  if (!deck) return;
  // The selection changes first, since GetCardModel, ShowMissingCards and MarkInDeck below read
  // the selected deck and not the parameter.
  LoadoutSelector::SetDeck(deck, true);
  if (widgets.deckNameView) widgets.deckNameView->SetName(deck->ShownName());
  std::vector<std::optional<CardViewModel>> models;
  // An empty slot has no id and gets no model, but keeps its place: slots a, empty, b become a
  // pointer, null, a pointer.
  for (const std::string& id : deck->CardIds()) models.push_back(GetCardModel(id));
  if (widgets.deckCardsView && !models.empty()) {
    std::vector<const CardViewModel*> shown;
    // The pointers lead into `models`, which therefore must be complete before this loop and must
    // outlive SetCards.
    for (const auto& model : models) shown.push_back(model ? &*model : nullptr);
    widgets.deckCardsView->SetCards(shown);
  }
  if (widgets.deckNameView) widgets.deckNameView->SetReturnToLoadoutStatus(deck->IsFull());
  ShowMissingCards();
  MarkInDeck();
}

void DeckController::ShowMissingCards() {
  const std::shared_ptr<Deck>& deck = Selected();
  if (!deck || !widgets.deckNameView) return;
  const std::vector<std::string>& slots = deck->CardIds();
  // A deck of eight slots with two free ones reports 2 and 8.
  widgets.deckNameView->SetMissingCards(static_cast<int>(std::ranges::count(slots, std::string())),
                                        static_cast<int>(slots.size()));
}

void DeckController::Filter(int index) {
  if (index == FilterView::kAllCards) {
    Open();
    return;
  }
  if (widgets.filter) {
    // An index outside the table clears the label.
    widgets.filter->SetText(
        index >= 0 && index < std::ssize(kTypeTerms) ? Localization::Get(kTypeTerms[index]) : std::string());
  }
  std::vector<ScrollItem> filtered;
  for (ScrollItem& item : factory
                              ? factory->GetScrollItems(ItemType::Card).value_or(std::vector<ScrollItem>{})
                              : std::vector<ScrollItem>{}) {
    const std::shared_ptr<CardGroup> group = cardStore ? cardStore->GetCardGroup(item.id) : nullptr;
    // A card whose group is not found fits no type and is left out. The list is a temporary of
    // this loop, so its items can be moved.
    if (group && static_cast<int>(group->cardType) == index) filtered.push_back(std::move(item));
  }
  MakePages(Ordered(std::move(filtered)));
}

std::vector<ScrollItem> DeckController::Ordered(std::vector<ScrollItem> items) const {
  // Puts owned and free cards before the rest and keeps the order within both parts: owned a,
  // locked b, owned c becomes a, c, b. The factory is not tested here; without one the callers
  // pass an empty list, and the predicate never runs.
  std::ranges::stable_partition(items, [this](const ScrollItem& item) {
    const Availability availability = factory->GetAvailability(ItemType::Card, item.id);
    return availability.isOwned || availability.isFree;
  });
  return items;
}

void DeckController::MakePages(const std::vector<ScrollItem>& list) {
  // The window may have changed its shape since the page was last cut, so the rows that fit are counted anew.
  if (widgets.itemsPerAspectRatio) {
    // The table answers 0 for a shape it lacks, and a page size of 0 would keep the loop below
    // from ever advancing.
    itemsToDisplay = std::max(1, widgets.itemsPerAspectRatio->GetItemCountForCurrentRatio());
  }
  // A screen wider than the table's rows of six fills whole rows of as many cards as fit.
  const int columns = CollectionColumns();
  // Rounds up to whole rows: 10 cards in 6 columns make 12, and 12 cards in 8 columns make 16.
  itemsToDisplay = (itemsToDisplay + columns - 1) / columns * columns;
  pages.clear();
  // Thirty cards at 12 a page give pages of 12, 12 and 6. An empty list gives no pages at all.
  for (std::size_t at = 0; at < list.size(); at += itemsToDisplay) {
    const auto end = list.begin() + std::min(list.size(), at + itemsToDisplay);
    pages.emplace_back(list.begin() + at, end);
  }
  RebuildDeckList();
  // Pages count from 1. An empty list still reads as page 1 of 1, hence the lower bound on the
  // count shown.
  currentPage = 1;
  if (PageControllerView* control = widgets.pageControllerView.Get()) {
    control->SetPageInfo(1, std::max(1, PageCount()));
    control->SetPrevBtnState(false);
    control->SetNextBtnState(PageCount() > 1);
  }
  ShowPage();
}

int DeckController::CollectionColumns() const {
  const Handle<GameObject> container =
      widgets.cardsScrollView ? widgets.cardsScrollView->Container() : Handle<GameObject>();
  const Handle<GridLayout> grid = container ? container->GetComponent<GridLayout>() : Handle<GridLayout>();
  // One column leaves the page size in MakePages as it is. The result is never below 1, because
  // MakePages divides by it.
  if (!grid) return 1;
  return std::max(1, grid->ColumnCount(itemsToDisplay, RectTransform::Of(*container).ActualSize().x));
}

void DeckController::ShowPage() {
  cards.clear();
  if (!widgets.cardsScrollView) return;
  if (pages.empty()) {
    // A filter that matches nothing must still clear the buttons of the page shown before.
    widgets.cardsScrollView->DeleteButtons();
    return;
  }
  // Turns the page number, which starts at 1, into an index. If no buttons come back, `cards`
  // stays empty and the loops over it do nothing.
  cards = widgets.cardsScrollView->GenerateButtons(pages[currentPage - 1])
              .value_or(std::vector<Handle<ItemButtonView>>{});
  SetUpButtons();
}

void DeckController::PreviousPage() {
  CloseStrips();
  // On the first page only the strips close. After a step back there is a next page, so that
  // button comes on.
  if (currentPage > 1) {
    --currentPage;
    if (widgets.pageControllerView) widgets.pageControllerView->SetPageInfo(currentPage, PageCount());
    ShowPage();
    if (widgets.pageControllerView) widgets.pageControllerView->SetNextBtnState(true);
  }
  // Also reached after the step from page 2 to page 1, where the button has to go off.
  if (currentPage == 1 && widgets.pageControllerView) widgets.pageControllerView->SetPrevBtnState(false);
}

void DeckController::NextPage() {
  CloseStrips();
  if (currentPage < PageCount()) {
    ++currentPage;
    if (widgets.pageControllerView) widgets.pageControllerView->SetPageInfo(currentPage, PageCount());
    ShowPage();
    if (widgets.pageControllerView) widgets.pageControllerView->SetPrevBtnState(true);
  }
  // Not an equality test, because an empty list has 0 pages while the current page is 1.
  if (currentPage >= PageCount() && widgets.pageControllerView)
    widgets.pageControllerView->SetNextBtnState(false);
}

void DeckController::SetUpButtons() {
  for (const Handle<ItemButtonView>& button : cards) {
    if (!button) continue;
    const std::string id = button->ItemID();
    // Named after its card, so that each can be told apart.
    button->Host().SetName(id);
    if (Handle<ItemAvailabilityView> availability =
            button->Host().GetComponentInChildren<ItemAvailabilityView>()) {
      // The factory is used untested: buttons exist only for pages made from its items.
      availability->Set(factory->GetAvailability(ItemType::Card, id));
    }
    if (Handle<CardView> tile = button->Host().GetComponentInChildren<CardView>(Inactive::Include)) {
      if (std::optional<CardViewModel> model = GetCardModel(id)) {
        const std::shared_ptr<CardSkill> card =
            cardStore ? cardStore->GetCardByGroupIDAndLevel(id, model->level) : nullptr;
        // Replaces the cost from GetCardModel, which prefers the metadata, with that of the card
        // at the player's level, or 0 if that card is not found.
        model->plasmaCost = card ? card->Configuration.PlasmaCharges : 0;
        tile->Set(*model);
      }
    }
    Handle<CardButtons> strip = button->Host().GetComponentInChildren<CardButtons>(Inactive::Include);
    if (strip) {
      // The id is captured by value because it belongs to this pass of the loop. The strip's
      // handle is tested again when the click comes.
      strip->CardInfoClicked.Add(*this, [this, strip, id] {
        if (strip) strip->Hide();
        OpenDetails(id);
      });
      strip->AddToDeckClicked.Add(*this, [this, strip, id] {
        if (strip) strip->Hide();
        AddCard(id);
      });
    }
    button->ItemSelected.Add(*this, [this, strip, id](const std::string&) {
      // Closes the strips of the whole page first, so that at most the tapped one ends up open. A
      // tile without a strip just closes the others.
      CloseStrips();
      if (!strip) return;
      strip->SetAddToDeckStatus(Owns(id) && CanAdd(id));
      // The deck's status line says why the + is grey, unless the card is in the deck already.
      if (const std::string_view refusal = AddRefusal(id); !refusal.empty() && widgets.deckNameView) {
        widgets.deckNameView->SayWhyNotAdded(refusal);
      } else {
        // Puts the count of missing cards back after an earlier tap may have shown a refusal.
        ShowMissingCards();
      }
      strip->Show();
    });
  }
  MarkInDeck();
}

bool DeckController::Owns(const std::string& id) const {
  Handle<CloudDataStore> cache = Service::CloudData();
  // Owned means that the cached inventory has an item for the card. Without the cache nothing
  // counts as owned.
  return cache && cache->FindInventoryItem(id) != nullptr;
}

bool DeckController::CanAdd(const std::string& id) const {
  const std::shared_ptr<Deck>& deck = Selected();
  // True with no deck selected, in which case AddCard does nothing.
  return !deck || (!deck->Contains(id) && !deck->IsFull());
}

bool DeckController::IsKeptOutForRoom(const std::string& id) const {
  const std::shared_ptr<Deck>& deck = Selected();
  return deck && deck->IsFull() && !deck->Contains(id) && Owns(id);
}

std::string_view DeckController::AddRefusal(const std::string& id) const {
  // Ownership is checked first, so a card that is not owned gets that reason even when the deck is
  // full. An empty answer means there is nothing to explain, which includes a card already in the
  // deck.
  if (!Owns(id)) return kNotOwnedRefusalTerm;
  return IsKeptOutForRoom(id) ? kDeckFullTerm : std::string_view();
}

void DeckController::CloseStrips() {
  for (const Handle<ItemButtonView>& button : cards) {
    if (!button) continue;
    // Inactive strips are searched too, so that a strip under a hidden object is also closed.
    if (Handle<CardButtons> strip = button->Host().GetComponentInChildren<CardButtons>(Inactive::Include))
      strip->Hide();
  }
}

void DeckController::MarkInDeck() {
  const std::shared_ptr<Deck>& deck = Selected();
  for (const Handle<ItemButtonView>& button : cards) {
    if (!button) continue;
    if (Handle<CardView> tile = button->Host().GetComponentInChildren<CardView>(Inactive::Include)) {
      // Touches only the current page's tiles; other pages get their glow when SetUpButtons builds
      // them. With no deck the glow goes off.
      tile->SetIsInDeck(deck && deck->Contains(button->ItemID()));
    }
  }
}

void DeckController::RebuildDeckList() {
  Decks* decks = PlayerDecks();
  if (!decks || decks->Length() == 0 || !widgets.deckScrollView) return;
  const auto buttons = widgets.deckScrollView->GenerateButtons(decks->GetScrollItems());
  if (!buttons) return;
  for (const Handle<ItemButtonView>& button : *buttons) {
    if (!button) continue;
    Handle<DeckButtonView> deckButton =
        button->Host().GetComponentInChildren<DeckButtonView>(Inactive::Include);
    if (!deckButton) continue;
    const std::string id = button->ItemID();
    const std::shared_ptr<Deck> deck = decks->GetDeckById(id);
    deckButton->Set(id, deck ? deck->ShownName() : "", -1);
    deckButton->DeckButtonPressed.Add(*this, [this](const std::string& pressed) {
      // The deck is looked up again at the press instead of being captured, so a list that has
      // changed since is respected. ShowDeck ignores an id that no longer leads to a deck.
      if (Decks* all = PlayerDecks()) ShowDeck(all->GetDeckById(pressed));
    });
  }
}

void DeckController::AddCard(const std::string& id) {
  const std::shared_ptr<Deck>& deck = Selected();
  // These tests cover the strip, the details panel and the drop alike. Ownership is the caller's
  // to check: DropCard tests it, and the buttons are enabled by it.
  if (!deck || deck->Contains(id) || deck->IsFull()) return;
  // Read before the card goes in, because the slot is no longer empty afterwards; the view then
  // fills the same slot.
  const int position = deck->GetEmptyPosition();
  deck->AddCard(id, position);
  if (widgets.deckCardsView) {
    // Built after the card was added, so that the model already says it is in the deck.
    if (std::optional<CardViewModel> model = GetCardModel(id))
      widgets.deckCardsView->SetCard(position, *model);
  }
  if (widgets.cardDetailsView && widgets.cardDetailsView->Host().IsActive()) {
    widgets.cardDetailsView->Host().SetActive(false);
  }
  // A deck is saved once its last slot fills, not at each card. The callback in SaveDecks then
  // turns on the return to the loadout.
  if (deck->IsFull()) SaveDecks(kSaveAttempts);
  ShowMissingCards();
  MarkInDeck();
}

void DeckController::RemoveCard(const std::string& id, int position) {
  CloseStrips();
  const std::shared_ptr<Deck>& deck = Selected();
  if (!deck || !deck->Contains(id)) return;
  deck->RemoveCard(id);
  // The deck removes by id and the view by slot, so both must name the same card.
  if (widgets.deckCardsView) widgets.deckCardsView->Remove(position);
  // One free slot makes the deck incomplete, so the way back to the loadout closes at once,
  // without a save.
  if (widgets.deckNameView) widgets.deckNameView->SetReturnToLoadoutStatus(false);
  ShowMissingCards();
  if (widgets.cardDetailsView && widgets.cardDetailsView->Host().IsActive()) {
    const std::string shown = widgets.cardDetailsView->ID();
    // An open details panel may show another card that was refused for lack of room and now fits,
    // so its button is worked out again.
    widgets.cardDetailsView->SetAddToDeckButtonStatus(Owns(shown) && CanAdd(shown), AddRefusal(shown));
  }
  MarkInDeck();
}

// Leaving the field as it shows keeps the name of a deck that the player never named, which follows the
// language.
void DeckController::Rename(const std::string& newName) {
  const std::shared_ptr<Deck>& deck = Selected();
  if (!deck || newName == deck->ShownName()) return;
  deck->SetName(newName);
  // Reads the name back from the deck, so the label shows what the deck will show from now on.
  if (widgets.deckNameView) widgets.deckNameView->SetName(deck->ShownName());
  SaveDecks(kSaveAttempts);
  // The deck list carries the names too and does not follow a rename by itself.
  RebuildDeckList();
}

void DeckController::SaveDecks(int attemptsLeft) {
  Decks* decks = PlayerDecks();
  if (!decks) return;
  decks->SaveDecks({*this, [this, attemptsLeft](bool succeeded) {
                      LogInfo("Decks Saved Succesfully: {}", succeeded);
                      if (!succeeded) {
                        if (attemptsLeft > 1) {
                          // A failure tries again at once with one attempt fewer: starting from 3,
                          // the calls run with 3, 2 and 1, and the third failure opens the dialog.
                          SaveDecks(attemptsLeft - 1);
                        } else if (Handle<DialogWindow> dialog =
                                       FindComponent<DialogWindow>(Inactive::Include)) {
                          // The decks stay as they are on screen, and the next change saves them all.
                          dialog->ShowMessage("Decks/save_failed");
                        }
                        return;
                      }
                      // Read again here, because the player may have selected another deck while
                      // the save was under way.
                      const std::shared_ptr<Deck>& deck = Selected();
                      if (deck && deck->IsFull() && widgets.deckNameView) {
                        widgets.deckNameView->SetReturnToLoadoutStatus(true);
                      }
                    }});
}

void DeckController::OpenDetails(const std::string& id) {
  const std::optional<CardViewModel> card = GetCardModel(id);
  const std::optional<CardDetailsViewModel> details = GetDetailsModel(id, card);
  // A card without a model has no details either, so the panel stays as it was. Otherwise it is
  // filled before it is made active.
  if (!widgets.cardDetailsView || !details) return;
  widgets.cardDetailsView->Set(*details, card ? &*card : nullptr);
  widgets.cardDetailsView->SetAddToDeckButtonStatus(Owns(id) && CanAdd(id), AddRefusal(id));
  widgets.cardDetailsView->Host().SetActive(true);
}

std::optional<CardViewModel> DeckController::GetCardModel(const std::string& id) const {
  // The empty id is that of a free deck slot, so ShowDeck can pass its slots here unchecked.
  if (id.empty() || !factory || !cardStore) return std::nullopt;
  const std::optional<ItemDeets> deets = factory->GetDeets(ItemType::Card, id, false);
  if (!deets) return std::nullopt;
  CardViewModel model;
  model.id = id;
  model.level = deets->level;
  model.ownedCards = deets->itemCount;
  model.rarity = cardStore->GetRarityByCardGroupID(id);
  const CardMetaData* metadata = cardStore->GetCardMetaDataByGroupId(id);
  // Levels count from 0 and the bar fills towards the next one, so a card at level 2 asks for the
  // copies that level 3 needs.
  model.requiredCards = DeckSystemUtility::GetRequiredCardsForLevel(model.rarity, model.level + 1);
  const std::shared_ptr<CardSkill> card = cardStore->GetCardByGroupIDAndLevel(id, model.level);
  if (const std::shared_ptr<CardSkill> first = cardStore->GetCardByGroupIDAndLevel(id, 0)) {
    // The portrait comes from the first level's card, whatever level the player has.
    model.image = cardStore->GetCardPortrait(first->id);
  }
  // The metadata's cost goes first, then that of the card at this level, then 0.
  model.plasmaCost = metadata ? metadata->plasma : card ? card->Configuration.PlasmaCharges : 0;
  if (card) model.typeImage = card->Configuration.mainRoleSprite;
  // The last level has to be excluded separately: its required count is -1, which any number of
  // copies would satisfy.
  model.upgradeAvailable =
      model.ownedCards >= model.requiredCards && !DeckSystemUtility::IsMaxLevel(model.rarity, model.level);
  const std::shared_ptr<Deck>& deck = Selected();
  model.isInDeck = deck && deck->Contains(id);
  return model;
}

std::optional<CardDetailsViewModel> DeckController::GetDetailsModel(
    const std::string& id, const std::optional<CardViewModel>& given) const {
  // A model that the caller already has saves building it twice.
  const std::optional<CardViewModel> card = given ? given : GetCardModel(id);
  if (!factory || !cardStore || !card) return std::nullopt;
  const std::optional<ItemDeets> deets = factory->GetDeets(ItemType::Card, id, false);
  if (!deets) return std::nullopt;
  const int level = deets->level;
  const CardRarity rarity = cardStore->GetRarityByCardGroupID(id);
  const CardMetaData* metadata = cardStore->GetCardMetaDataByGroupId(id);
  const bool isLastLevel = DeckSystemUtility::IsMaxLevel(rarity, level);
  // The price of reaching the next level. Leveled asks for the same price after the level has gone
  // up.
  const int price = DeckSystemUtility::GetUpgradePriceForRarity(deets->rarity, level + 1);

  CardDetailsViewModel details;
  details.id = id;
  details.cardAmmount = card->ownedCards;
  details.nxtLevelCardsRequired = card->requiredCards;
  // Metadata that lacks a text leaves the card's own.
  details.description =
      metadata && !metadata->description.empty() ? metadata->description : deets->description;
  details.name = metadata && !metadata->displayName.empty() ? metadata->displayName : deets->name;
  // The name is sought in the metadata, the item, the localized texts and at last the id, so it is
  // not left blank. A description may end up empty.
  if (details.name.empty()) details.name = Localization::Find("CardInfo/" + id + "_name").value_or(id);
  if (details.description.empty()) {
    details.description = Localization::Find("CardInfo/" + id + "_description").value_or("");
  }
  details.rarityType = rarity;
  details.rarity = EnumName(rarity);
  details.level = level;
  details.cardAttributes = Attributes(id, level, isLastLevel);
  const std::shared_ptr<CardGroup> group = cardStore->GetCardGroup(id);
  details.type = group ? EnumName(group->cardType) : "";
  details.upgradePrice = price;
  details.upgradeAvailable = card->ownedCards >= card->requiredCards && !isLastLevel;
  Handle<Wallet> wallet = Service::Wallet();
  // As the lobby checks it: exactly the price is enough.
  details.hasEnoughCurrency = wallet && price <= wallet->StandardAmount();
  return details;
}

std::vector<CardAttributeModel> DeckController::Attributes(const std::string& id, int level,
                                                           bool isLastLevel) const {
  std::vector<CardAttributeModel> rows;
  const CardMetaData* metadata = cardStore ? cardStore->GetCardMetaDataByGroupId(id) : nullptr;
  if (!metadata) return rows;
  // Values past the end of a short list read as empty.
  auto valueAt = [](const CardSkillAttribute& attribute, int index) {
    return index >= 0 && index < std::ssize(attribute.values) ? Normalise(attribute.values[index])
                                                              : std::string();
  };
  for (const CardSkillAttribute& attribute : metadata->attributes) {
    if (attribute.attributeType == AttributeType::Nothing) continue;
    CardAttributeModel row;
    // Values are indexed by level from 0. With 10, 12, 12 a card at level 0 shows 10 and then 12,
    // while at level 1 both are 12 and the next value is hidden.
    row.stat = valueAt(attribute, level);
    row.nextLevelStat = isLastLevel ? "0" : valueAt(attribute, level + 1);
    row.doNotShowNextLevelStat = isLastLevel || row.stat == row.nextLevelStat;
    row.statName = attribute.displayName;
    // An attribute type without settings keeps the row's default colour and icon.
    if (const AttributeSettings* settings = AttributeUtility::GetSettings(attribute.attributeType)) {
      row.textColor = settings->textcolor;
      row.attributeIcon = settings->icon;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string DeckController::Normalise(const std::string& value) {
  // A p stands for the percent sign: "15p" becomes "15%". Such values skip the number formatting
  // below.
  if (value.find('p') != std::string::npos) {
    std::string percent = value;
    std::ranges::replace(percent, 'p', '%');
    return percent;
  }
  double number = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The whole text must be a number, so "0.5s" stays as it is. Numbers below 1 get two decimals,
  // "0.5" becoming "0.50", while "3" is returned unchanged.
  if (error == std::errc() && end == value.data() + value.size() && number < 1)
    return fmt::format("{:.2f}", number);
  return value;
}

void DeckController::UpgradeCard(const std::string& cardId) {
  if (widgets.levelerCallbacks) widgets.levelerCallbacks->LevelUp(cardId);
  // Stays up until Leveled or LevelingFailed takes it down.
  if (widgets.loadingScreen) widgets.loadingScreen->SetActive(true);
}

void DeckController::Leveled(const std::string& cardId) {
  LogInfo("Leveled");
  if (widgets.loadingScreen) widgets.loadingScreen->SetActive(false);
  // CardLevelerCallbacks updates the cache before it raises the event, so the models are rebuilt
  // here instead of reusing those from before the upgrade.
  const std::optional<CardViewModel> card = GetCardModel(cardId);
  const std::optional<CardDetailsViewModel> details = GetDetailsModel(cardId, card);
  if (card) {
    if (widgets.cardsScrollView) {
      // The card may be on another page or outside the deck, so the tile and the slot are each
      // refreshed only if found.
      if (Handle<ItemButtonView> button = widgets.cardsScrollView->GetButtonById(cardId)) {
        if (Handle<CardView> tile = button->Host().GetComponentInChildren<CardView>(Inactive::Include)) {
          tile->Set(*card);
        }
      }
    }
    if (widgets.deckCardsView) {
      if (Handle<CardView> slot = widgets.deckCardsView->GetCardView(cardId)) slot->Set(*card);
    }
  }
  if (widgets.cardDetailsView && details) {
    widgets.cardDetailsView->Reset();
    widgets.cardDetailsView->Set(*details, card ? &*card : nullptr);
    widgets.cardDetailsView->SetAddToDeckButtonStatus(CanAdd(cardId));
    widgets.cardDetailsView->Host().SetActive(true);
  }
  const CardRarity rarity = cardStore ? cardStore->GetRarityByCardGroupID(cardId) : CardRarity::Uncommon;
  const int level = card ? card->level : 0;
  if (Handle<Wallet> wallet = Service::Wallet()) {
    // Mirrors the lobby's charge in the local wallet. The level is already the new one, so no 1 is
    // added: going from 2 to 3, the details panel priced 2 + 1 and this prices 3.
    wallet->SubstractCurrency(Currency::Standard, DeckSystemUtility::GetUpgradePriceForRarity(rarity, level));
  }
  if (widgets.upgradeAnimation) {
    LogWarning("{}", cardId);
    widgets.upgradeAnimation->SetName(Localization::Get("CardInfo/" + cardId + "_name"));
    // Passed as stored, from 0; the panel adds 1 for the player.
    widgets.upgradeAnimation->SetLevel(level);
    // The panel is shown before Play starts its animator and particles.
    widgets.upgradeAnimation->Host().SetActive(true);
    widgets.upgradeAnimation->Play();
  }
  if (Handle<Analytics> analytics = Service::Analytics()) {
    Decks* decks = PlayerDecks();
    analytics->UpgradeEnded(AnalyticsHelper::GetUserStats(), cardId, decks && decks->IsInAnyDeck(cardId), 0,
                            level, "", "");
  }
}

// The other end of UpgradeCard. Level, copies and wallet need no undoing, because they change only
// when the lobby reports success.
void DeckController::LevelingFailed(const std::string& message) {
  LogError("{}", message);
  if (widgets.loadingScreen) widgets.loadingScreen->SetActive(false);
  if (widgets.cardDetailsView) widgets.cardDetailsView->SetUpgradeButtonInteractability(true);
  // The player learns that nothing happened and may try again.
  if (Handle<DialogWindow> dialog = FindComponent<DialogWindow>(Inactive::Include)) {
    dialog->ShowMessage("Decks/upgrade_failed");
  }
}

}  // namespace vorrak
