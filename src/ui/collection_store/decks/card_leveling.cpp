/*
 * Sends a card's upgrade request to the lobby, takes the answer, and plays the panel for the new
 * level. A success first updates the cached item and the count of upgrades, then raises OnLeveled;
 * a failure raises only OnError. The animation panel knows nothing of the request: its caller sets
 * name and level, then plays it.
 */
#include "ui/collection_store/decks/card_leveling.h"

#include "engine/animation/animator.h"
#include "engine/draw/particle_system.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/widgets.h"
#include "services/data/cloud_data_store.h"
#include "services/service.h"
#include "ui/collection_store/cards/card_view.h"
#include "ui/kit/optional_widgets.h"

namespace vorrak {

namespace {

constexpr std::string_view kUpgradesKey = "Upgrades";

}  // namespace

VORRAK_TYPE(CardLevelerCallbacks);

void CardLevelerCallbacks::Describe(Type<CardLevelerCallbacks>& type) {
  type.Call("LeveledUp", &CardLevelerCallbacks::LeveledUp, From::Server)
      .Call("ErrorUpgradingCard", &CardLevelerCallbacks::ErrorUpgradingCard, From::Server);
}

void CardLevelerCallbacks::Awake() {
  LobbyListener::Awake();
  accountId = AccountID();
}

void CardLevelerCallbacks::LevelUp(const std::string& cardID) {
  Lobby().RPC("LevelUp", accountId, cardID);
}

void CardLevelerCallbacks::LeveledUp(const std::string& cardId, int leftOverCards) {
  Handle<CloudDataStore> cache = Service::CloudData();
  if (cache) {
    if (std::shared_ptr<InventoryItem> card = cache->FindInventoryItem(cardId)) {
      card->remainingUses = leftOverCards;
      // The answer carries the copies left but not the level, so the cached level goes up by one
      // for each answer.
      ++card->level;
    }
    int count = 1;
    if (auto stored = cache->UserData.find(std::string(kUpgradesKey)); stored != cache->UserData.end()) {
      // A stored "4" becomes 5. With nothing stored, or text that is no number, the count is 1,
      // for this upgrade.
      count = std::atoi(stored->second.c_str()) + 1;
    }
    const TextMap upgrades{{std::string(kUpgradesKey), std::to_string(count)}};
    cache->UpdateUserData(upgrades);
    if (Handle<ICloudDataFetcher> fetcher = Service::CloudDataFetcher()) {
      fetcher->UpdatePlayerData(
          upgrades,
          {*this,
           [](const std::string& error) { LogInfo("Finished Updating Upgrade Statistic: {}", error); }},
          true);
    }
  }
  // Raised after the cache has changed, so that listeners who read it find the new level and
  // copies. It is raised without a cache too.
  OnLeveled.Raise(cardId);
}

void CardLevelerCallbacks::ErrorUpgradingCard(const std::string& errorMsg) {
  OnError.Raise(errorMsg);
}

VORRAK_TYPE(UpgradeAnimation);

void UpgradeAnimation::Describe(Type<UpgradeAnimation>& type) {
  type.Field("cardNameTxt", &UpgradeAnimation::cardNameTxt)
      .Field("lvlTxt", &UpgradeAnimation::lvlTxt)
      .Field("animator", &UpgradeAnimation::animator)
      .Field("trigger", &UpgradeAnimation::trigger)
      .Field("particleSystem", &UpgradeAnimation::particleSystem);
}

void UpgradeAnimation::Awake() {
  // An animator set on the field wins over the host's own.
  if (!animator) animator = Host().GetComponent<Animator>();
}

void UpgradeAnimation::SetName(std::string name) {
  ShowText(cardNameTxt, std::move(name));
}

void UpgradeAnimation::SetLevel(int level) {
  // A stored level of 2 is shown as 3.
  ShowText(lvlTxt, Localization::Get("General/level") + ": " + std::to_string(ShownCardLevel(level)));
}

void UpgradeAnimation::Play() {
  if (animator) animator->SetTrigger(trigger);
  if (particleSystem) particleSystem->Play();
}

}  // namespace vorrak
