#include "client/lobby/lobby_builder.h"

#include "client/onboarding/element_collection.h"
#include "client/onboarding/onboarding_initializer.h"
#include "client/start_up/server_versioning.h"
#include "content/match_settings.h"
#include "content/player/loadout_selector.h"
#include "content/player/player_profile.h"
#include "content/settings/deck_system_settings.h"
#include "content/stores/data_stores.h"
#include "core/log.h"
#include "engine/engine.h"
#include "services/account/account.h"
#include "services/data/cloud_data_store.h"
#include "services/data/title_data.h"
#include "services/lobby/lobby_connecter.h"
#include "services/lobby/lobby_matchmaking.h"
#include "services/lobby/lobby_party_callbacks.h"
#include "services/match/match_results_panel_manager.h"
#include "services/onboarding_progress.h"
#include "services/player/user_data.h"
#include "services/rewards/rewards_handler.h"
#include "services/service.h"
#include "skills/cards/deck_system_utility.h"
#include "ui/kit/main_menu.h"
#include "ui/social_account/match_flow/match_loadout_controller.h"
#include "ui/social_account/match_flow/match_results_view.h"
#include "ui/social_account/profile/career_view.h"
#include "ui/social_account/profile/player_dashboard_view.h"
#include "ui/social_account/profile/top_bar_view.h"

