#include "client/lobby/lobby_builder.h"

#include "engine/engine.h"
#include "ui/kit/main_menu.h"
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
  type.Field("views", &LobbyBuilder::views)
      .Field("collection", &LobbyBuilder::collection)
      .Field("stores", &LobbyBuilder::stores)
      .Field("social", &LobbyBuilder::social);
}

void LobbyBuilder::Awake() {
  AssembleScreens();
}

void LobbyBuilder::OnDestroy() {
  controllers.clear();
}

// Controllers hear a shared event in the order in which they were created.
void LobbyBuilder::AssembleScreens() {
  AssembleUnitSelection();
  AssembleLeaderboard();
  AssemblePurchasing();
  AssembleProfile();
  AssembleBottomBar();
  AssembleFriends();
  AssembleRewardReveals();
  AssemblePortraitsAndDecks();
  AssembleStores();
  AssembleSettings();
}

void LobbyBuilder::AssembleProfile() {}

}  // namespace vorrak
