/*
 * Shows the wave timer, the tier, the lane's life and the resistance of both teams. The controller
 * listens to the model, turns its values round so that the player's team comes first, and passes
 * them to the view. The view animates them in routines that run over many frames: one moves the
 * sliders and then shows the changes, another counts the build phase down by server time. The
 * second also reports each change of the seconds left back to the model.
 */
#include "client_match/hud/tug_of_war.h"

#include <cmath>

#include "client_match/model/prototype_logic.h"
#include "core/log.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"
#include "net/network.h"

namespace vorrak {
namespace {

constexpr float kLossShownSeconds = 0.5f;
constexpr int kWarningSeconds = 3;
constexpr int kWavesPerTier = 5;

float RoundToThousandths(float value) {
  return std::round(value * 1000) / 1000;
}

std::string Whole(float value) {
  // The cast cuts the fraction off, so 2.9 reads "2".
  return fmt::format("{}", static_cast<int>(value));
}

}  // namespace

VORRAK_TYPE(TugOfWarView);

void TugOfWarView::Describe(Type<TugOfWarView>& type) {
  using Self = TugOfWarView;
  type.Field("timerText", &Self::timerText)
      .Field("waveNumberTxt", &Self::waveNumberTxt)
      .Field("waveCountdownSlider", &Self::waveCountdownSlider)
      .Field("timerImage", &Self::timerImage)
      .Field("tierImgs", &Self::tierImgs)
      .Field("team1Slider", &Self::team1Slider)
      .Field("team2Slider", &Self::team2Slider)
      .Field("team1Percent", &Self::team1Percent)
      .Field("team2Percent", &Self::team2Percent)
      .Field("team1Text", &Self::team1Text)
      .Field("team2Text", &Self::team2Text)
      .Field("curve", &Self::curve)
      .Field("timeToFinishLerp", &Self::timeToFinishLerp)
      .Field("ThreeSecondsLeft", &Self::ThreeSecondsLeft)
      .Field("healthSlider", &Self::healthSlider)
      .Field("timeRemainingDisplayThreshold", &Self::timeRemainingDisplayThreshold)
      .Field("timeRemainingDisplayOverride", &Self::timeRemainingDisplayOverride);
}

void TugOfWarView::SetCurrentTier(int tier) {
  // Tiers count from 1 and images from 0. A tier outside the range leaves the current image
  // showing.
  if (tier < 1 || tier > kTiers || tier > static_cast<int>(tierImgs.size())) {
    Log::Warning("Bad Tier Range");
    return;
  }
  for (const Handle<GameObject>& image : tierImgs) {
    if (image) image->SetActive(false);
  }
  tierImgs[tier - 1]->SetActive(true);
}

void TugOfWarView::SetPlayerLaneLife(float life) {
  if (healthSlider) healthSlider->SetValue(life);
}

void TugOfWarView::SetTimerValue(float timer) {
  // This slider follows the value the model sends; the fill of timerImage is worked out separately
  // in WaveTimerTween.
  if (waveCountdownSlider) waveCountdownSlider->SetValue(timer);
}

void TugOfWarView::StartWaveTimer(float startTime, float endTime) {
  StartRoutine(WaveTimerTween(startTime, endTime));
}

void TugOfWarView::SetTugOfWarValues(float teamARes, float teamBRes, float teamAChange, float teamBChange) {
  StartRoutine(LerpSliders(teamARes, teamBRes, teamAChange, teamBChange));
}

void TugOfWarView::ShowPercent(const Handle<Text>& text, float value) {
  if (!text) return;
  // Cut and not rounded, so 0.756 reads 75; anything below zero reads 0.
  const int percent = static_cast<int>(value * 100);
  text->SetText(percent < 0 ? "0" : std::to_string(percent));
}

Task TugOfWarView::LerpSliders(float team1Value, float team2Value, float team1Change, float team2Change) {
  // Starts from what the sliders show now, so a change that comes before they reached their target
  // goes on without a jump back.
  const float start1 = team1Slider->GetValue();
  const float start2 = team2Slider->GetValue();
  const float length = timeToFinishLerp;
  // With a length of 0 the loop is skipped, which also avoids the division, and the values go
  // straight to their targets.
  for (float elapsed = 0; elapsed < length; elapsed += Time::Delta()) {
    const float weight = curve.Evaluate(elapsed / length);
    const float value1 = Lerp(start1, team1Value, weight);
    const float value2 = Lerp(start2, team2Value, weight);
    ShowPercent(team1Percent, value1);
    ShowPercent(team2Percent, value2);
    team1Slider->SetValue(value1);
    team2Slider->SetValue(value2);
    co_await NextFrame();
  }
  // The last step falls short of the end of the curve.
  ShowPercent(team1Percent, team1Value);
  ShowPercent(team2Percent, team2Value);
  team1Slider->SetValue(team1Value);
  team2Slider->SetValue(team2Value);
  // The changes appear once the sliders have come to rest.
  StartRoutine(ResistanceAnimation(team1Change, team2Change));
}

Task TugOfWarView::ResistanceAnimation(float team1Resistance, float team2Resistance) {
  team1Text->SetText(Whole(team1Resistance));
  team2Text->SetText(Whole(team2Resistance));
  // A team whose resistance didn't change shows no number.
  team2Text->Host().SetActive(team2Resistance != 0);
  team1Text->Host().SetActive(team1Resistance != 0);
  co_await Seconds(kLossShownSeconds);
  team1Text->Host().SetActive(false);
  team2Text->Host().SetActive(false);
}

Task TugOfWarView::WaveTimerTween(float startTime, float endTime) {
  if (!timerText && !timerImage) co_return;
  // Whole seconds only: a phase from 10.2 to 15.9 has a total of 5.
  float total = std::floor(endTime - startTime);
  timerText->SetText(static_cast<float>(timeLeft) > timeRemainingDisplayThreshold
                         ? Whole(timeRemainingDisplayOverride)
                         : Whole(total));
  timerImage->SetFillAmount(1);
  // An adjustment of -1 means none. One that is already set when the timer starts replaces the
  // phase's own times and counts from now.
  if (timeAdjustment != -1) {
    startTime = static_cast<float>(Network::ServerTime());
    endTime = startTime + timeAdjustment;
    isAdjustmentNew = false;
  }
  // The end is read anew on each pass, because an adjustment below can move it while the timer
  // runs.
  while (Network::ServerTime() < endTime) {
    const auto now = static_cast<float>(Network::ServerTime());
    // Cut to whole seconds, so 3.9 seconds left counts as 3.
    const int newTimeLeft = static_cast<int>(endTime - now);
    if (newTimeLeft != timeLeft) {
      const int previous = timeLeft;
      timeLeft = newTimeLeft;
      // Listeners get the number before the change; timeLeft already holds the new one.
      BuildPhaseTimeRemaningChanged.Raise(previous);
    }
    // The count stays at 3 for many frames, so firedEvent lets the warning through once. It is
    // reset when the timer runs out.
    if (timeLeft == kWarningSeconds && !firedEvent) {
      ThreeSecondsLeft.Raise();
      firedEvent = true;
    }
    if (static_cast<float>(timeLeft) > timeRemainingDisplayThreshold) {
      timerText->SetText(Whole(timeRemainingDisplayOverride));
    } else if (static_cast<float>(timeLeft) < total) {
      // While the count still equals the total, the text set at the start stands.
      timerText->SetText(std::to_string(timeLeft));
    }
    // Restarts the running timer from now with the adjusted length. The flag is needed for an
    // adjustment as long as the current total, which the comparison alone would miss.
    if (timeAdjustment != -1 && (total != timeAdjustment || isAdjustmentNew)) {
      total = timeAdjustment;
      startTime = now;
      endTime = startTime + total;
      isAdjustmentNew = false;
    }
    // A phase shorter than a second has run out at once.
    const float progress = total > 0 ? RoundToThousandths((now - startTime) / total) : 1;
    // The fill runs from 1 down to 0: 5 seconds into a total of 20, progress is 0.25 and the fill
    // 0.75. The clamp keeps it full if the server's time is still before the start.
    timerImage->SetFillAmount(RoundToThousandths(std::clamp(1 - progress, 0.0f, 1.0f)));
    co_await NextFrame();
  }
  firedEvent = false;
  timerImage->SetFillAmount(0);
}

// The controller.

TugOfWarController::TugOfWarController(PrototypeLogic& model, TugOfWarView& view) : model(model), view(view) {
  model.WaveChanged.Add(*this, &TugOfWarController::OnWaveChanged);
  model.MatchStarted.Add(*this, &TugOfWarController::OnMatchStarted);
  model.UpdatePlayerLaneLife.Add(*this, &TugOfWarController::OnUpdatePlayerLaneLife);
  model.BuildTimerUpdate.Add(*this, &TugOfWarController::OnTimerValueRecieved);
  model.TugOfWarValueChanged.Add(*this, &TugOfWarController::OnTugOfWarValueChanged);
  // This goes straight from the model to the view, and the next line straight back, without
  // passing through the controller's own methods.
  model.BuildTimeAdjusted.Add(view, &TugOfWarView::SetTimeAdjustment);
  view.BuildPhaseTimeRemaningChanged.Add(model, &PrototypeLogic::OnBuildPhaseTimeRemaningChanged);
}

int TugOfWarController::WaveTier(int waveNum) {
  // Waves 1 to 5 give tier 1 and wave 6 gives tier 2. The clamp keeps late waves on the last tier.
  return std::clamp((waveNum - 1) / kWavesPerTier + 1, 1, TugOfWarView::kTiers);
}

void TugOfWarController::OnMatchStarted() {
  // Kept for the whole match: it decides which team OnTugOfWarValueChanged puts first.
  isTeamA = PrototypeLogic::PlayerMatchData()->TeamID() == TEAM_ID::TeamA;
}

void TugOfWarController::OnWaveChanged(int waveNum) {
  view.SetCurrentTier(WaveTier(waveNum));
  view.StartWaveTimer(model.BuildPhaseStartTime(), model.BuildPhaseEndTime());
}

void TugOfWarController::OnTugOfWarValueChanged(int teamARes, int teamBRes, LaneId, bool) {
  const int previousA = resistanceTeamA;
  const int previousB = resistanceTeamB;
  resistanceTeamA = teamARes;
  resistanceTeamB = teamBRes;
  // Held as a float so that the divisions below keep their fraction.
  const float full = kFullResistance;
  if (isTeamA) {
    // Changes are the old value less the new, so a loss is positive: a fall from 80 to 65 is
    // passed on as 15.
    view.SetTugOfWarValues(teamARes / full, teamBRes / full, static_cast<float>(previousA - teamARes),
                           static_cast<float>(previousB - teamBRes));
  } else {
    view.SetTugOfWarValues(teamBRes / full, teamARes / full, static_cast<float>(previousB - teamBRes),
                           static_cast<float>(previousA - teamARes));
  }
}

void TugOfWarController::OnUpdatePlayerLaneLife(LaneLife playerLife) {
  // The bar is full throughout the build phase, whatever life is reported. In phases other than
  // build and combat it keeps its last value.
  if (model.CurrentMatchPhase() == MatchPhase::Build) {
    view.SetPlayerLaneLife(1);
  } else if (model.CurrentMatchPhase() == MatchPhase::Combat) {
    view.SetPlayerLaneLife(playerLife.Life);
  }
}

void TugOfWarController::OnTimerValueRecieved(float value) {
  view.SetTimerValue(value);
}

}  // namespace vorrak
