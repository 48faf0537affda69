#pragma once

#include "engine/event.h"

namespace vorrak {

class CameraFSM;
class CardSkillsClientHandler;
class GameAudioSettings;
class HeroUnitTracker;
class LaneSwitchingDataSyncer;
class MatchGestureTracker;
class MatchStatistics;
class PrototypeLogic;
class UnitConstructionManager;

// What the match scene hands to the controllers of its interface. All of it outlasts them.
struct MatchSceneParts {
  PrototypeLogic& logic;
  UnitConstructionManager& unitConstruction;
  GameAudioSettings& audioModel;
  CardSkillsClientHandler& cardHandler;
  MatchGestureTracker& gestureTracker;
  HeroUnitTracker& heroTracker;
  CameraFSM& cameraFsm;
  LaneSwitchingDataSyncer& laneData;
  MatchStatistics& statistics;
  // Leaves the match: with true after a lost connection, and with false when the player quits.
  Callback<bool> disconnectPlayer;
};

}  // namespace vorrak
