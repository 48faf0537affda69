#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "content/bots/bot_loadouts.h"
#include "content/player/player_loadout_data.h"
#include "engine/component.h"

namespace vorrak {

// A rated match's bot comes in at most this far below its human players' average rating, and less than this
// far above it.
constexpr int kBotRatingSpread = 100;

// Makes up bots, for the lobby's empty seats and for a match server's bot lanes. Both scenes take it from
// `assets/content/bot_generator`.
class BotGenerator : public Component {
 public:
  static void Describe(Type<BotGenerator>& type);

  // Throws DataError when there is no loadout to draw. The deck rules must have been set.
  PlayerLoadoutData Generate(int baseRating = 0, int baseLevel = 1, bool isTrainingBot = false,
                             bool isOnboardingBot = false) const;
  // The words are never one of `excludeNames`; a number may follow them.
  std::string GenerateBotName(std::span<const std::string> excludeNames = {}) const;
  // A training bot plays `trainingLoadout` when it has a hero, so that practice meets only what a new account
  // can own; other bots draw from the table.
  void FillLoadoutWithUnits(PlayerLoadoutData& loadout, bool isOnboarding, bool isTraining = false) const;

 private:
  std::shared_ptr<BotLoadouts> loadouts;
  BotLoadout onboardingLoadout;
  BotLoadout trainingLoadout;
  // Of training and onboarding bots.
  std::string defaultBotName;
  std::string portraitID;
  std::vector<std::string> adjectives;
  std::vector<std::string> nouns;
};

}  // namespace vorrak
