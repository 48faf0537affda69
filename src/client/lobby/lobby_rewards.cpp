/*
 * Creates the controllers for the profile, the bottom bar, the match reveals, the login calendar
 * and the reward center, each only when the handles it dereferences are present. They are joined
 * through events: a match left early goes to one reveal controller, and an award in the reward
 * center reaches the booster store and the bottom bar through the builder's controller list, or
 * starts the pack show.
 */
#include "client/lobby/lobby_rewards.h"

#include "client/lobby/lobby_builder.h"
#include "content/settings/rewards_settings.h"
#include "content/stores/data_stores.h"
#include "engine/engine.h"
#include "services/lobby/lobby_matchmaking.h"
#include "services/rewards/booster_pack_timer_tracker.h"
#include "services/rewards/rewards_handler.h"
#include "ui/collection_store/rewards/bottom_bar.h"
#include "ui/collection_store/rewards/daily_login.h"
#include "ui/collection_store/rewards/reward_center.h"
#include "ui/collection_store/rewards/reward_reveals.h"
#include "ui/collection_store/stores/booster_show.h"
#include "ui/collection_store/stores/booster_store.h"
#include "ui/kit/main_menu.h"
#include "ui/social_account/match_flow/match_results_view.h"
#include "ui/social_account/profile/career_view.h"
#include "ui/social_account/profile/player_dashboard_view.h"
#include "ui/social_account/profile/profile_controllers.h"
#include "ui/social_account/profile/top_bar_view.h"

namespace vorrak {
namespace {

// Gives an empty handle when the data stores do not exist, so the controllers below are still
// created without a badge loader.
Handle<PlayerBadgeLoader> Badges() {
  const Handle<DataStores> stores = DataStores::Instance();
  return stores ? Handle<PlayerBadgeLoader>(stores->Badges()) : Handle<PlayerBadgeLoader>();
}

}  // namespace

void LobbyRewards::Describe(Type<LobbyRewards>& type) {
  type.Field("rewardsSettings", &LobbyRewards::rewardsSettings)
      .Field("rewardCenter", &LobbyRewards::rewardCenter)
      .Field("dailyLoginView", &LobbyRewards::dailyLoginView)
      .Field("resupplyCrateView", &LobbyRewards::resupplyCrateView)
      .Field("eventRewardsNumberView", &LobbyRewards::eventRewardsNumberView)
      .Field("rewardWindowView", &LobbyRewards::rewardWindowView)
      .Field("levelUpView", &LobbyRewards::levelUpView)
      .Field("rewardUnlockAnimCtrl", &LobbyRewards::rewardUnlockAnimCtrl)
      .Field("boosterPackTracker", &LobbyRewards::boosterPackTracker);
}

// The two controllers are independent: a scene without the top bar can still have the career page.
// The career page needs its own view and the main menu, while the dashboard is passed on even when
// it is empty.
void LobbyBuilder::AssembleProfile() {
  if (views.topBar && views.playerDashboardView)
    Create<TopBarController>(*views.topBar, *views.playerDashboardView, Badges());
  if (views.careerView && views.mainMenu)
    Create<CareerController>(*views.careerView, *views.mainMenu, unitDataStore, Badges(),
                             views.playerDashboardView);
}

void LobbyBuilder::AssembleBottomBar() {
  if (!rewardsHandler || !rewards.rewardsSettings) return;
  Create<BottomBarController>(*rewardsHandler, rewards.rewardUnlockAnimCtrl, rewards.rewardsSettings,
                              rewards.resupplyCrateView, FreeBoosterHooks(), rewards.eventRewardsNumberView,
                              rewards.boosterPackTracker);
}

void LobbyBuilder::AssembleRewardReveals() {
  // Remembers the first controller made, so that a match left early shows one level-up and not one
  // for each team size. With three views of which the first is empty, it is the second view's
  // controller. The pointer stays valid while the list grows, because the list moves its
  // unique_ptrs and not the controllers they own.
  RewardAnimationController* levelUps = nullptr;
  for (const Handle<MatchResultsView>& results : views.matchResultViews) {
    if (!results) continue;
    auto& controller =
        Create<RewardAnimationController>(*results, rewards.rewardWindowView, rewards.levelUpView, Badges(),
                                          views.playerDashboardView, ContentItemSprite);
    if (!levelUps) levelUps = &controller;
  }
  // A match left early has no results page: its level-up follows the player's data read after its end.
  if (levelUps && matchmaking)
    matchmaking->LeftMatchLevelledUp.Add(*levelUps, &RewardAnimationController::ShowLevelUp);
  if (rewardsHandler && rewards.rewardsSettings && rewards.dailyLoginView)
    Create<DailyLoginController>(*rewardsHandler, rewards.rewardsSettings, ContentItemSprite,
                                 *rewards.dailyLoginView);
  if (rewards.rewardCenter) {
    auto& center = Create<RewardCenterController>(*rewards.rewardCenter, ContentItemSprite);
    // The store is made after the centre, so it is looked up when a booster comes: its buttons first, then
    // the bar's count.
    center.BoosterPackAwarded.Add(*this, [this] {
      // The list holds plain objects, so the cast finds the controller by its type, and nothing
      // happens if there is none. Two passes keep the order: a single pass would reach the bar
      // first whenever it was created before the store.
      for (const std::unique_ptr<Object>& controller : controllers) {
        if (auto* store = dynamic_cast<BoosterPacksStoreController*>(controller.get())) store->SetModels();
      }
      for (const std::unique_ptr<Object>& controller : controllers) {
        if (auto* bar = dynamic_cast<BottomBarController*>(controller.get()))
          bar->OnFreeBoosterBecameAvailable();
      }
    });
    // Cards claimed from a container get the show of an opened pack, and the page comes back after it.
    center.CardsAwarded.Add(*this, [this](const CardCounts& cards, const std::string& containerId) {
      // The show is read from the builder when the cards arrive; without one, this handler does
      // nothing with them.
      if (stores.boosterPackAnimationCtrl) stores.boosterPackAnimationCtrl->SetItems(cards, containerId);
    });
  }
}

}  // namespace vorrak
