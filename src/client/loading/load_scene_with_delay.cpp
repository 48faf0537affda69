/*
 * Waits out a delay, fetches fresh cloud data if a match left results, and then has the loading
 * screen open the next scene.
 */
#include "client/loading/load_scene_with_delay.h"

#include "core/log.h"
#include "core/waits.h"
#include "engine/engine.h"
#include "services/data/cloud_data_store.h"
#include "services/loading/loading_screen.h"
#include "services/match/match_results_panel_manager.h"
#include "services/service.h"

namespace vorrak {

VORRAK_TYPE(LoadSceneWithDelay);

void LoadSceneWithDelay::Describe(Type<LoadSceneWithDelay>& type) {
  type.Field("allowFadeOut", &LoadSceneWithDelay::allowFadeOut)
      .Field("updateCloudData", &LoadSceneWithDelay::updateCloudData)
      .Field("delay", &LoadSceneWithDelay::delay)
      .Field("sceneName", &LoadSceneWithDelay::sceneName);
}

Task LoadSceneWithDelay::Load() {
  Log::Message("Clearing Memory while transitioning to next scene");
  co_await Seconds(delay);
  // Both conditions are needed: without match results the fetch is skipped even where the scene
  // asks for it. Otherwise the next scene has to wait until CombinedDataUpdated is raised, and the
  // message text stays up meanwhile.
  if (updateCloudData && MatchResultsPanelManager::HasMatchResults()) {
    CloudDataStore& cloud = *Service::CloudData();
    co_await UntilRaised(cloud.CombinedDataUpdated, [&cloud] { cloud.UpdateCombinedData(); });
  }
  // Why a match was left has been on the screen for long enough.
  Service::LoadingScreen()->DisableMessageText();
  Service::LoadingScreen()->LoadNextScene(sceneName, false, allowFadeOut);
}

}  // namespace vorrak
