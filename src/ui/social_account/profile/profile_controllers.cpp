/*
 * Carries account, career and wallet data from the services to the top bar, the dashboard and the
 * career page. TopBarController fills its views on construction and again whenever the wallet or
 * the cloud data reports a change. CareerController works on demand: a click on the dashboard or
 * in the menu leads to UpdateCareer, which builds a new model and hands it to the page. Services,
 * loaders and views are tested before use, so a missing one leaves its part of the display
 * unfilled.
 */
#include "ui/social_account/profile/profile_controllers.h"

#include "content/settings/xp_level_progress.h"
#include "content/stores/data_stores.h"
#include "engine/engine.h"
#include "services/account/account.h"
#include "services/data/cloud_data_store.h"
#include "services/match/match_results_panel_manager.h"
#include "services/player/career.h"
#include "services/player/user_data.h"
#include "services/player/wallet.h"
#include "services/service.h"
#include "ui/kit/main_menu.h"
#include "ui/social_account/profile/player_dashboard_view.h"
#include "ui/social_account/profile/top_bar_view.h"
#include "units/unit_data.h"

namespace vorrak {
namespace {

// Without an account service the player counts as a guest, which keeps the career page closed.
bool IsGuest() {
  const Handle<IAccount>& account = Service::Account();
  return !account || account->IsGuest();
}

std::string DisplayName() {
  const Handle<IAccount>& account = Service::Account();
  return account ? account->DisplayName() : std::string();
}

// Both controllers ask for this once, in their constructors. If the stores do not exist by then,
// the handle stays empty and no portrait is loaded.
Handle<AssetLoader> PortraitLoader() {
  const Handle<DataStores> stores = DataStores::Instance();
  return stores ? stores->PortraitLoader : Handle<AssetLoader>();
}

}  // namespace

TopBarController::TopBarController(TopBarView& bar, PlayerDashboardView& dashboard,
                                   Handle<PlayerBadgeLoader> badges)
    : view(bar), dashView(dashboard), portraitLoader(PortraitLoader()), badgeLoader(std::move(badges)) {
  // A guest plays on the device's own account, which has money and a profile like any other.
  SetData(true);
  // Both displays are filled before the subscriptions below, so they need not wait for a first
  // event.
  SetCurrency();
  if (const Handle<Wallet>& wallet = Service::Wallet())
    wallet->CurrencyUpdated.Add(*this, &TopBarController::SetCurrency);
  if (const Handle<CloudDataStore>& cache = Service::CloudData())
    cache->UserDataUpdated.Add(*this, &TopBarController::SetData);
}

// The subscriptions are removed by owner, the same object that was given to Add. With the view
// cleared, a later SetCurrency returns early.
void TopBarController::Destroy() {
  if (const Handle<Wallet>& wallet = Service::Wallet()) wallet->CurrencyUpdated.Remove(*this);
  if (const Handle<CloudDataStore>& cache = Service::CloudData()) cache->UserDataUpdated.Remove(*this);
  view = nullptr;
}

void TopBarController::SetData(bool ok) {
  if (!ok || !dashView) return;
  const Handle<Career>& career = Service::Career();
  if (career && !career->CurrentPortrait().empty() && portraitLoader) {
    // An id that yields no sprite leaves the present portrait alone.
    if (Sprite portrait = portraitLoader->GetSpriteById(career->CurrentPortrait()))
      dashView->SetPortrait(portrait);
  }
  dashView->SetUserName(DisplayName());
  int xp = 0;
  if (career) {
    xp = career->XP();
    if (MatchResultsPanelManager::HasMatchResults()) {
      const Handle<IAccount>& account = Service::Account();
      const auto own = MatchResultsPanelManager::GetPlayerResults(account ? account->ID() : std::string());
      // A player without an entry in the results counts as having gained 0.
      xp = career->XpBeforeMatch(own ? own->xpGained : 0);
    }
  } else if (const Handle<CloudDataStore>& cache = Service::CloudData()) {
    // Without a career the stored user's total is used as it stands, with no step back to before
    // the match.
    xp = cache->User().XP();
  }
  // The level is worked out from this same total and not read from the career, so level, bar and
  // badge belong to the same moment even while results are waiting.
  SetLevel(xp, XpLevelProgress::GetLevel(xp));
}

void TopBarController::SetLevel(int xp, int level) {
  if (!dashView) return;
  dashView->SetLevel(level);
  const bool isMax = XpLevelProgress::IsMaxLevel(level);
  // At the top level the pair is 0 and 0, which the dashboard turns into a full bar.
  const float current = isMax ? 0 : XpLevelProgress::GetXpProgressAtLevel(xp);
  const float required = isMax ? 0 : XpLevelProgress::GetRequiredXp(level);
  dashView->SetXpSliderPerc(current, required);
  if (badgeLoader) dashView->SetBadge(badgeLoader->GetBadgeForLevel(level));
  // The dashboard becomes visible only after its values are in, so it does not appear with old
  // ones.
  dashView->Host().SetActive(true);
}

void TopBarController::SetCurrency() {
  const Handle<Wallet>& wallet = Service::Wallet();
  if (!wallet || !view) return;
  int standard = wallet->StandardAmount();
  int premium = wallet->PremiumAmount();
  if (MatchResultsPanelManager::HasMatchResults()) {
    // With 500 in the wallet and a change of 50 from the match, the bar shows 450. A call after
    // the results are gone shows 500, which TopBarView then sees as growth.
    standard -= wallet->StandardDeltaAmount();
    premium -= wallet->PremiumDeltaAmount();
  }
  view->SetCurrencies(standard, premium);
}

CareerController::CareerController(CareerView& page, MainMenu& menu, Handle<UnitDataStore> units,
                                   Handle<PlayerBadgeLoader> badges, Handle<PlayerDashboardView> dashboard)
    : view(page),
      loader(std::move(units)),
      badgeLoader(std::move(badges)),
      mainMenu(menu),
      playerDashboard(std::move(dashboard)),
      portraitLoader(PortraitLoader()) {
  if (playerDashboard) {
    // Destroy empties playerDashboard, so the handler tests it again when it runs.
    playerDashboard->ProfileClicked.Add(*this, [this] {
      if (playerDashboard) playerDashboard->InvokeCareerViewEvent();
      UpdateCareer();
    });
  }
  // The menu switches to the career page first. For a guest, UpdateCareer then asks it for the
  // unavailable view instead.
  menu.CareerButtonClicked.Add(*this, [this] {
    if (mainMenu) mainMenu->ShowCareerView();
    UpdateCareer();
  });
}

void CareerController::Destroy() {
  view = nullptr;
  loader = nullptr;
  playerDashboard = nullptr;
}

// A guest is turned away before the page raises its opening event or a model is built. For others
// the page opens first and is filled right after, in the same call.
void CareerController::UpdateCareer() {
  if (IsGuest()) {
    if (mainMenu) mainMenu->ShowCareerUnavailableView();
    return;
  }
  if (view) view->ShowCareerView();
  OnCareerUpdated(true);
}

void CareerController::OnCareerUpdated(bool ok) {
  if (ok && view) view->SetCareerData(BuildModel());
}

// An empty result means that there is no loader or that the id is unknown to it; the page then
// leaves that unit's slot alone.
std::optional<TeamUsageViewModel> CareerController::GetTeamUsageViewData(const std::string& unitId) const {
  if (!loader) return std::nullopt;
  const std::shared_ptr<UnitData> unit = loader->GetUnitDataByAssetID(unitId);
  if (!unit) return std::nullopt;
  return TeamUsageViewModel{.name = unit->unitName, .sprite = loader->GetSpriteByAssetID(unit->assetID)};
}

CareerViewModel CareerController::BuildModel() const {
  CareerViewModel model{.username = DisplayName()};
  const Handle<Career>& career = Service::Career();
  // Only the name is set at this point. The zeros make the page show its note that nothing has
  // been used, along with an empty bar.
  if (!career) return model;
  if (!career->CurrentPortrait().empty() && portraitLoader)
    model.portrait = portraitLoader->GetSpriteById(career->CurrentPortrait());
  model.level = career->Level();
  model.isMaxLevel = XpLevelProgress::IsMaxLevel(model.level);
  if (badgeLoader) model.badge = badgeLoader->GetBadgeForLevel(model.level);
  model.rating = career->Rating();
  model.requiredxp = static_cast<int>(XpLevelProgress::GetRequiredXp(model.level));
  // This is the part earned inside the level, not the career's total. At the top level
  // SetCareerData replaces both numbers with 0, so they need no special case here.
  model.xp = static_cast<int>(XpLevelProgress::GetXpProgressAtLevel(career->XP()));
  model.totalPlayed = career->TotalPlayed();
  model.wins = career->Victories();
  if (!career->MostUsedHero().empty()) model.hero = GetTeamUsageViewData(career->MostUsedHero());
  for (const std::string& guardian : career->MostUsedGuardians()) {
    // Empty ids are dropped and later ones move up, while an unknown id keeps its place as an
    // empty entry. Ids "a", "" and "b" thus fill slots 0 and 1.
    if (!guardian.empty()) model.guardians.push_back(GetTeamUsageViewData(guardian));
  }
  return model;
}

}  // namespace vorrak
