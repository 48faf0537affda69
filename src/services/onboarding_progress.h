#pragma once

#include "engine/enum_names.h"
#include "engine/event.h"

namespace vorrak {

// In the order in which a new player meets them.
enum class OnboardingGroup { None, MatchTutorial, LobbyWelcome, LobbyTour };
VORRAK_ENUM(OnboardingGroup, None, MatchTutorial, LobbyWelcome, LobbyTour)

// How far this device's player has come through the onboarding.
class Progress {
 public:
  static bool IsFirstPlay() { return GetLastCompletedGroup() < OnboardingGroup::MatchTutorial; }
  static OnboardingGroup GetLastCompletedGroup();
  static void Save(OnboardingGroup groupCompleted);
  static void SetComplete() { Save(OnboardingGroup::LobbyTour); }
  static void Restart() { Save(OnboardingGroup::None); }
  static bool DoWeSkipLogin() { return GetLastCompletedGroup() < OnboardingGroup::LobbyWelcome; }

  // Whether a step is on screen. The steps say so themselves.
  static bool IsOnboardingRunning();
  static void SetOnboardingRunning(bool isRunning);
  // Raised when the last step of a chain has gone and the player stays where it left them: what held back
  // for the steps may come now.
  static Event<>& ChainEnded();
};

}  // namespace vorrak
