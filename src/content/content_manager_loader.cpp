/*
 * Starts the content loading of a scene. The stores have to exist before the routine runs, since
 * LoadContent fails without them, and the cache choice is set before it because the downloads read
 * it.
 */
#include "content/content_manager_loader.h"

#include "content/catalogs/match_catalogs.h"
#include "content/content_manager.h"
#include "content/stores/data_stores.h"
#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(ContentManagerLoader);

void ContentManagerLoader::Describe(Type<ContentManagerLoader>& type) {
  type.Field("dataStorePrefab", &ContentManagerLoader::dataStorePrefab)
      .Field("forceLoadCachedInEditor", &ContentManagerLoader::forceLoadCachedInEditor);
}

void ContentManagerLoader::Start() {
  if (!DataStores::Instance()) Instantiate(dataStorePrefab);
  const Handle<MatchCatalogs> catalogs = FindComponent<MatchCatalogs>();
  // The presence of MatchCatalogs is what marks a match server; elsewhere the work ends with the
  // stores.
  if (!catalogs) return;

  ContentManager::SetForceLoadCache(forceLoadCachedInEditor);
  const auto finish = [](bool isReady) {
    if (isReady) return;
    LogError("The match cannot start without its content. Shutting down.");
    World::Current().Quit(EXIT_FAILURE);
  };
  StartRoutine(ContentManager::LoadServerContent(catalogs, {*this, finish}));
}

}  // namespace vorrak
