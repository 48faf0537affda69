#pragma once

#include <string>

#include "engine/clock.h"
#include "engine/component.h"
#include "engine/event.h"

namespace vorrak {

class PrototypeLogic;
class Text;

// The player's gold, which counts to each new amount, the wave, and the clock of the match.
class MatchInfoPanelView : public Component {
 public:
  static constexpr int kLastNumberedWave = 20;

  static void Describe(Type<MatchInfoPanelView>& type);

  void SetGoldAmount(int value);
  void SetWaveNumber(int value);
  void SetTimerText(const std::string& text);
  // Minutes and seconds, the hours left out.
  static std::string ClockText(std::chrono::seconds elapsed);
  void StartClock(DateTime matchStartTime);
  void StopClock();
  void OnSettingsClick() { GamePaused.Raise(); }

  Event<> GamePaused;

 private:
  void Start() override;
  Task SlotMachineGold(int amount);
  Task TimerRoutine(DateTime matchStartTime);

  Handle<Text> goldAmountTxt;
  Handle<Text> textMesh;
  Handle<Text> waveNumberTextMesh;
  float goldChangeInterval = 1;
  // Between the steps of a count, in seconds.
  float goldtxtRefreshRate = 0;
  Routine clock;
  // The count under way; a new amount replaces it.
  Routine goldCount;
};

// Feeds the info panel from the model.
class MatchPanelInfoController : public Object {
 public:
  MatchPanelInfoController(PrototypeLogic& logic, MatchInfoPanelView& view);

 private:
  void OnMatchStarted();
  void OnMatchEnded(bool didWin);

  MatchInfoPanelView& view;
  DateTime matchStartTime;
};

}  // namespace vorrak
