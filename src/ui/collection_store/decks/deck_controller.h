#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "ui/collection_store/cards/card_details_view.h"
#include "ui/collection_store/cards/card_view.h"
#include "ui/collection_store/items/item_records.h"

namespace vorrak {

class CardLevelerCallbacks;
class CardSkillDataStore;
class DeckCardsView;
class DeckNameView;
class FilterView;
class ItemButtonView;
class ItemFactory;
class ItemScrollView;
class ItemsPerAspectRatio;
class PageControllerView;
class UpgradeAnimation;
class Deck;
struct PointerEvent;

// The deck page: the collection in pages with a card-type filter, the player's decks, and the selected deck's
// slots. Cards go in from the collection or the details, come out by a tap on their slot, and level up from
// the details. A deck that becomes full, or a rename, saves every deck.
class DeckController : public Object {
 public:
  static constexpr int kDefaultCardsPerPage = 11;
  // Saves that fail are tried again this many times in all.
  static constexpr int kSaveAttempts = 3;

  struct Widgets {
    Handle<ItemScrollView> cardsScrollView;
    Handle<CardDetailsView> cardDetailsView;
    Handle<PageControllerView> pageControllerView;
    Handle<DeckCardsView> deckCardsView;
    Handle<ItemScrollView> deckScrollView;
    Handle<DeckNameView> deckNameView;
    Handle<ItemsPerAspectRatio> itemsPerAspectRatio;
    Handle<UpgradeAnimation> upgradeAnimation;
    Handle<GameObject> loadingScreen;
    Handle<FilterView> filter;
    Handle<CardLevelerCallbacks> levelerCallbacks;
  };

  DeckController(ItemFactory& factory, Widgets widgets);

  void Open();
  void ShowDeck(const std::shared_ptr<Deck>& deck);
  void Filter(int index);
  void PreviousPage();
  void NextPage();
  void AddCard(const std::string& id);
  void RemoveCard(const std::string& id, int position);
  void Rename(const std::string& newName);
  void UpgradeCard(const std::string& cardId);
  void Leveled(const std::string& cardId);
  void LevelingFailed(const std::string& message);

  int CurrentPage() const { return currentPage; }
  int PageCount() const { return static_cast<int>(pages.size()); }
  const std::vector<Handle<ItemButtonView>>& Cards() const { return cards; }

  std::optional<CardViewModel> GetCardModel(const std::string& id) const;
  std::optional<CardDetailsViewModel> GetDetailsModel(const std::string& id,
                                                      const std::optional<CardViewModel>& card) const;
  // "30p" reads "30%", a number below 1 has two decimals, and the rest stays.
  static std::string Normalise(const std::string& value);

 private:
  std::vector<ScrollItem> Ordered(std::vector<ScrollItem> items) const;
  void MakePages(const std::vector<ScrollItem>& list);
  // As many as fit across the collection.
  int CollectionColumns() const;
  void ShowPage();
  void SetUpButtons();
  void RebuildDeckList();
  void MarkInDeck();
  void ShowMissingCards();
  // A card of the collection dragged onto the deck goes in as a tap on its add button does.
  void ListenForDrags();
  void DragCard(const PointerEvent& event);
  void DropCard(const PointerEvent& event);
  void CloseStrips();
  void OpenDetails(const std::string& id);
  void SaveDecks(int attemptsLeft);
  bool CanAdd(const std::string& id) const;
  bool Owns(const std::string& id) const;
  // An owned card outside a deck that has no room left.
  bool IsKeptOutForRoom(const std::string& id) const;
  // The term that says why Add is grey, or none.
  std::string_view AddRefusal(const std::string& id) const;
  std::vector<CardAttributeModel> Attributes(const std::string& id, int level, bool isLastLevel) const;

  Handle<ItemFactory> factory;
  Widgets widgets;
  Handle<CardSkillDataStore> cardStore;
  int currentPage = 1;
  std::vector<std::vector<ScrollItem>> pages;
  int itemsToDisplay = kDefaultCardsPerPage;
  std::vector<Handle<ItemButtonView>> cards;
  Handle<ItemButtonView> dragged;
  // Where the dragged card lay among the collection, to go back to.
  Handle<GameObject> draggedFrom;
  int draggedPlace = 0;
};

}  // namespace vorrak
