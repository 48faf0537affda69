#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "services/data/data_keys.h"

namespace vorrak {

// What the operators have set for the whole game. A missing or malformed entry leaves its values as they
// were.
class TitleData : public Component {
 public:
  // The protocol version that a client must reach; 0 asks for none.
  float ServerVersion() const { return serverVersion; }
  // This week's free guardians. Empty when the operators say "all".
  const std::vector<std::string>& WeeklyGuardians() const { return weeklyGuardians; }
  // The address of the feature pictures for each shape of screen.
  const TextMap& FeatureLinks() const { return featureLinks; }
  int FeatureBundleVersion() const { return featureBundleVersion; }

 private:
  void Start() override;
  void OnTitleDataFetched(bool wasSuccessful);
  void ParseFeatureData(const std::string& text);

  int featureBundleVersion = 0;
  float serverVersion = 0;
  std::vector<std::string> weeklyGuardians;
  TextMap featureLinks;
};

// Fetches the title data again when the game comes back from a long pause.
class OnSuspendDataUpdater : public Component {
 private:
  void Awake() override;
  void OnPauseChanged(bool isPaused);

  std::chrono::minutes maxTimeSpan{30};
  DateTime suspendTime = kEarliestDate;
};

}  // namespace vorrak
