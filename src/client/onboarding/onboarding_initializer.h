// Starting an onboarding group, and the loadout of the tutorial match.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/data/names.h"
#include "services/onboarding_progress.h"

namespace vorrak {

// Loads the step chain of one group when the stored progress is exactly the group before it. Without
// `waitForTrigger` it does so as soon as its object starts.
class OnboardingInitializer : public Component {
 public:
  static void Describe(Type<OnboardingInitializer>& type);

  bool IsTriggeredToStart() const { return canStart; }
  vorrak::OnboardingGroup OnboardingGroup() const { return loadGroup; }
  // Loads the chain if the group may start, and says whether it could.
  bool TriggerIfCanStart();

  // After the chain is in the scene.
  Event<vorrak::OnboardingGroup> OnboardingTriggered;

 private:
  void Awake() override;
  void Start() override;
  void Init();

  bool waitForTrigger = false;
  vorrak::OnboardingGroup loadGroup = vorrak::OnboardingGroup::None;
  // The asset folder that holds one chain template per group, named after the group.
  std::string loader = "onboarding";
  bool canStart = false;
};

// The hero, guardians and cards that the tutorial match is played with.
class OnboardingSettings : public Component {
 public:
  struct Loadout {
    static void Describe(Type<Loadout>& type);

    std::string hero;
    std::vector<std::string> guardians;
    std::vector<std::string> cards;
  };

  static void Describe(Type<OnboardingSettings>& type);

  // Puts the tutorial loadout in place of the selection, without saving it.
  void SetDefault() const;

 private:
  Loadout defaultLoadout;
  Sprite heroSkillIcon1;
  Sprite heroSkillIcon2;
};

}  // namespace vorrak
