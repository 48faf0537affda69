// Readouts for developers.
#pragma once

#include "engine/component.h"

namespace vorrak {

class Text;

class LatencyPanelManager : public Component {
 public:
  static void Describe(Type<LatencyPanelManager>& type);

 private:
  void Start() override { StartRoutine(KeepShowing()); }
  Task KeepShowing();

  Handle<Text> latencyLabel;
  // Seconds between updates.
  float delayCounter = 1;
};

class FPSPanelManager : public Component {
 public:
  static void Describe(Type<FPSPanelManager>& type);

 private:
  void Start() override { StartRoutine(KeepShowing()); }
  Task KeepShowing();

  Handle<Text> FPSLabel;
  float sampleDelay = 0;
};

// The lowest, highest and average frame rate of each combat phase.
class FPSAnalysisPanel : public Component {
 public:
  static void Describe(Type<FPSAnalysisPanel>& type);

 private:
  struct Measures {
    int frames = 0;
    float sum = 0;
    float minFps = 100;
    float maxFps = 0;
  };

  void Start() override;
  void Update() override;

  Handle<Text> wave_lbl;
  Handle<Text> fps_CurrWaveAVG_lbl;
  Handle<Text> maxFPS_lbl;
  Handle<Text> minFPS_lbl;

  int waveCount = 0;
  Measures wave;
};

// At the space bar, logs which pointers are over the interface.
class TestPointerUICollision : public Component {
 private:
  void Update() override;
};

}  // namespace vorrak
