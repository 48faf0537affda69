// Region tools for scenes that wire them: a guess from the device's public address, and a developer's
// picker of deployment and region.
#pragma once

#include <string>
#include <vector>

#include "content/settings/lobby_servers.h"
#include "engine/component.h"
#include "engine/scene_event.h"

namespace vorrak {

class Toggle;

// Asks a geo-IP web service for the device's country and maps it to a lobby region. A failed lookup only
// logs, and the caller keeps the region it had.
class RegionDetector : public Component {
 public:
  static void Describe(Type<RegionDetector>& type);

  void Detect(Callback<Region> onRegionDetected);
  // Exact and case-sensitive; anything unknown is Local.
  static Region ToRegion(const std::string& countryCode);

 private:
  Task Lookup(Callback<Region> onRegionDetected);

  // Answers a JSON object with the caller's country under "countryCode".
  std::string lookupAddress;
};

// A developer panel: one toggle per deployment environment and one per region.
class RegionSelectionView : public Component {
 public:
  static void Describe(Type<RegionSelectionView>& type);

  // As many names as toggles, in the same order.
  void SetRegions(const std::vector<std::string>& names);
  void SetEnv(const std::vector<std::string>& names);
  void OnConfirmClick();
  void OnCancelClick();

  // With the index of the environment, then of the region; the first toggle that is on, else 0.
  SceneEventOf<int, int> OnConfirmClicked;

 private:
  // Authored as "Enviroment" and "Region".
  std::vector<Handle<Toggle>> environmentToggles;
  std::vector<Handle<Toggle>> regionToggles;
};

}  // namespace vorrak
