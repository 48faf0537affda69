#pragma once

#include <optional>

#include "content/catalogs/economy_catalog.h"
#include "content/catalogs/wave_catalog.h"

namespace vorrak {

// Where ContentManagerLoader delivers a match's numbers. The match server's game logic derives from this,
// and the loader downloads nothing in a scene without such a component.
class MatchCatalogs {
 public:
  virtual ~MatchCatalogs() = default;

  // A scene's value of 1 or more stands; otherwise the balance document's replaces it.
  int startingPlayerGold = 0;
  std::optional<WaveCatalog> waveCatalog;
  // Set last: once it is there, all content is ready.
  std::optional<EconomyCatalog> economyCatalog;
};

}  // namespace vorrak
