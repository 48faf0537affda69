#pragma once

#include <memory>
#include <vector>

#include "client/lobby/lobby_collection.h"
#include "client/lobby/lobby_rewards.h"
#include "client/lobby/lobby_social.h"
#include "client/lobby/lobby_stores.h"
#include "engine/component.h"
#include "services/onboarding_progress.h"

namespace vorrak {

class OnboardingInitializer;

class CareerView;
class DeckSystemSettings;
struct FreeBoosterWidget;
class LobbyMatchmaking;
class LobbyPartyCallbacks;
class MainMenu;
class MatchLoadoutController;
class MatchResultsView;
class PlayerDashboardView;
class RewardsHandler;
class ServerVersioning;
class TopBarView;
class UnitDataStore;

// The views that several groups of screens share.
struct LobbyBuilderViews {
  static void Describe(Type<LobbyBuilderViews>& type);

  Handle<MainMenu> mainMenu;
  Handle<TopBarView> topBar;
  Handle<PlayerDashboardView> playerDashboardView;
  Handle<CareerView> careerView;
  // One for each team size.
  std::vector<Handle<MatchResultsView>> matchResultViews;
};

// Something that lets go of longer-lived services when its lobby scene ends.
class IDestroyable {
 public:
  virtual ~IDestroyable() = default;
  virtual void Destroy() = 0;
};

// Composes the lobby scene: it restores the player's loadout, tells the lobby that the player is here, and
// checks the version before a search. It owns the controllers of the screens, whose subscriptions end with
// them.
class LobbyBuilder : public Component {
 public:
  static void Describe(Type<LobbyBuilder>& type);

 private:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LoadPreviousLoadout();
  Task Connect();
  void OnConnected();
  Task ReturnToLobbyOnceTheResultsAreLeft();
  void CheckServerVersion();
  void ProceedMatchMaking();
  void OnOnboardingTriggered(OnboardingGroup group);
  // Takes hero and guardians out of the loadout.
  static void ClearSquad();

  template <class Controller, class... Args>
  Controller& Create(Args&&... args) {
    auto controller = std::make_unique<Controller>(std::forward<Args>(args)...);
    Controller& created = *controller;
    controllers.push_back(std::move(controller));
    return created;
  }

  void AssembleScreens();

  // In lobby_collection.cpp.
  void InitItemFactory();
  // Those that the collection counts as the player's, such as the ones that are not sold.
  void AddCollectionGuardians(std::vector<std::string>& available);
  void AssembleUnitSelection();
  void AssemblePurchasing();
  void AssemblePortraitsAndDecks();

  // In lobby_stores.cpp.
  void AssembleStores();
  // The booster store's free-booster widget, for the bottom bar.
  FreeBoosterWidget FreeBoosterHooks();
  // Comes before the bottom bar, which reads the refreshed time of the free booster on the same event.
  void AssembleFreeBoosterRefresh();
  bool HasFreeBoosterTimer() const;

  // In lobby_rewards.cpp.
  void AssembleProfile();
  void AssembleBottomBar();
  void AssembleRewardReveals();

  // In lobby_social.cpp.
  void AssembleLeaderboard();
  void AssembleFriends();
  void AssembleSettings();

  Handle<LobbyMatchmaking> matchmaking;
  std::shared_ptr<DeckSystemSettings> deckSystemSettings;
  Handle<MatchLoadoutController> matchLoadoutCtrl;
  Handle<ServerVersioning> serverVersioning;
  Handle<RewardsHandler> rewardsHandler;
  Handle<UnitDataStore> unitDataStore;
  // An onboarding group of this scene began, and leads the player to choose their squad.
  bool leadsOnboarding = false;
  Handle<LobbyPartyCallbacks> partyCallbacks;
  LobbyBuilderViews views;
  LobbyCollection collection;
  LobbyStores stores;
  LobbySocial social;
  LobbyRewards rewards;
  std::vector<Handle<OnboardingInitializer>> onboardingInits;

  std::vector<std::unique_ptr<Object>> controllers;
};

}  // namespace vorrak
