#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

class DeckSystemSettings;
class MatchServerConfig;
class ScriptableObjectJSONSyncer;

// Takes a developer straight into a match on `vorrak-match --local`, without title, login or lobby.
class LocalMatchLoader : public Component {
 public:
  static void Describe(Type<LocalMatchLoader>& type);

 private:
  void Start() override { StartRoutine(Run()); }
  Task Run();
  void TakeIdentity() const;
  void FillMatchSettings() const;
  void ChooseLoadout() const;

  // Otherwise this machine always plays under the same id.
  bool useRandomId = false;
  // Starts as a first play, with the tutorial.
  bool onboarding = false;
  LaneId targetPlayerLane = 0;
  std::string Hero;
  // In order; an empty one is left out.
  std::string Guardian1;
  std::string Guardian2;
  std::string Guardian3;
  std::string Guardian4;
  std::vector<std::string> Cards;
  std::string ServerHostIP;
  int ServerHostPort = 0;
  // The settings that the server plays with.
  std::shared_ptr<MatchServerConfig> serverConfig;
  std::shared_ptr<DeckSystemSettings> deckSystemSettings;
  Handle<ScriptableObjectJSONSyncer> jsonSyncer;
};

}  // namespace vorrak
