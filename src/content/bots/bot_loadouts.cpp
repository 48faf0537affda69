/*
 * Holds the table of bot loadouts, draws one at random and checks the authored guardians against
 * the unit assets. The check runs on loading when the world's options ask for it, and a failure
 * there stops the load with an exception.
 */
#include "content/bots/bot_loadouts.h"

#include <algorithm>
#include <set>

#include "core/log.h"
#include "engine/engine.h"
#include "units/unit_data.h"

namespace vorrak {

VORRAK_TYPE(BotLoadouts);

void BotLoadout::Describe(Type<BotLoadout>& type) {
  type.Field("hero", &BotLoadout::hero)
      .Field("guardians", &BotLoadout::guardians)
      .Field("cards", &BotLoadout::cards)
      .Field("skins", &BotLoadout::skins);
}

void BotLoadouts::Describe(Type<BotLoadouts>& type) {
  type.Field("loadouts", &BotLoadouts::loadouts);
}

void BotLoadouts::OnLoaded() {
  // The option is tested first, so the unit assets are not loaded for this check when it is off.
  if (World::Current().options.checksAssets && !ValidateUnits())
    throw DataError("a loadout has bad guardians");
}

const BotLoadout* BotLoadouts::GetRandomLoadout() const {
  if (loadouts.empty()) {
    Log::Error("Loadout field is empty");
    return nullptr;
  }
  // Points into the vector, so it holds only while this asset lives and its list is unchanged.
  return &loadouts[Random::Shared().Next(static_cast<int>(loadouts.size()))];
}

bool BotLoadouts::ValidateUnits() const {
  std::set<std::string> known;
  for (const auto& unit : Assets::LoadAll<UnitData>("units/data")) known.insert(unit->assetID);

  // A fault clears this flag but does not end the loops, so one run logs the faults of all
  // loadouts.
  bool isSound = true;
  for (std::size_t index = 0; index < loadouts.size(); ++index) {
    std::set<std::string> named;
    int position = 0;
    for (const std::string& guardian : loadouts[index].guardians) {
      // Logged positions count from 1, while the loadout index counts from 0.
      ++position;
      if (!known.contains(guardian)) {
        Log::Error("Loadout {} has a Guardian {} has an invalid asset ID. Does not match any unit datas",
                   index, position);
        isSound = false;
      }
      // insert reports false when the name is already in this loadout's set. An unknown guardian
      // named twice therefore logs both kinds of error.
      if (!named.insert(guardian).second) {
        Log::Error("Loadout {} contains a duplicate Guardian", index);
        isSound = false;
      }
    }
  }
  if (isSound) Log::Message("No error in Bot Loadouts");
  return isSound;
}

}  // namespace vorrak
