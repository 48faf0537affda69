/*
 * Builds the hero, guardian and portrait screens around one shared item presenter, and extends the
 * list of available guardians with the owned ones. InitItemFactory gives the presenter its unit,
 * card and portrait sources; the assembly steps then pass that same presenter to the controllers
 * they create, which stay in the builder's list. A step that lacks the presenter, or the stores it
 * reads, does nothing.
 */
#include "client/lobby/lobby_collection.h"

#include "client/lobby/lobby_builder.h"
#include "content/stores/data_stores.h"
#include "content/stores/unit_data_store.h"
#include "engine/engine.h"
#include "ui/collection_store/items/item_factory.h"
#include "ui/collection_store/items/item_selection_view.h"
#include "ui/collection_store/portraits/portrait_controller.h"

namespace vorrak {

void LobbyCollection::Describe(Type<LobbyCollection>& type) {
  type.Field("itemFactory", &LobbyCollection::itemFactory)
      .Field("heroes", &LobbyCollection::heroes)
      .Field("guardians", &LobbyCollection::guardians)
      .Field("portraits", &LobbyCollection::portraits);
}

// Before the loadout is restored, so that the free items count among what the player may keep in it.
void LobbyBuilder::InitItemFactory() {
  const Handle<DataStores> stores = DataStores::Instance();
  if (collection.itemFactory && stores)
    collection.itemFactory->Init(stores->Units(), stores->Cards(), stores->PortraitLoader);
}

void LobbyBuilder::AddCollectionGuardians(std::vector<std::string>& available) {
  if (!collection.itemFactory) return;
  ItemFactory& factory = *collection.itemFactory;
  // A missing list counts as an empty one. value_or returns the list by value, so the loop's range
  // keeps it alive.
  for (const ScrollItem& guardian :
       factory.GetScrollItems(ItemType::Guardian).value_or(std::vector<ScrollItem>{})) {
    // Ids already in the list are not repeated: with a available, and a, b and c on offer of which
    // a and b are owned, the result is a, b.
    if (std::ranges::find(available, guardian.id) == available.end() &&
        factory.GetAvailability(ItemType::Guardian, guardian.id).isOwned)
      available.push_back(guardian.id);
  }
}

void LobbyBuilder::AssembleUnitSelection() {
  const Handle<DataStores> stores = DataStores::Instance();
  if (!collection.itemFactory || !stores) return;
  ItemFactory& factory = *collection.itemFactory;
  Create<HeroSelectionController>(stores->Units(), factory, collection.heroes);
  Create<GuardianSelectionController>(collection.guardians, factory, stores->Units());
}

void LobbyBuilder::AssemblePurchasing() {}

void LobbyBuilder::AssemblePortraitsAndDecks() {
  if (!collection.itemFactory || !collection.portraits) return;
  Create<PortraitController>(collection.portraits, *collection.itemFactory, views.careerView, partyCallbacks);
}

}  // namespace vorrak
