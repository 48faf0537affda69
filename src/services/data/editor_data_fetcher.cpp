/*
 * Registers the fetcher with the type system and ties the names of its authored fields to the
 * members that its fetches hand back; "owneditems" is spelled exactly as the member is.
 */
#include "services/data/editor_data_fetcher.h"

#include "engine/engine.h"

namespace vorrak {

VORRAK_TYPE(EditorDataFetcher);

void EditorDataFetcher::Describe(Type<EditorDataFetcher>& type) {
  type.Field("titleData", &EditorDataFetcher::titleData)
      .Field("userLeaderboardRows", &EditorDataFetcher::userLeaderboardRows)
      .Field("topLeaderboardRows", &EditorDataFetcher::topLeaderboardRows)
      .Field("playerData", &EditorDataFetcher::playerData)
      .Field("catalogItems", &EditorDataFetcher::catalogItems)
      .Field("owneditems", &EditorDataFetcher::owneditems);
}

}  // namespace vorrak
