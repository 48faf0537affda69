/*
 * Saves the last completed onboarding group in the preferences, while the running flag and the
 * chain's end event live per world and are not saved.
 */
#include "services/onboarding_progress.h"

#include "core/prefs.h"
#include "engine/world.h"

namespace vorrak {
namespace {

constexpr auto kPrefKey = "CompletedOnboardingGroup";

struct RunningStep {
  bool isOnboardingRunning = false;
  Event<> chainEnded;
};

}  // namespace

OnboardingGroup Progress::GetLastCompletedGroup() {
  // The enum's number is what gets stored, so reordering the groups would change what saved values
  // mean.
  return static_cast<OnboardingGroup>(Prefs::GetInt(kPrefKey, static_cast<int>(OnboardingGroup::None)));
}

void Progress::Save(OnboardingGroup groupCompleted) {
  Prefs::SetInt(kPrefKey, static_cast<int>(groupCompleted));
}

bool Progress::IsOnboardingRunning() {
  return PerWorld<RunningStep>().isOnboardingRunning;
}

void Progress::SetOnboardingRunning(bool isRunning) {
  PerWorld<RunningStep>().isOnboardingRunning = isRunning;
}

Event<>& Progress::ChainEnded() {
  return PerWorld<RunningStep>().chainEnded;
}

}  // namespace vorrak
