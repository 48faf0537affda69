/*
 * Prepares a match without login or lobby, then hands over to the scene "Match_Client". Run is a
 * single routine that goes through content, tutorial progress, identity, match settings, card
 * metadata and loadout in turn. The steps leave their results in shared places such as
 * MatchSettings and LoadoutSelector, and MatchClientBuilder reads the lane, the server address and
 * the number of lanes from there when it wakes. All of it must therefore be in place before the
 * scene change at the end.
 */
#include "client/match/local_match_loader.h"

#include "content/cards/card_meta_data.h"
#include "content/content_manager.h"
#include "content/match_settings.h"
#include "content/player/deck.h"
#include "content/player/loadout_selector.h"
#include "content/settings/deck_system_settings.h"
#include "content/stores/data_stores.h"
#include "core/log.h"
#include "core/settings_syncer.h"
#include "engine/engine.h"
#include "engine/system_info.h"
#include "match/protocol/match_network_operations_fascade.h"
#include "match/protocol/match_server_config.h"
#include "services/account/account.h"
#include "services/loading/loading_screen.h"
#include "services/onboarding_progress.h"
#include "services/service.h"
#include "skills/cards/deck_system_utility.h"

namespace vorrak {
namespace {

constexpr int kRandomIds = 100'000;

// Ten characters. The device id itself opens an account, so no part of it is shown.
std::string DeviceTag() {
  // The hash is padded with zeros to sixteen hex digits, so the cut always finds ten:
  // 0x1234567890ab becomes "00001234567890ab" and gives "0000123456".
  return fmt::format("{:016x}", std::hash<std::string>()(SystemInfo::DeviceId())).substr(0, 10);
}

}  // namespace

VORRAK_TYPE(LocalMatchLoader);

void LocalMatchLoader::Describe(Type<LocalMatchLoader>& type) {
  using Self = LocalMatchLoader;
  type.Field("useRandomId", &Self::useRandomId)
      .Field("onboarding", &Self::onboarding)
      .Field("targetPlayerLane", &Self::targetPlayerLane)
      .Field("Hero", &Self::Hero)
      .Field("Guardian1", &Self::Guardian1)
      .Field("Guardian2", &Self::Guardian2)
      .Field("Guardian3", &Self::Guardian3)
      .Field("Guardian4", &Self::Guardian4)
      .Field("Cards", &Self::Cards)
      .Field("ServerHostIP", &Self::ServerHostIP)
      .Field("ServerHostPort", &Self::ServerHostPort)
      .Field("serverConfig", &Self::serverConfig)
      .Field("deckSystemSettings", &Self::deckSystemSettings)
      .Field("jsonSyncer", &Self::jsonSyncer);
}

Task LocalMatchLoader::Run() {
  DeckSystemUtility::Set(deckSystemSettings);
  Scenes::LoadAdditive("AudioBootstrapper");
  bool hasContent = false;
  co_await ContentManager::LoadClientContent(
      {*this, [&hasContent](bool isLoaded) { hasContent = isLoaded; }});
  // Ending here leaves the progress, the account and the match settings as they were.
  if (!hasContent) co_return LogError("A local match needs the content documents: is the backend running?");

  // Settled before the scene change, because OnboardingInitializer compares its group with the
  // stored progress once, in its Awake.
  if (onboarding) {
    Progress::Restart();
  } else {
    Progress::SetComplete();
  }
  TakeIdentity();
  FillMatchSettings();

  bool hasAnswer = false;
  jsonSyncer->SetDevelopmentEnviroment(DeploymentEnvironment::CurrentEnviroment());
  jsonSyncer->FetchByType<CardMetaDatas>({*this, [&hasAnswer](std::shared_ptr<CardMetaDatas> cards) {
                                            if (cards)
                                              CardSkillDataStore::Instance()->SetCardMetaDatas(cards);
                                            // Set for an empty answer too: the card store is then
                                            // left alone and the routine goes on. The wait below
                                            // has no time limit and lasts until this callback
                                            // runs.
                                            hasAnswer = true;
                                          }});
  co_await Until([&hasAnswer] { return hasAnswer; });

  ChooseLoadout();
  // The returned instance is not used here; the call sees to it that one exists before the match
  // scene loads.
  MatchNetworkOperationsFascade::BaseInstance();
  Log::Message("Created the client's match operations");
  Service::LoadingScreen()->LoadNextScene("Match_Client", true, false);
}

void LocalMatchLoader::TakeIdentity() const {
  // A draw of 482 gives "FastMatch482". Without useRandomId, two clients on one device get the
  // same id.
  const std::string id =
      "FastMatch" + (useRandomId ? std::to_string(Random::Shared().Next(kRandomIds)) : DeviceTag());
  Service::Account()->UpdateUser(id, id);
  Service::Account()->SetGuestName();
  Log::Message("Setting Name {} and ID {}", Service::Account()->DisplayName(), id);
}

void LocalMatchLoader::FillMatchSettings() const {
  MatchSettings& settings = *Service::MatchSettings();
  settings.PlayerLaneID = targetPlayerLane;
  settings.MatchServerIP = ServerHostIP;
  settings.MatchServerPort = ServerHostPort;
  settings.IsLocalMatch = true;
  settings.IsTutorialMatch = onboarding;
  settings.LanesToCreate = serverConfig->numTotalParticipants;
  // The settings object is shared, so entries from an earlier match would otherwise stay in front
  // of the new ones.
  settings.PlayersInMatch.clear();
  for (int slot = 0; slot < settings.LanesToCreate; ++slot) {
    // Slots count from zero and shown names from one: slot 2 is account "p2", named "Bot 3" or
    // "Player 3". The call to at() throws if the configuration lists fewer slots than
    // participants.
    const bool isBot = serverConfig->slotsForPlayers.at(slot) == MatchServerConfig::kBotSlot;
    settings.PlayersInMatch.push_back(
        {.AccountID = fmt::format("p{}", slot),
         .DisplayName = fmt::format("{} {}", isBot ? "Bot" : "Player", slot + 1)});
  }
}

// Runs after the content has loaded, since the asset ids are looked up in the unit store.
void LocalMatchLoader::ChooseLoadout() const {
  UnitDataStore& units = Service::DataStores()->Units();
  LoadoutSelector::SetHeroUnit(units.GetUnitDataByAssetID(Hero));
  for (const std::string* guardian : {&Guardian1, &Guardian2, &Guardian3, &Guardian4}) {
    if (!guardian->empty()) LoadoutSelector::AddGuardian(units.GetUnitDataByAssetID(*guardian));
  }
  // A deck that is already selected is kept and extended; an empty one is made only when there is
  // none, so that AddCard has a deck to work on.
  if (!LoadoutSelector::SelectedDeck()) LoadoutSelector::SetDeck(std::make_shared<Deck>());
  for (const std::string& card : Cards) {
    if (!card.empty()) LoadoutSelector::SelectedDeck()->AddCard(card);
  }
}

}  // namespace vorrak
