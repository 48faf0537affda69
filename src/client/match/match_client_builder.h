#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "services/match/match_statistics.h"

namespace vorrak {

class CameraFSM;
class CardSkillsClientHandler;
class GameAudioSettings;
class HeroUnitTracker;
class LaneSpawner;
class MatchClientConnector;
class MatchControllers;
class MatchGestureTracker;
class OnboardingInitializer;
class OnboardingSettings;
class DeckSystemSettings;
class PrototypeLogic;
class UnitConstructionManager;

// Puts the scene "Match_Client" together: connects, makes the lanes, brings in the interface once the server
// starts the match, and shows the player out again. It wakes after everything that it refers to.
class MatchClientBuilder : public Component {
 public:
  static void Describe(Type<MatchClientBuilder>& type);

  MatchClientBuilder();
  ~MatchClientBuilder() override;

  // Forced is after a lost connection; otherwise the player has quit.
  void DisconnectPlayer(bool isForcedDisconnect);

  // The interface is there and the loading screen is about to fade. A tutorial begins here.
  Event<> AllPlayersLoaded;

 private:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  bool PlaysTutorial() const;
  Task MatchStartSequence(std::vector<std::string> uniqueUnits, int numOfPlayers);
  Task UISetup();
  Task EndIntroByTheBuildPhase();
  void OnIntroAnimFinished();
  void ReportMatchBegin() const;
  void LogicOnMatchEnded(bool won);

  Handle<PrototypeLogic> logic;
  Handle<UnitConstructionManager> unitConstruction;
  Handle<GameAudioSettings> audioModel;
  Handle<CardSkillsClientHandler> cardHandler;
  Handle<MatchGestureTracker> gestureTracker;
  Handle<HeroUnitTracker> heroTracker;
  Handle<MatchClientConnector> matchConnector;
  Handle<LaneSpawner> laneSpawner;
  Handle<CameraFSM> cameraFsm;
  // The tutorial match's loadout and trigger, and the deck rules that it is played by.
  Handle<OnboardingSettings> onboardingSettings;
  Handle<OnboardingInitializer> onboardingInit;
  std::shared_ptr<DeckSystemSettings> deckSystemSettings;

  MatchStatistics matchStatistics;
  std::unique_ptr<MatchControllers> ctrls;
};

}  // namespace vorrak
