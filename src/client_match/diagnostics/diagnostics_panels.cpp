/*
 * Puts the ping, the present frame rate and a fight's frame rates on text labels, and logs on a
 * key which pointers are over the interface. The ping and frame rate labels are fed by routines
 * without an end, which write, wait for their own delay and write again. The wave panel measures
 * in Update instead, once a frame during combat, so its figures belong to one fight and start
 * afresh with the next.
 */
#include "client_match/diagnostics/diagnostics_panels.h"

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/pointers.h"
#include "engine/ui/text.h"
#include "net/network.h"
#include "units/match_context.h"

namespace vorrak {
namespace {

constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kYellow{1, 235 / 255.0f, 4 / 255.0f, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr float kSmoothFps = 54;
constexpr float kPlayableFps = 29;
constexpr float kLeastAverageFps = 20;

float FrameRate() {
  // A frame with no measured time reads as 0 fps instead of dividing by zero; 0.02 seconds reads
  // as 50.
  return Time::RealDelta() > 0 ? 1 / Time::RealDelta() : 0;
}

// "59.7", or "60".
std::string Tenths(float value) {
  return fmt::format("{:g}", RoundHalfAway(value * 10) / 10.0);
}

void Write(Text& label, std::string text, Color color) {
  label.SetText(std::move(text));
  label.color = color;
}

}  // namespace

VORRAK_TYPE(LatencyPanelManager);
VORRAK_TYPE(FPSPanelManager);
VORRAK_TYPE(FPSAnalysisPanel);
VORRAK_TYPE(TestPointerUICollision);

void LatencyPanelManager::Describe(Type<LatencyPanelManager>& type) {
  type.Field("latencyLabel", &LatencyPanelManager::latencyLabel)
      .Field("delayCounter", &LatencyPanelManager::delayCounter);
}

Task LatencyPanelManager::KeepShowing() {
  while (true) {
    latencyLabel->SetText(fmt::format("{}ms", Network::AveragePingMs()));
    co_await Seconds(delayCounter);
  }
}

void FPSPanelManager::Describe(Type<FPSPanelManager>& type) {
  type.Field("FPSLabel", &FPSPanelManager::FPSLabel).Field("sampleDelay", &FPSPanelManager::sampleDelay);
}

Task FPSPanelManager::KeepShowing() {
  while (true) {
    const float fps = FrameRate();
    // Both bounds belong to the lower band: exactly 54 fps is yellow, exactly 29 is red.
    Write(*FPSLabel, Tenths(fps) + "fps", fps > kSmoothFps ? kGreen : fps > kPlayableFps ? kYellow : kRed);
    co_await Seconds(sampleDelay);
  }
}

void FPSAnalysisPanel::Describe(Type<FPSAnalysisPanel>& type) {
  type.Field("wave_lbl", &FPSAnalysisPanel::wave_lbl)
      .Field("fps_CurrWaveAVG_lbl", &FPSAnalysisPanel::fps_CurrWaveAVG_lbl)
      .Field("maxFPS_lbl", &FPSAnalysisPanel::maxFPS_lbl)
      .Field("minFPS_lbl", &FPSAnalysisPanel::minFPS_lbl);
}

void FPSAnalysisPanel::Start() {
  Write(*fps_CurrWaveAVG_lbl, "No FPS Data", kGrey);
  wave_lbl->SetText("Wave 0");
}

void FPSAnalysisPanel::Update() {
  if (MatchContext::Current().phase != MatchPhase::Combat) {
    // The measures go but the labels stay, so the last fight's figures can be read until the next
    // one. waveCount is kept too, for the next number.
    wave = {};
    return;
  }
  if (++wave.frames == 1) wave_lbl->SetText(fmt::format("Wave {}", ++waveCount));
  const float fps = FrameRate();
  wave.sum += fps;
  if (fps < wave.minFps) {
    wave.minFps = fps;
    Write(*minFPS_lbl, fmt::format("Min {} fps", Tenths(fps)), kRed);
  } else if (fps > wave.maxFps) {
    wave.maxFps = fps;
    Write(*maxFPS_lbl, fmt::format("Max {} fps", Tenths(fps)), kYellow);
  }
  // The mean of the per-frame rates: frames at 60 and 20 fps give 40. The count is at least 1
  // here, as it was raised above.
  const float average = wave.sum / static_cast<float>(wave.frames);
  Write(*fps_CurrWaveAVG_lbl, Tenths(average) + "fps", average < kLeastAverageFps ? kRed : kGreen);
}

void TestPointerUICollision::Update() {
  if (!Input::KeyUp(Key::Space)) return;
  for (const auto& [name, pointer] :
       {std::pair{"Default", kMousePointer}, {"Minus", kMousePointer}, {"Zero", 0}, {"One", 1}}) {
    LogInfo("{} Check: {}", name, Pointers::IsOverInterface(pointer) ? "True" : "False");
  }
}

}  // namespace vorrak
