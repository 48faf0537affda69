// The notices that tell of other players' heroes.
#pragma once

#include <string>

#include "engine/scene.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

class Image;
class Text;

// The banner for a hero who has come into the player's lane. It stays hidden until then, and goes as a build
// phase begins: it is news of the combat, and would lie over the build phase's buttons beside it.
class HeroArrivalFeedback : public Component {
 public:
  static void Describe(Type<HeroArrivalFeedback>& type);

  static void Activate(const std::string& playerName, TEAM_ID team);

 private:
  void Awake() override;
  void Update() override;

  Handle<Image> colorImage;
  Handle<Image> colorFlare;
  Handle<Text> playerNameText;
  Color allyColor{0, 1, 0, 1};
  Color enemyColor{1, 0, 0, 1};
};

// Heroes go by the lanes of their players.
struct HeroDeath {
  LaneId killer = kNoLane;
  LaneId victim = kNoLane;
  LaneId eventLane = kNoLane;
  // By anything but a hero.
  bool killedByVoid = false;
};

// One kill notice. Its template removes it.
class HeroDeathFeedback : public Component {
 public:
  static void Describe(Type<HeroDeathFeedback>& type);

  void Configure(const HeroDeath& death);

 private:
  // A fallen hero's name too long to stand beside the verb at its size takes a line of its own below it.
  void LateUpdate() override;

  Handle<Text> defeatedText;
  Handle<Image> killerImage;
  Handle<Image> victimImage;
  Handle<Text> killerNameText;
  Handle<Text> victimNameText;
  Color goodNewsColor{0, 1, 0, 1};
  Color badNewsColor{1, 0, 0, 1};
  bool isVictimOnItsOwnLine = false;
};

// Holds the kill notices.
class HeroDeathFeedbackSpawner : public Component {
 public:
  static void Describe(Type<HeroDeathFeedbackSpawner>& type);

  static void Activate(const HeroDeath& death);

 private:
  void Awake() override;

  Template feedbackPrefab;
};

}  // namespace vorrak