namespace vorrak {

void LobbyBuilderViews::Describe(Type<LobbyBuilderViews>& type) {
  type.Field("mainMenu", &LobbyBuilderViews::mainMenu)
      .Field("topBar", &LobbyBuilderViews::topBar)
      .Field("playerDashboardView", &LobbyBuilderViews::playerDashboardView)
      .Field("careerView", &LobbyBuilderViews::careerView)
      .Field("matchResultViews", &LobbyBuilderViews::matchResultViews);
}

VORRAK_TYPE(LobbyBuilder);

void LobbyBuilder::Describe(Type<LobbyBuilder>& type) {
  type.Field("matchmaking", &LobbyBuilder::matchmaking)
      .Field("deckSystemSettings", &LobbyBuilder::deckSystemSettings)
      .Field("matchLoadoutCtrl", &LobbyBuilder::matchLoadoutCtrl)
      .Field("serverVersioning", &LobbyBuilder::serverVersioning)
      .Field("rewardsHandler", &LobbyBuilder::rewardsHandler)
      .Field("partyCallbacks", &LobbyBuilder::partyCallbacks)
      .Field("views", &LobbyBuilder::views)
      .Field("collection", &LobbyBuilder::collection)
      .Field("stores", &LobbyBuilder::stores)
      .Field("social", &LobbyBuilder::social)
      .Field("rewards", &LobbyBuilder::rewards)
      .Field("onboardingInits", &LobbyBuilder::onboardingInits);
}

void LobbyBuilder::Awake() {
  DeckSystemUtility::Set(deckSystemSettings);
  // A scene shown without a lobby link, as by the developer tools, leaves matchmaking idle.
  if (Service::LobbyConnector()) matchmaking->Init();
  if (const Handle<DataStores> stores = DataStores::Instance()) unitDataStore = &stores->Units();
  controllers.clear();
  InitItemFactory();
  LoadPreviousLoadout();
  AssembleScreens();
  if (matchLoadoutCtrl) matchLoadoutCtrl->OnStartGamePressed.Add(*this, &LobbyBuilder::CheckServerVersion);
  for (const Handle<OnboardingInitializer>& init : onboardingInits) {
    if (init) init->OnboardingTriggered.Add(*this, &LobbyBuilder::OnOnboardingTriggered);
  }
}

void LobbyBuilder::OnOnboardingTriggered(OnboardingGroup) {
  Log::Message("Triggering on LOBBY");
  Host().AddComponent<ElementCollection>();
  // The group leads the player to choose hero and guardians with their own hands, so whatever the loadout
  // held before (the tutorial's, or one restored on this device) goes, whether or not its first step is on
  // screen yet.
  leadsOnboarding = true;
  ClearSquad();
}

void LobbyBuilder::ClearSquad() {
  LoadoutSelector::RemoveHero();
  for (int slot = 0; slot < LoadoutSelector::kGuardianSlots; ++slot) LoadoutSelector::RemoveGuardian(slot);
}

void LobbyBuilder::Start() {
  StartRoutine(Connect());
}

void LobbyBuilder::OnDestroy() {
  for (const std::unique_ptr<Object>& controller : controllers) {
    if (auto* destroyable = dynamic_cast<IDestroyable*>(controller.get())) destroyable->Destroy();
  }
  controllers.clear();
}

void LobbyBuilder::LoadPreviousLoadout() {
  const Handle<IAccount>& account = Service::Account();
  if (!account || !unitDataStore) return;
  // A guest starts without hero and guardians, but plays with the cards and decks kept on the device's
  // account.
  if (account->IsGuest()) {
    if (InstanceOf<IPlayerProfile>()) LoadoutSelector::LoadPreviousDeck(account->ID());
    return;
  }
  std::vector<std::string> available;
  if (const Handle<CloudDataStore>& cloud = Service::CloudData()) {
    available = cloud->Title().WeeklyGuardians();
    for (const std::string& owned : cloud->User().OwnedGuardians) {
      if (std::ranges::find(available, owned) == available.end()) available.push_back(owned);
    }
  }
  AddCollectionGuardians(available);
  // The skins are not filtered by ownership here.
  LoadoutSelector::LoadPrevious(account->ID(), *unitDataStore, available, {});
}

Task LobbyBuilder::Connect() {
  // A guest may come straight from the tutorial, before anything of the device's account was read: its
  // money, profile and cards come with this.
  if (Service::Account() && Service::Account()->IsGuest() && Service::CloudData())
    Service::CloudData()->UpdateCombinedData();
  const Handle<ILobbyConnecter>& lobby = Service::LobbyConnector();
  if (lobby && lobby->IsConnected()) {
    OnConnected();
  } else if (lobby) {
    lobby->Connected.Add(*this, &LobbyBuilder::OnConnected);
    lobby->Connect();
  }
  // Lets the scene's other objects start before the tutorial takes the loadout apart.
  for (int frame = 0; frame < 3; ++frame) co_await NextFrame();
  if (leadsOnboarding || Progress::IsOnboardingRunning()) ClearSquad();
}

void LobbyBuilder::OnConnected() {
  if (Service::Account() && Service::Account()->IsNew()) {
    Log::Message("The account is new, so the lobby is asked for its starter items");
    if (rewardsHandler) rewardsHandler->GrantNoobieItems();
  }
  const bool hasResults = MatchResultsPanelManager::HasMatchResults();
  // The tutorial keeps no results, yet one played to its end was not left early.
  const bool didFinishMatch = MatchResultsPanelManager::TakeWhetherTheMatchEnded() || hasResults;
  if (hasResults && Service::MatchSettings())
    matchmaking->ChooseGameType(Service::MatchSettings()->MatchType);
  // The party counts a player as back from the match once they have left its results, so that the others
  // see them as still on the results until then.
  if (MatchResultsPanelManager::AreResultsOnScreen()) {
    StartRoutine(ReturnToLobbyOnceTheResultsAreLeft());
  } else {
    matchmaking->HandleReturnToLobby(didFinishMatch);
  }
  // Later reconnections do not announce the player again.
  if (const Handle<ILobbyConnecter>& lobby = Service::LobbyConnector())
    lobby->Connected.Remove(*this, &LobbyBuilder::OnConnected);
}

Task LobbyBuilder::ReturnToLobbyOnceTheResultsAreLeft() {
  co_await Until([] { return !MatchResultsPanelManager::AreResultsOnScreen(); });
  matchmaking->HandleReturnToLobby(true);
}

void LobbyBuilder::CheckServerVersion() {
  if (!serverVersioning) return ProceedMatchMaking();
  StartRoutine(serverVersioning->Check({*this, [this](bool isValid) {
                                          if (!isValid) return;
                                          Log::Message("Server is the right version.");
                                          ProceedMatchMaking();
                                        }}));
}

void LobbyBuilder::ProceedMatchMaking() {
  matchmaking->StartMatchmaking(MatchType::None, false);
}

// Controllers hear a shared event in the order in which they were created.
void LobbyBuilder::AssembleScreens() {
  AssembleUnitSelection();
  AssembleLeaderboard();
  AssemblePurchasing();
  AssembleProfile();
  AssembleFreeBoosterRefresh();
  AssembleBottomBar();
  AssembleFriends();
  AssembleRewardReveals();
  AssemblePortraitsAndDecks();
  AssembleStores();
  AssembleSettings();
}

}  // namespace vorrak
