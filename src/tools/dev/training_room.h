#pragma once

#include "engine/component.h"
#include "engine/task.h"
#include "units/looks/animation_events.h"

namespace vorrak {

class ToolWorld;

class CameraFSM;
class CardSkillTester;
class GameObject;
class Joystick;
class PlayerLaneIdentity;
class UnitHealthBarsContoller;

// Brings the units, hero and lanes placed in a developer scene to life with no server, lobby or other
// player: lanes, a local player, unit values from the content documents, AI, real skill effects, health
// bars, the camera and the stick. Once it has run, the world behaves as a training room for good.
class UnitTestTrainingRoomLogic : public Component {
 public:
  static void Describe(Type<UnitTestTrainingRoomLogic>& type);

  // Network view ids are handed out from here, in the order the scene lists its objects.
  static constexpr int kFirstViewId = 2;

  bool IsReady() const { return isReady; }

  void TestLaneSwitch(int lane);
  // Shows the lost lane 0 and the hero's combat in turn.
  void TestLaneLost();
  // Shows and hides the card state in turn.
  void TestCardView();
  void TriggerBuildPhase();

 private:
  void Awake() override;
  void Start() override;
  Task SetUp();
  void LoadUnitStats();
  void ReplaceAnimationEvents();
  void AddUnitAI();
  void AssignViewIds();
  // The sound groups of the units' skills and of the card tester's cards, ready before anything plays.
  void CreateSoundGroups();

  bool globalDisableAI = false;
  // The room always takes the cached documents.
  bool forceLoadCache = false;
  Handle<CameraFSM> cameraFSM;
  Handle<Joystick> joystick;
  Handle<PlayerLaneIdentity> playerLane0;
  Handle<PlayerLaneIdentity> playerLane1;
  Handle<PlayerLaneIdentity> playerLane2;
  Handle<UnitHealthBarsContoller> healthController;
  Handle<GameObject> deathEffect;
  Handle<CardSkillTester> cardTester;
  bool toggle = false;
  bool toggle2 = false;
  bool isReady = false;
};

// Plays a unit's clip events in the training room, whatever the phase.
class UnitTestAnimationEventTest : public AnimationEvents {
 public:
  static void Describe(Type<UnitTestAnimationEventTest>& type);

  bool CheckIfEnviromentIsValid() const override;
};

// The logic of a room just made, once it is ready with its content documents. Throws when the room has none
// or it does not get ready in time.
UnitTestTrainingRoomLogic& AwaitReadyRoom(ToolWorld& world, GameObject& room);

}  // namespace vorrak
