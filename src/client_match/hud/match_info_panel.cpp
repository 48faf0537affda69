/*
 * Shows the player's gold, the wave number and the match clock. Gold and the clock's start and
 * stop travel from the model's events through the controller to the view, while wave changes reach
 * the view directly. The gold count and the clock each run as a routine whose handle the view
 * keeps, so that either can be stopped from outside.
 */
#include "client_match/hud/match_info_panel.h"

#include <charconv>

#include "client_match/model/prototype_logic.h"
#include "engine/engine.h"
#include "engine/ui/widgets.h"

namespace vorrak {
namespace {

constexpr double kClockStepSeconds = 1;

// Reads the leading digits and stops at the first other character, so "12a" gives 12. Empty text,
// or a number too large for an int, leaves the 0.
int NumberIn(const std::string& text) {
  int number = 0;
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

}  // namespace

VORRAK_TYPE(MatchInfoPanelView);

void MatchInfoPanelView::Describe(Type<MatchInfoPanelView>& type) {
  using Self = MatchInfoPanelView;
  type.Field("goldAmountTxt", &Self::goldAmountTxt)
      .Field("textMesh", &Self::textMesh)
      .Field("waveNumberTextMesh", &Self::waveNumberTextMesh)
      .Field("goldChangeInterval", &Self::goldChangeInterval)
      .Field("goldtxtRefreshRate", &Self::goldtxtRefreshRate)
      .Method("OnSettingsClick", &Self::OnSettingsClick);
}

void MatchInfoPanelView::Start() {
  if (const Handle<PrototypeLogic> logic = PrototypeLogic::Instance()) {
    logic->WaveChanged.Add(*this, &MatchInfoPanelView::SetWaveNumber);
  }
}

void MatchInfoPanelView::SetGoldAmount(int value) {
  // Two counts at once would both write the same text, so the old one ends first. The new one
  // starts from the figure it left on screen.
  goldCount.Stop();
  goldCount = StartRoutine(SlotMachineGold(value));
}

void MatchInfoPanelView::SetWaveNumber(int value) {
  // Past the last numbered wave the text keeps what it last showed.
  if (value <= kLastNumberedWave && waveNumberTextMesh) waveNumberTextMesh->SetText(std::to_string(value));
}

void MatchInfoPanelView::SetTimerText(const std::string& text) {
  if (textMesh) textMesh->SetText(text);
}

// 3725 seconds make 62 minutes, which wrap to 2, and 5 seconds left over: "2:05".
std::string MatchInfoPanelView::ClockText(std::chrono::seconds elapsed) {
  const auto minutes = elapsed.count() / 60 % 60;
  const auto seconds = elapsed.count() % 60;
  return fmt::format("{}:{:02}", minutes, seconds);
}

void MatchInfoPanelView::StartClock(DateTime matchStartTime) {
  clock = StartRoutine(TimerRoutine(matchStartTime));
}

void MatchInfoPanelView::StopClock() {
  clock.Stop();
}

Task MatchInfoPanelView::SlotMachineGold(int amount) {
  const int start = NumberIn(goldAmountTxt->GetText());
  // What was spent is gone at once: the counter never shows more than the guardians' tray lets be spent.
  if (amount < start) {
    goldAmountTxt->SetText(std::to_string(amount));
    co_return;
  }
  // A gain counts up over the interval itself, however often the text is refreshed on the way.
  const double begun = Time::Now();
  // With an interval of 0 the length equals the first elapsed value, so the loop is skipped,
  // nothing is divided by zero, and the amount appears at once.
  const float length = Time::Delta() + goldChangeInterval;
  for (float elapsed = Time::Delta(); elapsed < length; elapsed = static_cast<float>(Time::Now() - begun)) {
    const auto shown =
        static_cast<int>(Lerp(static_cast<float>(start), static_cast<float>(amount), elapsed / length));
    goldAmountTxt->SetText(std::to_string(shown));
    co_await (goldtxtRefreshRate > 0 ? Seconds(goldtxtRefreshRate) : NextFrame());
  }
  // The loop ends before the full length is drawn, and the cast cuts fractions: from 0 to 10, 95%
  // of the way shows 9. This line puts the exact amount there.
  goldAmountTxt->SetText(std::to_string(amount));
}

Task MatchInfoPanelView::TimerRoutine(DateTime matchStartTime) {
  // Runs until StopClock. Each pass measures again from the start time, so late wake-ups do not
  // add up to a slow clock.
  while (true) {
    const auto elapsed = std::chrono::floor<std::chrono::seconds>(Time::LocalNow() - matchStartTime);
    SetTimerText(ClockText(elapsed));
    co_await Seconds(kClockStepSeconds);
  }
}

// The controller.

MatchPanelInfoController::MatchPanelInfoController(PrototypeLogic& logic, MatchInfoPanelView& view)
    : view(view) {
  logic.GoldChanged.Add(*this, [this](std::int16_t gold) { this->view.SetGoldAmount(gold); });
  logic.MatchEnded.Add(*this, &MatchPanelInfoController::OnMatchEnded);
  logic.MatchStarted.Add(*this, &MatchPanelInfoController::OnMatchStarted);
}

void MatchPanelInfoController::OnMatchStarted() {
  // Must come from the same local clock that TimerRoutine reads, or the difference would be wrong.
  matchStartTime = Time::LocalNow();
  view.StartClock(matchStartTime);
}

void MatchPanelInfoController::OnMatchEnded(bool) {
  view.StopClock();
}

}  // namespace vorrak
