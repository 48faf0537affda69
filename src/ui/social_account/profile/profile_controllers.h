#pragma once

#include <optional>
#include <string>

#include "engine/object.h"
#include "ui/social_account/profile/career_view.h"

namespace vorrak {

class AssetLoader;
class MainMenu;
class PlayerBadgeLoader;
class PlayerDashboardView;
class TopBarView;
class UnitDataStore;

// Keeps the top bar's currencies and the dashboard current. While the last match's results wait to be
// shown, it shows the values from before the match, which the results page then counts up.
class TopBarController : public Object {
 public:
  TopBarController(TopBarView& view, PlayerDashboardView& dashView, Handle<PlayerBadgeLoader> badgeLoader);

  void Destroy();

  void SetData(bool ok);
  void SetCurrency();
  void SetLevel(int xp, int level);

 private:
  Handle<TopBarView> view;
  Handle<PlayerDashboardView> dashView;
  Handle<AssetLoader> portraitLoader;
  Handle<PlayerBadgeLoader> badgeLoader;
};

// Fills the career page from the player's record, opened from the dashboard or the main menu.
class CareerController : public Object {
 public:
  CareerController(CareerView& view, MainMenu& mainMenu, Handle<UnitDataStore> loader,
                   Handle<PlayerBadgeLoader> badgeLoader, Handle<PlayerDashboardView> playerDashboard);

  void Destroy();

  void UpdateCareer();
  void OnCareerUpdated(bool ok);
  std::optional<TeamUsageViewModel> GetTeamUsageViewData(const std::string& unitId) const;
  CareerViewModel BuildModel() const;

 private:
  Handle<CareerView> view;
  Handle<UnitDataStore> loader;
  Handle<PlayerBadgeLoader> badgeLoader;
  Handle<MainMenu> mainMenu;
  Handle<PlayerDashboardView> playerDashboard;
  Handle<AssetLoader> portraitLoader;
};

}  // namespace vorrak
