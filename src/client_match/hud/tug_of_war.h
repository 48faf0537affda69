#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/curve.h"
#include "engine/event.h"
#include "engine/scene_event.h"
#include "match/lanes/lane_life.h"
#include "units/lanes/lane_id.h"

namespace vorrak {

class Image;
class PrototypeLogic;
class Slider;
class Text;

// The top bar: both teams' resistance with what each lost last, the tier of the wave, and the countdown
// of the build phase on the server's clock. Team 1 is always the player's own.
class TugOfWarView : public Component {
 public:
  static constexpr int kTiers = 4;

  static void Describe(Type<TugOfWarView>& type);

  // From 1 to 4.
  void SetCurrentTier(int tier);
  void SetPlayerLaneLife(float life);
  void SetTimerValue(float timer);
  // Server seconds.
  void StartWaveTimer(float startTime, float endTime);
  // Resistance as fractions of the full, and the losses in points.
  void SetTugOfWarValues(float teamARes, float teamBRes, float teamAChange, float teamBChange);
  // Every countdown from now on lasts that many seconds from its first frame.
  // The running countdown starts again from now, as the server's does, even at the length it already has.
  void SetTimeAdjustment(float seconds) {
    timeAdjustment = seconds;
    isAdjustmentNew = true;
  }
  int TimeLeft() const { return timeLeft; }

  // With the whole seconds that were left before the change.
  Event<int> BuildPhaseTimeRemaningChanged;

 private:
  Task LerpSliders(float team1Value, float team2Value, float team1Change, float team2Change);
  Task ResistanceAnimation(float team1Resistance, float team2Resistance);
  Task WaveTimerTween(float startTime, float endTime);
  void ShowPercent(const Handle<Text>& text, float value);

  Handle<Text> timerText;
  Handle<Text> waveNumberTxt;
  Handle<Slider> waveCountdownSlider;
  Handle<Image> timerImage;
  // One a tier, the first for tier 1.
  std::vector<Handle<GameObject>> tierImgs;
  Handle<Slider> team1Slider;
  Handle<Slider> team2Slider;
  Handle<Text> team1Percent;
  Handle<Text> team2Percent;
  Handle<Text> team1Text;
  Handle<Text> team2Text;
  Curve curve = Curve::Line(0, 0, 1, 1);
  float timeToFinishLerp = 0.5f;
  SceneEvent ThreeSecondsLeft;
  Handle<Slider> healthSlider;
  float timeRemainingDisplayThreshold = 20;
  float timeRemainingDisplayOverride = 10;
  // -1 for none.
  float timeAdjustment = -1;
  bool isAdjustmentNew = false;
  bool firedEvent = false;
  int timeLeft = 0;
};

// Feeds the top bar from the model.
class TugOfWarController : public Object {
 public:
  static constexpr int kFullResistance = 200;

  TugOfWarController(PrototypeLogic& model, TugOfWarView& view);

  static int WaveTier(int waveNum);

 private:
  void OnMatchStarted();
  void OnWaveChanged(int waveNum);
  void OnTugOfWarValueChanged(int teamARes, int teamBRes, LaneId laneLost, bool lastInstance);
  void OnUpdatePlayerLaneLife(LaneLife playerLife);
  void OnTimerValueRecieved(float value);

  PrototypeLogic& model;
  TugOfWarView& view;
  bool isTeamA = false;
  int resistanceTeamA = kFullResistance;
  int resistanceTeamB = kFullResistance;
};

}  // namespace vorrak
