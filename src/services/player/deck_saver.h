#pragma once

#include "engine/component.h"

namespace vorrak {

class Decks;

// Writes all decks to the backend in one request, whichever gateway is in use. The cache is left alone.
class DeckSaver : public Component {
 public:
  void SaveDecks(const Decks& decks, Callback<bool> finished);
};

}  // namespace vorrak
