#include "content/settings/deck_system_settings.h"
#include "engine/engine.h"
#include "skills/cards/deck_system_utility.h"

namespace vorrak {
namespace {

// Wakes first in the match server's scene, and sets the rules that the other components read as they wake.
class MatchServerBuilder : public Component {
 public:
  static void Describe(Type<MatchServerBuilder>& type) {
    type.Field("deckSystemSettings", &MatchServerBuilder::deckSystemSettings);
  }

 private:
  void Awake() override { DeckSystemUtility::Set(deckSystemSettings); }

  std::shared_ptr<DeckSystemSettings> deckSystemSettings;
};

}  // namespace

VORRAK_TYPE(MatchServerBuilder);

}  // namespace vorrak
