#pragma once

#include "engine/object.h"
#include "ui/collection_store/guardians/guardian_selection_controller.h"
#include "ui/collection_store/heroes/hero_selection_controller.h"

namespace vorrak {

class ItemFactory;
class ItemSelectionView;

// What the lobby's builder needs for the heroes, guardians, portraits and decks, and for buying them.
struct LobbyCollection {
  static void Describe(Type<LobbyCollection>& type);

  Handle<ItemFactory> itemFactory;
  HeroSelectionViews heroes;
  GuardianSelectionViews guardians;
  Handle<ItemSelectionView> portraits;
};

}  // namespace vorrak
