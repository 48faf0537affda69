#pragma once

#include <optional>
#include <vector>

#include "content/content_manager.h"
#include "content/documents/balance_document.h"
#include "content/documents/formation_document.h"
#include "content/documents/hero_document.h"
#include "engine/world.h"

namespace vorrak {

// What ContentManager's source files share: one world's documents and the records built from them.
struct ContentState {
  static ContentState& Current() { return PerWorld<ContentState>(); }

  bool forceLoadCache = false;
  std::optional<BalanceDocument> balance;
  std::optional<HeroDocument> heroes;
  // In the order of their arrival.
  std::vector<FormationDocument> formations;

  bool isBuilt = false;
  ContentManager::MapList maps;
  ContentManager::Units units;
  std::vector<HeroInfo> heroInfos;
  HeroLeveling leveling;
  Vec2 gridSpaceSize{6, 5};
};

}  // namespace vorrak
