#include "services/player/deck_saver.h"

#include "content/player/decks.h"
#include "engine/engine.h"
#include "net/backend/backend_client.h"

namespace vorrak {

VORRAK_TYPE(DeckSaver);

// The keys of decks that are gone are removed with the same write, or the next reading would bring them
// back. The decks are public, so that others may look at them.
void DeckSaver::SaveDecks(const Decks& decks, Callback<bool> finished) {
  BackendClient::Current().Send(
      backend::UpdateUserData{
          .data = decks.ToPlayerData(), .isPublic = true, .keysToRemove = decks.UnusedKeys()},
      {*this, [finished] { finished(true); }},
      {*this, [finished](const backend::Error& error) {
         LogWarning("Saving the decks failed: {}", error.Formatted());
         finished(false);
       }});
}

}  // namespace vorrak
