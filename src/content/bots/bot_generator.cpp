/*
 * Puts together a bot's whole loadout from random draws and authored data. Generate settles the
 * name, account id, rating and level first, then lets FillLoadoutWithUnits copy the hero,
 * guardians, cards and skins from one BotLoadout. Which one depends on the two bot flags, and
 * BotLoadouts supplies the random pick. Nothing is kept between calls except the state of the
 * shared random generator.
 */
#include "content/bots/bot_generator.h"

#include <algorithm>

#include "core/text_helpers.h"
#include "engine/engine.h"
#include "skills/cards/deck_system_utility.h"

namespace vorrak {
namespace {

constexpr std::size_t kMaxBotNameLength = 20;
constexpr int kNameNumberLimit = 9999;
constexpr int kAccountNumberLimit = 9'999'999;
constexpr int kMaxBotLevel = 20;

// Next gives 0 up to but not including `chances`, so OneIn(3) holds for one of three equally
// likely results.
bool OneIn(int chances) {
  return Random::Shared().Next(chances) == 0;
}

// at() throws on an index outside the list, so an empty word list ends in an exception instead of
// a bad reference.
const std::string& AnyOf(const std::vector<std::string>& words) {
  return words.at(Random::Shared().Next(static_cast<int>(words.size())));
}

}  // namespace

VORRAK_TYPE(BotGenerator);

void BotGenerator::Describe(Type<BotGenerator>& type) {
  type.Field("loadouts", &BotGenerator::loadouts)
      .Field("onboardingLoadout", &BotGenerator::onboardingLoadout)
      .Field("trainingLoadout", &BotGenerator::trainingLoadout)
      .Field("defaultBotName", &BotGenerator::defaultBotName)
      .Field("portraitID", &BotGenerator::portraitID)
      .Field("adjectives", &BotGenerator::adjectives)
      .Field("nouns", &BotGenerator::nouns);
}

PlayerLoadoutData BotGenerator::Generate(int baseRating, int baseLevel, bool isTrainingBot,
                                         bool isOnboardingBot) const {
  PlayerLoadoutData loadout;
  loadout.DisplayName = isTrainingBot || isOnboardingBot ? defaultBotName : GenerateBotName();
  loadout.AccountID = fmt::format("BOT{}", Random::Shared().Next(kAccountNumberLimit));
  loadout.PortraitID = portraitID;
  loadout.Rating = std::max(baseRating, 0);
  // A level of 0 becomes 1 and one of 35 becomes 20.
  loadout.Level = std::clamp(baseLevel, 1, kMaxBotLevel);
  // The flags go in the opposite order to Generate's own parameters. Both are bools, so a swap
  // would still compile.
  FillLoadoutWithUnits(loadout, isOnboardingBot, isTrainingBot);
  return loadout;
}

std::string BotGenerator::GenerateBotName(std::span<const std::string> excludeNames) const {
  std::string name;
  do {
    // The exclusion test sees the words before any number is added. The loop ends only on a name
    // outside `excludeNames`, so the word lists must offer at least one.
    name = OneIn(3) ? "" : AnyOf(adjectives);
    name += AnyOf(nouns);
  } while (std::ranges::count(excludeNames, name) > 0);
  if (OneIn(2)) return name;
  return Truncate(name + std::to_string(Random::Shared().Range(1, kNameNumberLimit)), kMaxBotNameLength);
}

void BotGenerator::FillLoadoutWithUnits(PlayerLoadoutData& loadout, bool isOnboarding,
                                        bool isTraining) const {
  // Onboarding wins when both flags are set. A missing table and an empty one both leave null
  // here, which the check below turns into an exception.
  const BotLoadout* source = isOnboarding                                  ? &onboardingLoadout
                             : isTraining && !trainingLoadout.hero.empty() ? &trainingLoadout
                             : loadouts                                    ? loadouts->GetRandomLoadout()
                                                                           : nullptr;
  if (!source) throw DataError("there is no loadout to give a bot");
  // The array has seven cards, so a deck size of 5 copies the first five and one of 9 copies
  // seven, never reading past the end.
  const auto deckSize = std::min<std::ptrdiff_t>(DeckSystemUtility::DeckSize(), std::ssize(source->cards));
  loadout.SelectedHero = source->hero;
  loadout.SelectedGuardians.emplace(source->guardians.begin(), source->guardians.end());
  loadout.SelectedCards.emplace(source->cards.begin(), source->cards.begin() + deckSize);
  loadout.SelectedSkins = source->skins;
}

}  // namespace vorrak
