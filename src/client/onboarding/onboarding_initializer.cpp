/*
 * Starts one onboarding group and puts the tutorial's loadout in place. The initializer decides in
 * Awake whether its group is next, then loads the chain from Start or when TriggerIfCanStart is
 * called. The settings class works apart from it, writing to the shared LoadoutSelector and
 * MatchSettings; MatchClientBuilder applies it once the initializer reports that the tutorial can
 * start.
 */
#include "client/onboarding/onboarding_initializer.h"

#include "content/content_manager.h"
#include "content/match_settings.h"
#include "content/player/deck.h"
#include "content/player/loadout_selector.h"
#include "engine/engine.h"
#include "services/service.h"

namespace vorrak {

VORRAK_TYPE(OnboardingInitializer);
VORRAK_TYPE(OnboardingSettings);

void OnboardingInitializer::Describe(Type<OnboardingInitializer>& type) {
  using Self = OnboardingInitializer;
  type.Field("waitForTrigger", &Self::waitForTrigger)
      .Field("loadGroup", &Self::loadGroup)
      .Field("loader", &Self::loader)
      .Method("TriggerIfCanStart", &Self::TriggerIfCanStart);
}

void OnboardingInitializer::Awake() {
  // Decided once, so progress saved later does not change it. A group with value 3 can start only
  // when the last completed one has value 2.
  canStart = static_cast<int>(loadGroup) == static_cast<int>(Progress::GetLastCompletedGroup()) + 1;
}

void OnboardingInitializer::Start() {
  if (canStart && !waitForTrigger) Init();
}

bool OnboardingInitializer::TriggerIfCanStart() {
  if (canStart) Init();
  // The flag is not reset, so IsTriggeredToStart still answers true after the chain is loaded.
  return canStart;
}

void OnboardingInitializer::Init() {
  // With the default folder, the group MatchTutorial loads "onboarding/MatchTutorial".
  Instantiate(Template(fmt::format("{}/{}", loader, EnumName(loadGroup))));
  OnboardingTriggered.Raise(loadGroup);
}

void OnboardingSettings::Loadout::Describe(Type<Loadout>& type) {
  type.Field("hero", &Loadout::hero).Field("guardians", &Loadout::guardians).Field("cards", &Loadout::cards);
}

void OnboardingSettings::Describe(Type<OnboardingSettings>& type) {
  using Self = OnboardingSettings;
  type.Field("defaultLoadout", &Self::defaultLoadout)
      .Field("heroSkillIcon1", &Self::heroSkillIcon1)
      .Field("heroSkillIcon2", &Self::heroSkillIcon2);
}

void OnboardingSettings::SetDefault() const {
  LoadoutSelector::SetHeroUnit(ContentManager::GetUnitDataByAssetID(defaultLoadout.hero));
  // A fresh deck comes first, because the cards below go into whichever deck is selected and would
  // otherwise extend the earlier one.
  LoadoutSelector::SetDeck(std::make_shared<Deck>(), false);
  for (const std::string& guardian : defaultLoadout.guardians) {
    LoadoutSelector::AddGuardian(ContentManager::GetUnitDataByAssetID(guardian), false);
  }
  for (const std::string& card : defaultLoadout.cards) LoadoutSelector::SelectedDeck()->AddCard(card);
  MatchSettings& settings = *Service::MatchSettings();
  settings.Skill1Sprite = heroSkillIcon1;
  settings.Skill2Sprite = heroSkillIcon2;
}

}  // namespace vorrak
